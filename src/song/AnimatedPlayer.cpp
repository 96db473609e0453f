/*
 * Plays a tab page line by line in real time, sounding each line through a MIDI port while the
 * instrument display and the editor's selected line follow along. Play checks the page, sets up
 * the sound and repeats PlayPass for as long as the host's loop option is on; PlayPass applies
 * directive lines and times the sounding ones through NextLineStart. The stop flag in the wait
 * object is how RequestStop reaches a running playback, which looks at it between lines and
 * passes. Once playback has begun, Finish runs however it ends and returns the port, tempo and
 * state to rest.
 */
#include "song/AnimatedPlayer.h"

#include <algorithm>

#include "midi/MidiGlobals.h"
#include "midi/MidiOutput.h"
#include "song/Directives.h"
#include "song/InstrumentLines.h"
#include "song/LiveWait.h"
#include "song/PianoLine.h"
#include "song/TabLine.h"
#include "song/TextUtil.h"

namespace {

// The mask keeps the channel in the low four bits, so it cannot spill into the message type:
// channel 9 gives 0xB9.
uint8_t PanStatus(const TTabStorage& Page)
{
    return static_cast<uint8_t>(StatusControlChange | (Page.Channel & 0x0F));
}

// Clamps to 0..127, since a MIDI byte with its top bit set would be read as a status byte: 200
// becomes 127 and -5 becomes 0.
uint8_t DataByte(int32_t Value)
{
    return static_cast<uint8_t>(Value < 0 ? 0 : Value > 127 ? 127 : Value);
}

} // namespace

// One instance lives through all the passes of a playback, so an override set by a directive still
// holds when the page loops. An override of -1 means no directive has set one; Sounded alone
// starts again each pass.
struct TAnimatedPlayer::TPass {
    int32_t VolumeOverride = -1;
    int32_t ChannelOverride = -1;
    int32_t Sounded = 0; // lines that took their time in the pass under way
};

std::optional<int32_t> PageBookmark(const TTabStorage& Page)
{
    if (Page.Bookmarks[0] < 0)
        return std::nullopt;
    return Page.Bookmarks[0];
}

std::string PlayAnimatedCaption(const TTabStorage& Page)
{
    return Page.Kind == "Drums" ? "Play Animated Instrument" : "Play Animated " + Page.Kind;
}

const char* AnimatedPlayCaption(TAnimatedState State)
{
    // Stopping already shows "Play", though the playback may still be unwinding.
    return State == TAnimatedState::Playing ? "Stop" : "Play";
}

TAnimatedPlayer::TAnimatedPlayer(
    TMidiOutputPort& Port, TLiveWait& Wait, TInstrumentDisplay& Display, TAnimatedHost& Host)
    : FPort(Port), FWait(Wait), FDisplay(Display), FHost(Host)
{
}

void TAnimatedPlayer::RequestStop()
{
    // When idle there is no playback to end, so the wait's stop flag is left untouched.
    if (FState == TAnimatedState::Idle)
        return;
    FState = TAnimatedState::Stopping;
    FWait.SetStopRequest(true);
}

