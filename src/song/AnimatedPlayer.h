#pragma once
// The animated instrument: plays the shown page's editor lines one after another, live, on the
// window's thread. Each note line is selected in the editor, shown on the neck or the keyboard
// and sounded for its duration at the tempo in force; directive lines change volume, channel,
// tempo, sound, pan and transposition on the way. Lines start on absolute deadlines (the sum of
// the durations before them), so the song never drifts; after a stall (a long message in a
// pumped wait) the next line starts from the moment the player got back instead of bursting
// through the lines it missed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "song/Durations.h"
#include "song/InstrumentDisplay.h"
#include "song/TabStorage.h"

class TMidiOutputPort;
class TLiveWait;

// What the player reads from and tells the window.
class TAnimatedHost {
public:
    virtual ~TAnimatedHost() = default;
    virtual int32_t LineCount() const = 0;
    virtual std::string Line(int32_t Index) const = 0;
    virtual int32_t CaretLine() const = 0;
    // Selects the line while it sounds, so the musician sees where the song is.
    virtual void SelectEditorLine(int32_t Index) = 0;
    // The "Loop" box, read before every further pass.
    virtual bool LoopChecked() const = 0;
    // The tempo label follows the tempo in force.
    virtual void ShowTempo(int32_t Tempo) = 0;
    virtual void ClearScaleDisplay() { }
    // The display state changed: repaint the neck or the keyboard.
    virtual void DisplayChanged() { }
};

enum class TAnimatedState {
    Idle,
    Playing,
    Stopping, // asked to stop; ends at its next wait or line
};

enum class TAnimatedOutcome {
    NoLines,      // the page has no lines: nothing happened
    BadLine,      // a bad fretted line: nothing played (checked before the start)
    BadPianoLine, // a bad piano line: the playback ended there
    Ended,        // the last pass ended
    Stopped,      // Stop, Esc or a refused close
};

struct TAnimatedResult {
    TAnimatedOutcome Outcome = TAnimatedOutcome::NoLines;
    int32_t Line = -1;   // the bad line
    std::string Message; // what the window shows for a bad line
};

struct TAnimatedRequest {
    int32_t FirstLine = 0; // 0 for all lines; the first selected line (or the caret line) from the cursor
    int32_t SongTempo = DefaultTempo;
    int32_t SongKey = 0;
};

// A line that starts more than this late counts as a stall: the lines go on from now.
inline constexpr int64_t StallMs = 30;

inline constexpr std::string_view SetBookmarkHint = "Set a bookmark with Ctrl-Shift-F4";
inline constexpr std::string_view NoLinesHint =
    "First, please click on the instrument neck and enter at least one line of music";

// The page's bookmark (only the first one is used), nullopt when it has none.
std::optional<int32_t> PageBookmark(const TTabStorage& Page);

// The Play menu's entry for the page: "Play Animated " and the page's kind, or "Play Animated
// Instrument" on a "Drums" page.
std::string PlayAnimatedCaption(const TTabStorage& Page);

// "Play" in the idle state and after a stop, "Stop" while lines play.
const char* AnimatedPlayCaption(TAnimatedState State);

class TAnimatedPlayer {
public:
    TAnimatedPlayer(TMidiOutputPort& Port, TLiveWait& Wait, TInstrumentDisplay& Display, TAnimatedHost& Host);

    // Plays the page's lines from Request.FirstLine to the last, and again while "Loop" is
    // ticked, until the last pass ends, a stop is asked for or a piano line is bad. Returns at
    // the end; the window's messages are processed in every wait. However it ends, no note is
    // left sounding, the page's sound and pan are back and the live transposition and the tempo
    // are the song's again.
    TAnimatedResult Play(const TTabStorage& Page, const TAnimatedRequest& Request);
    // From a handler run inside a wait (the Stop button, Esc, the close of the window).
    void RequestStop();

    TAnimatedState State() const { return FState; }
    bool Playing() const { return FState != TAnimatedState::Idle; }
    // The live transposition (the *TRANSPOSE in force); 0 outside a playback.
    int32_t PlayTranspose() const { return FPlayTranspose; }
    // The tempo in force, which TEMPO lines change while playing.
    int32_t Tempo() const { return FTempo; }

private:
    struct TPass;
    // One pass over the lines; false when it must end everything (a stop or a bad piano line).
    bool PlayPass(const TTabStorage& Page, int32_t First, int32_t Last, TPass& Pass, TAnimatedResult& Result);
    // Where the next sounding line starts: on the grid, or from now after a stall.
    int64_t NextLineStart();
    // Acts on a directive line; false for a "*" line that is no directive of the live sound.
    bool ApplyDirective(std::string_view Line, const TTabStorage& Page, TPass& Pass);
    void Finish(const TTabStorage& Page);

    TMidiOutputPort& FPort;
    TLiveWait& FWait;
    TInstrumentDisplay& FDisplay;
    TAnimatedHost& FHost;
    TAnimatedState FState = TAnimatedState::Idle;
    int32_t FPlayTranspose = 0;
    int32_t FTempo = DefaultTempo;
    int32_t FSongTempo = DefaultTempo;
    int32_t FSongKey = 0;
    int64_t FNextStart = 0;
};
