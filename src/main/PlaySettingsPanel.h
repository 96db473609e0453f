#pragma once
// The song play settings under Play MIDI: metronome, count-in, the song's transpose, and the
// player's bar/beat/tick and clock displays.

#include <cstdint>

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QSpinBox;
class TControlLocks;
class TPosDisplay;
class TTimeDisplay;

class TPlaySettingsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TPlaySettingsPanel(QWidget* Parent = nullptr);

    // The count-in bars a song starts with: 0 without the count-in.
    int32_t CountInBars() const;
    // The bar count in the box, whether the count-in is ticked or not.
    int32_t CountInBarsBox() const;
    // A new song: no metronome, no count-in, one bar, no transpose, displays at zero.
    void Reset();
    void chkCountInClick();
    // Offers "Count In" or takes it away (unticked); the bars box follows it as its click does.
    void OfferCountIn(bool Offered);
    void AddLocks(TControlLocks& Locks);

    QCheckBox* chkMetronome = nullptr;
    QCheckBox* chkCountIn = nullptr;
    QSpinBox* UpDownCountInbars = nullptr; // with its edit EdtCountInbars
    QLabel* lblTranspose = nullptr;
    QSpinBox* UpDownSongKey = nullptr; // with its edit EditSongKey
    TPosDisplay* PosDisplay1 = nullptr;
    TTimeDisplay* TimeDisplay1 = nullptr;
};