TAnimatedResult TAnimatedPlayer::Play(const TTabStorage& Page, const TAnimatedRequest& Request)
{
    TAnimatedResult Result;
    const int32_t Count = FHost.LineCount();
    if (Playing() || Count <= 0)
        return Result;
    const bool Piano = Page.Kind == "Piano";
    const int32_t SongTempo = EffectiveTempo(Request.SongTempo);
    // Every line is checked, including those before FirstLine, so a bad line is reported before
    // anything sounds or the state changes. Piano lines are checked only when they are reached.
    if (!Piano) {
        TChordDat Dat;
        for (int32_t I = 0; I < Count; ++I) {
            const std::string ErrText = ParseChordLine(FHost.Line(I), Page, ModeMs, Dat, SongTempo);
            if (!ErrText.empty()) {
                FHost.SelectEditorLine(I);
                Result.Outcome = TAnimatedOutcome::BadLine;
                Result.Line = I;
                Result.Message = "Error in line " + std::to_string(I + 1) + "\r\r" + ErrText;
                return Result;
            }
        }
    }

    if (Piano)
        RefreshKeyboardColors(FDisplay, Page, true);
    else
        HideFretMarkers(FDisplay, Page);
    FHost.DisplayChanged();

    FState = TAnimatedState::Playing;
    // Clears a request left from earlier, which would otherwise end the playback before its first
    // line.
    FWait.SetStopRequest(false);
    FPlayTranspose = 0;
    FSongTempo = SongTempo;
    FTempo = SongTempo;
    FSongKey = Request.SongKey;
    // Whatever way the playback ends (a throw included), the page's sound comes back.
    struct TFinish {
        // Created only after the state is set, so the refusals above return without running
        // Finish. It also outlives the final display update below, and the state stays out of Idle
        // until then.
        TAnimatedPlayer& Player;
        const TTabStorage& Page;
        ~TFinish() { Player.Finish(Page); }
    } Guard{*this, Page};

    FPort.OutEvent({PanStatus(Page), 10, DataByte(Page.Balance)});
    FPort.SetPatch(Page.Bank, Page.Patch, Page.Channel);
    FHost.ClearScaleDisplay();

    TPass Pass;
    FNextStart = FWait.NowMs();
    for (bool FirstPass = true;; FirstPass = false) {
        if (FWait.StopRequested()) {
            Result.Outcome = TAnimatedOutcome::Stopped;
            break;
        }
        // The loop option is read afresh between passes, so switching it off lets the current pass
        // play to its end.
        if (!FirstPass && !FHost.LoopChecked()) {
            Result.Outcome = TAnimatedOutcome::Ended;
            break;
        }
        Pass.Sounded = 0;
        // Every pass begins at the requested first line, not at the top of the page. On false,
        // PlayPass has already filled in the outcome.
        if (!PlayPass(Page, Request.FirstLine, Count - 1, Pass, Result))
            break;
        // A pass may reach no wait at all (only blank or "*" lines, or none from the caret):
        // the messages are processed once a pass so Stop and Esc still act, and looping over
        // nothing ends.
        FWait.ProcessMessages();
        if (Pass.Sounded == 0) {
            Result.Outcome = FWait.StopRequested() ? TAnimatedOutcome::Stopped : TAnimatedOutcome::Ended;
            break;
        }
    }
    if (Result.Outcome != TAnimatedOutcome::BadPianoLine) {
        // The caret may be outside the page by now, in which case an empty line is shown.
        const int32_t Caret = FHost.CaretLine();
        ShowLineOnInstrument(FDisplay, Page,
            Caret >= 0 && Caret < FHost.LineCount() ? FHost.Line(Caret) : std::string(), SongTempo);
        FHost.DisplayChanged();
    }
    return Result;
}

