#pragma once
// "Set Multiple Durations for Line": one column per string of a fretted page (or per key cell
// of a piano page) with the note, its duration and its volume; the line shown across the top
// is rebuilt after every change and is what OK answers. The dialog never touches the editor.

#include <optional>
#include <string>

#include <QDialog>

#include "song/SeveralDurations.h"
#include "song/TabStorage.h"

class QComboBox;
class QLabel;
class QPushButton;

struct TSeveralDurationsRequest {
    std::string Line; // a note line of Page that parses (SeveralDurationsStart gave Show)
    TTabStorage Page;
    int32_t Tempo = DefaultTempo;
};

class TFrmMicroManage : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMicroManage(QWidget* Parent = nullptr);

    // Shows the dialog modally; the rebuilt line for OK, nothing for Cancel and Esc.
    std::optional<std::string> Run(const TSeveralDurationsRequest& Request);
    static std::optional<std::string> Ask(QWidget* Owner, const TSeveralDurationsRequest& Request);

    // Loads the columns as a show does (tests drive the dialog without a modal loop).
    void Prepare(const TSeveralDurationsRequest& Request);
    const TSeveralDurations& State() const { return FState; }

    QLabel* labelVLXLine = nullptr;
    QLabel* Labels[NoteColumnCount] = {};           // Label1 .. Label10
    QComboBox* cboFretNumber[NoteColumnCount] = {}; // cboFretNumber1 .. 10
    QComboBox* cboDur[NoteColumnCount] = {};        // editable: any text may be typed
    QComboBox* cboVol[NoteColumnCount] = {};
    QComboBox* cboFingering[NoteColumnCount] = {}; // never shown
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCancel = nullptr;

public slots:
    // The change handler of column Column (0-based) for any of its boxes.
    void cboFretNumberChange(int Column);
    void BitBtnOKClick();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FillBoxes();
    void ArrangeColumns();
    void EnableColumns();
    TNoteColumn ColumnValues(int Column) const;

    TSeveralDurationsRequest FRequest;
    TSeveralDurations FState;
    int FLoading = 0;
};
