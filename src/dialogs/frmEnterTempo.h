#pragma once
// The tempo dialog: a tempo of 1..500 typed, stepped with Up and Down, halved, doubled or taken
// from the named tempo markings. It answers the chosen tempo, or nothing for Cancel.

#include <optional>

#include <QDialog>

class QLineEdit;
class QPushButton;
class TUpDown;
class TPresetLabel;

class TFrmEnterTempo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEnterTempo(QWidget* Parent = nullptr);

    // Shows the dialog modally, starting from Tempo.
    std::optional<int> Run(int Tempo);

    // Prepares the controls as a show does (tests drive the dialog without a modal loop).
    void Prepare(int Tempo);
    // What OK answers for the edit's present text.
    int ChosenTempo() const;

    QLineEdit* EditTempo = nullptr;
    TUpDown* UpDownTempo = nullptr;
    QPushButton* BitBtnRestoreSongTempo = nullptr;
    QPushButton* BitBtnHalfTempo = nullptr;
    QPushButton* BitBtnDoubleTempo = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtn1 = nullptr; // Cancel

public slots:
    void BitBtnHalfTempoClick();
    void BitBtnDoubleTempoClick();
    void BitBtnRestoreSongTempoClick();
    void BitBtnOKClick();
    void MarkingClick(int Tempo);
    void MarkingDblClick(int Tempo);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void SetEditText(const QString& Text);
    void EditTempoChange();
    // The edit's whole number, or nullopt after telling the user it is none.
    std::optional<int> EditValueOrWarn();
    bool FSettingText = false;
};
