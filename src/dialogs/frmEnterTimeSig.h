#pragma once
// The time signature dialog: a numerator typed or stepped, a denominator from the list, and
// presets for the common signatures. It takes and answers the four-digit form ("0404" = 4/4).

#include <optional>
#include <string>

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TUpDown;

class TfrmEnterTimeSig : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEnterTimeSig(QWidget* Parent = nullptr);

    // Shows the dialog modally starting from TimeSig; the chosen signature, or nothing for Cancel.
    // The dialog is kept and reused, so a denominator it cannot show keeps the previous choice.
    std::optional<std::string> Run(const std::string& TimeSig);

    // The activation of a show (tests drive the dialog without a modal loop).
    void Prepare(const std::string& TimeSig);

    std::string TimeSigIn;
    std::string TimeSigOut;
    int FSavedUpper = 0;
    int FSavedLowerIndex = -1;

    QLineEdit* edtNumerator = nullptr;
    TUpDown* UpDown1 = nullptr;
    QComboBox* ComboBoxTimeSigLower = nullptr;
    QPushButton* BitBtnRestoreTimeSig = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

public slots:
    void BitBtnRestoreTimeSigClick();
    void BitBtn1Click();
    void PresetClick(int Preset);
    void PresetDblClick(int Preset);
};
