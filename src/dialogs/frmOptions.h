#pragma once
// "Program Options": the MIDI output device (for good or for this run only), the editor font size
// and boldness (previewed live on the editor), the scale restrictor and the hints, and a panic
// button that silences everything without closing the window.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TUpDown;

struct TOptionsRequest {
    std::vector<std::string> DeviceNames; // devices 0..n-1; the built-in synth, -1, is always there
    int MidiDevice = -1;
    int FontSize = 8;
    int FontStyle = 0; // stored style code: 8 bold, 0 plain
    bool ScaleRestrictor = true;
    bool ShowHints = true;
};

struct TOptionsAnswer {
    int MidiDevice = -1;
    bool StoreSettings = true; // false: the device is for this run only, nothing else is stored
    int FontSize = 8;
    int FontStyle = 0;
    bool ScaleRestrictor = true;
    bool ShowHints = true;
};

class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    // Preview(size, style code, black): the live editor font; Black also sets the editor colour to
    // black ("Default"). Panic silences every sound at once.
    using TFontPreview = std::function<void(int Size, int StyleCode, bool Black)>;

    explicit TfrmOptions(QWidget* Parent = nullptr);

    // Every way out but OK and the one-run button answers nothing and puts the font back.
    std::optional<TOptionsAnswer> Run(
        const TOptionsRequest& Request, TFontPreview Preview = {}, std::function<void()> Panic = {});
    void Prepare(const TOptionsRequest& Request, TFontPreview Preview = {}, std::function<void()> Panic = {});
    // The device the list chooses: the selected item's id, or the built-in synth (-1) when
    // nothing is selected.
    int ChosenDevice() const;

    int SavedFontSize = 8;
    int SavedFontStyle = 0;
    bool FActivating = false;

    QListWidget* ListBoxMidiDevices = nullptr;
    QPushButton* BitBtnUseMidiDeviceForThisSessionOnly = nullptr;
    QLineEdit* EditFontSize = nullptr;
    TUpDown* UpDownfontsize = nullptr;
    QPushButton* BitBtnDefaultFont = nullptr;
    QCheckBox* chkBold = nullptr;
    QPushButton* BitBtn1 = nullptr; // PANIC BUTTON
    QCheckBox* chkScaleRestrictor = nullptr;
    QCheckBox* chkHints = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCancel = nullptr;

    std::optional<TOptionsAnswer> Answer;

public slots:
    void BitBtnOKClick();
    void BitBtnUseMidiDeviceForThisSessionOnlyClick();
    void BitBtnDefaultFontClick();
    void chkBoldClick();
    void BitBtn1Click();

private:
    int FontSize() const;
    void PreviewFont(bool Black = false);
    TOptionsRequest FRequest;
    TFontPreview FPreview;
    std::function<void()> FPanic;
};
