#pragma once
// The Play MIDI road of the main window: the play button and its caption, building the song
// and playing it (the whole song or the selected lines) while the window keeps running, the
// position timer, and the play panel that covers the instrument meanwhile. It plays through
// the window's playback owner (TSongPlayback) and reads the editor, the pages and the play
// settings of the window it serves.

#include <Qt>

#include "song/SongGenerator.h"

class TfrmMain;

class TMidiPlayController {
public:
    explicit TMidiPlayController(TfrmMain& Window) : W(Window) { }

    // The left button plays the whole song, the right one the selected lines.
    void ButtonMouseDown(Qt::MouseButton Button);
    // Stops a song that plays, else builds the song and plays it; returns when it has ended.
    void PlaySong(bool WholeSong);
    void Stop();
    void PositionTimer();
    void SetPlayCaption(bool Playing);
    void PlacePlayPanel();
    // The song build's values from the window's song and play settings.
    TSongBuildSettings BuildSettings() const;
    // One wait of a playing loop: the window's events, the end of the range seen soon.
    void PumpMessages();

private:
    void Finish();
    void ShowPlaybackPanel(bool On);

    TfrmMain& W;
};
