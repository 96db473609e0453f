#pragma once
// The mixer of the shown page: its program and tuning, volume, delay, transpose, channel,
// balance, mute and solo, and the scale shown on the instrument.

#include <functional>

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;
class TControlLocks;
struct TTabStorage;

class TMixerPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TMixerPanel(QWidget* Parent = nullptr);

    // The page the controls edit. The value handlers write its fields at once; a change the
    // user makes also reports modified().
    void Bind(std::function<TTabStorage*()> CurrentPage) { FCurrentPage = std::move(CurrentPage); }

    // Shows the page's values without marking anything, and its name as the title.
    void LoadMixerFromInstrument(const TTabStorage& Page);
    // The program label, after a song file or a reset set the page's program.
    void ShowPatch(const TTabStorage& Page);
    void ShowScale(const QString& Key, const QString& ScaleDefinition);
    void AddLocks(TControlLocks& Locks);

    QLabel* LabelSelectPatch = nullptr;
    QLabel* LabelSelectTuning = nullptr;
    QLabel* lblVolume = nullptr;
    QSpinBox* UpDownMixerVolume = nullptr; // with its edit EditMixerVolume
    QLabel* labelinstrumentdelay = nullptr;
    QSpinBox* UpDownMixerDelay = nullptr; // with its edit EditMixerDelay
    QLabel* Labeltranspose = nullptr;
    QSpinBox* UpDownMixerKey = nullptr; // with its edit EditMixerKey
    QLabel* LabelChannel = nullptr;
    QSpinBox* UpDownMixerChannel = nullptr; // with its edit EditMixerChannel
    QLabel* LabelBalance = nullptr;
    QSlider* TrackBarMixerBalance = nullptr;
    QLabel* LabelBalancePosition = nullptr;
    QCheckBox* CheckBoxMuteInstrument = nullptr;
    QCheckBox* CheckBoxSoloInstrument = nullptr;
    QLabel* LabelScale = nullptr;
    QLabel* LblScaleKey = nullptr;
    QLabel* lblScaleType = nullptr;
    QLabel* LabelAdvancedChordOptions = nullptr; // "Chord Calculator"

signals:
    void modified();
    // "Mute" ticked by the user: the window unticks "Loop".
    void loopOff();
    void LabelSelectTuningClicked();
    void LabelSelectPatchClicked();
    void LabelAdvancedChordOptionsClicked();
    // The scale labels: the key and type pickers, showing the scale again ("Scale:") and, with
    // the right button on "Scale:", clearing it.
    void LblScaleKeyClicked();
    void lblScaleTypeClicked();
    void LabelScaleClicked();
    void LabelScaleRightClicked();

public slots:
    void EditMixerChannelChange();
    void EditMixerVolumeChange();
    void TrackBarMixerBalanceChange();
    void EditMixerDelayChange();
    void EditMixerKeyChange();
    void CheckBoxMuteInstrumentClick();
    void CheckBoxSoloInstrumentClick();
    // The reset labels: a click restores the default without marking the page.
    void lblVolumeClick();
    void LabelBalanceClick();
    void LabelChannelClick();
    void LabeltransposeClick();
    void labelinstrumentdelayClick();

private:
    TTabStorage* Page() const { return FCurrentPage ? FCurrentPage() : nullptr; }
    void ShowMuteCaption();
    // Runs a reset: the control takes the value, its handler writes the page, nothing is marked.
    template <class F> void Reset(F Set);
    std::function<TTabStorage*()> FCurrentPage;
    int FLoading = 0;
};
