#pragma once
// The animated instrument's road in the main window: its play button and caption, playing
// the editor lines (all, or from the caret) on the drawn instrument through the window's
// playback owner, and the editor bookmark it may play from.

#include "song/AnimatedPlayer.h"

class TfrmMain;

class TAnimatedPlayController {
public:
    explicit TAnimatedPlayController(TfrmMain& Window) : W(Window) { }

    void SetCaption(bool Playing);
    // Stops lines that play, else plays all lines, or from the first selected one with FromCursor.
    void PlayLines(bool FromCursor);
    // How the playback ended; after a bad fretted line that line stays selected.
    TAnimatedOutcome PlayStop(bool AllLines);
    void SetBookmark();
    void JumpToBookmark();
    void PlayFromBookmark();
    // The bookmark labels: as the commands, once the editor has a line.
    void SetBookmarkLabel();
    void PlayFromBookmarkLabel();

private:
    TfrmMain& W;
};