bool TAnimatedPlayer::PlayPass(
    const TTabStorage& Page, int32_t First, int32_t Last, TPass& Pass, TAnimatedResult& Result)
{
    const bool Piano = Page.Kind == "Piano";
    for (int32_t I = std::max(First, 0); I <= Last; ++I) {
        if (FWait.StopRequested()) {
            Result.Outcome = TAnimatedOutcome::Stopped;
            return false;
        }
        const std::string Line = FHost.Line(I);
        if (IsDirectiveLine(Line) && ApplyDirective(Line, Page, Pass))
            continue;
        // A directive whose keyword is unknown is skipped here like a blank line, taking no time.
        if (IsBlank(Line) || IsDirectiveLine(Line))
            continue;
        // Built anew for each line, after the directives above it have changed the tempo or
        // transposition.
        const TLiveSound Live{
            FPort, FWait, FSongKey, FPlayTranspose, FTempo, [this] { FHost.DisplayChanged(); }};
        int32_t Ms = 0;
        if (Piano) {
            TPianoRec Rec;
            ParsePianoLine(Line, Page, ModeMs, Rec, FTempo);
            if (Rec.Error) {
                Result.Outcome = TAnimatedOutcome::BadPianoLine;
                Result.Line = I;
                Result.Message = "Error in " + Page.Name + ": Line " + std::to_string(I + 1);
                const std::string ErrText = PianoLineErrorText(Line, Page, FTempo);
                if (!ErrText.empty())
                    Result.Message += "\r\r" + ErrText;
                return false;
            }
            Ms = DurationValueMs(Rec.Duration, FTempo);
            const int64_t Start = NextLineStart();
            FHost.SelectEditorLine(I);
            PlayPianoLine(FDisplay, Page, Live, Line, Ms, Pass.VolumeOverride, Pass.ChannelOverride, Start);
            RefreshKeyboardColors(FDisplay, Page, false);
            FHost.DisplayChanged();
            // The next start is counted from the planned start, not from the clock, so small
            // delays do not add up: a 500 ms line planned for 1000 puts the next at 1500 even if
            // this one finished at 1507.
            FNextStart = Start + Ms;
        } else {
            TChordDat Dat;
            // The check before the start refused bad lines; one that turns bad meanwhile is
            // passed over.
            if (!ParseChordLine(Line, Page, ModeMs, Dat, FTempo).empty())
                continue;
            Ms = DurationValueMs(Dat.Duration, FTempo);
            const int64_t Start = NextLineStart();
            ShowFretMarkers(FDisplay, Page, Dat.Frets);
            FHost.DisplayChanged();
            FHost.SelectEditorLine(I);
            SoundFretNotes(
                Page, Live, Dat.Pitches, Ms, true, Pass.VolumeOverride, Pass.ChannelOverride, Start);
            FNextStart = Start + Ms;
        }
        ++Pass.Sounded;
    }
    return true;
}

int64_t TAnimatedPlayer::NextLineStart()
{
    const int64_t Now = FWait.NowMs();
    // A small delay is kept, so the following lines catch up. After more than StallMs the schedule
    // restarts from now, or the overdue lines would rush past one after another.
    if (Now - FNextStart > StallMs)
        FNextStart = Now;
    return FNextStart;
}

bool TAnimatedPlayer::ApplyDirective(std::string_view Line, const TTabStorage& Page, TPass& Pass)
{
    if (MatchDirectiveKeyword(Line, "VOLUME")) {
        Pass.VolumeOverride = ParseVolumeDirective(Line, Page);
    } else if (MatchDirectiveKeyword(Line, "CHANNEL")) {
        Pass.ChannelOverride = ParseChannelDirective(Line, Page);
    } else if (MatchDirectiveKeyword(Line, "TEMPO")) {
        // The parser gets the song's tempo, not the one in force, so successive TEMPO lines do not
        // build on each other.
        FTempo = ParseTempoDirective(Line, FSongTempo);
        FHost.ShowTempo(FTempo);
    } else if (MatchDirectiveKeyword(Line, "INSTRUMENT")) {
        // A word that names no program changes nothing, as in the MIDI song.
        const int32_t Program = ParseInstrumentDirective(Line);
        if (Program >= 0 && Program <= 127)
            FPort.SetPatch(Page.Bank, Program, Page.Channel);
    } else if (MatchDirectiveKeyword(Line, "BALANCE")) {
        FPort.OutEvent({PanStatus(Page), 10, DataByte(ParseBalanceDirective(Line))});
    } else if (MatchDirectiveKeyword(Line, "DELAY")) {
        // Only the MIDI song shifts its notes.
    } else if (MatchDirectiveKeyword(Line, "TRANSPOSE")) {
        FPlayTranspose = ParseTransposeDirective(Line);
    } else {
        return false;
    }
    return true;
}

void TAnimatedPlayer::Finish(const TTabStorage& Page)
{
    // The note routines switch their notes off even when a stop cuts their wait short; this
    // catches whatever a throw left behind.
    FPort.AllNotesOff();
    // Undoes what INSTRUMENT and BALANCE directives changed on the page's channel.
    FPort.SetPatch(Page.Bank, Page.Patch, Page.Channel);
    FPort.OutEvent({PanStatus(Page), 10, DataByte(Page.Balance)});
    FPlayTranspose = 0;
    FTempo = FSongTempo;
    FHost.ShowTempo(FSongTempo);
    FWait.SetStopRequest(false);
    FState = TAnimatedState::Idle;
}
