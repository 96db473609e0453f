#pragma once
// The tuning dialog: one box per string with the note it is tuned to, the named presets for the
// page's number of strings, "Play Tuning", OK and Cancel. It works on a copy of the page's tuning
// and answers the new twelve-digit tuning on OK; every other way out changes nothing.

#include <array>
#include <optional>
#include <string>

#include <QDialog>

#include "dialogs/Audition.h"
#include "song/TuningPresets.h"

class QComboBox;
class QPushButton;
class TPresetLabel;

struct TTuningRequest {
    std::string Kind; // the page's kind ("Mandolin")
    int HighestString = 3;
    bool ShortFifthString = false;
    std::string Tuning;
    int Bank = 0;
    int Patch = 0;
};

class TfrmSelectTuning : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectTuning(QWidget* Parent = nullptr);

    std::optional<std::string> Run(const TTuningRequest& Request, TAudition Audition = {});

    // The show and activation of the dialog for Request (tests drive it without a modal loop).
    void Prepare(const TTuningRequest& Request);
    // The tuning the boxes hold now.
    std::string BoxesTuning() const;

    int StringCount = 0;
    // Item indexes of cboStr6 .. cboStr1, as last loaded, preset or picked.
    std::array<int, 6> ComboIndexes{};

    // cboStr[k - 1] is cboStr<k>: box k holds string slot k - 1.
    std::array<QComboBox*, 6> cboStr{};
    std::array<TPresetLabel*, 51> PresetLabels{}; // Label1 .. Label51
    QPushButton* BitBtnPlayTuning = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCancel = nullptr;

public slots:
    void cboStr6Change();
    void Label1Click(int Row);
    void BitBtnPlayTuningClick();
    void BitBtnOKClick();

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void ShowStringCombos();
    void BuildPresetList();
    void ApplyPreset(int Row);
    void SetBoxes(const TTuningBoxes& Boxes);
    TTuningBoxes Boxes() const;
    void RememberIndexes();

    TTuningRequest FRequest;
    TAudition FAudition;
    bool FLoading = false;
};
