#pragma once
// The black panel that covers the instrument while a song plays, with its bar and beat.

#include <cstdint>

#include <QGroupBox>

class QLabel;
struct TPositionTimerView;

class TMidiPlayPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TMidiPlayPanel(QWidget* Parent);

    // Covers the parent page control, its bar and beat centred on Window.
    void Place(const QWidget* Window);
    // Before a song plays: bar 0 of MaxBar, beat 1.
    void StartSong(int32_t MaxBar);
    void ShowPosition(const TPositionTimerView& View);

    QWidget* PanelBarBeat = nullptr;
    QLabel* LabelMIDIPlayBar = nullptr;
    QLabel* labelMIDIPlayMaxBar = nullptr;
    QLabel* LabelMIDIPlayBeat = nullptr;
};
