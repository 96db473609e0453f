#pragma once
// Renders the instrument pages into the song store: a conductor track with tempo and time
// signature, one named track per playable page with its sound settings and notes (the
// directive lines change channel, velocity, tempo, delay, transposition, pan and program on
// the way), and, when the metronome or the count-in is on, a metronome track. Everything is
// counted in ticks at 192 per quarter note.
//
// The build replaces the whole store. Nothing else may read the store while it runs: the
// player stopped with its timer callback finished, and the track outputs deactivated.
// BuildSongMidi calls ReleaseStore (when given) before it touches the store, so the caller can
// do exactly that there (TMidiPlayer::Stop waits for a tick under way; then
// TTrackOutputs::SetActive(false)), and must start nothing that reads the store before the
// build returns.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "song/TabStorage.h"

class TMidiData;

inline constexpr int32_t SongTicksPerQuarter = 192;

// What a build reads besides the pages: the main window's song values and play options.
struct TSongBuildSettings {
    int32_t Tempo = 120;                // quarter notes per minute
    std::string TimeSignature = "0404"; // numerator and denominator, two digits each
    int32_t SongKey = 0;                // half steps added to every page
    bool Metronome = false;
    bool CountIn = false;
    int32_t CountInBars = 1;      // below 1 counts as 1
    int32_t DrumPatternCount = 0; // patterns of the drum store shared by "Drums" pages
};

// The time signature as the song plays it. A numerator outside 1..255 counts as 4; a
// denominator that is no power of two up to 64 beats in quarters, and its time signature event
// says so, so that every reader of the song counts the same bars.
struct TSongMeter {
    int32_t Numerator = 4;
    int32_t Denominator = 4;      // as written
    int32_t DenominatorPower = 2; // in the time signature event
    int32_t BeatTicks = SongTicksPerQuarter;
    int64_t BarTicks() const { return int64_t(BeatTicks) * Numerator; }
};
TSongMeter SongMeter(int32_t Numerator, int32_t Denominator);
TSongMeter SongMeter(std::string_view TimeSignature);

// The tempo a song is built with: below 1 it is 120.
int32_t SongTempo(int32_t Tempo);

// The whole number of the count-in bars box: 1 when the text is no whole number or below 1.
int32_t CountInBarsFromText(std::string_view Text);

enum class TBuildStatus {
    Built,
    NoPlayablePage, // no page produced a track; nothing to select, no message
    BadLine,        // Page and Line name the first bad note line
    InsertFailed,   // the store refused an event; the song is incomplete
};

struct TBuildResult {
    TBuildStatus Status = TBuildStatus::Built;
    int32_t Page = 0;  // 1-based page of a bad line or a refused event, 0 when none
    int32_t Line = -1; // index of the bad line on that page, -1 when none
    std::string Message;
    // One "Can't insert event: GenerateInstrumentTrack" for each page whose track the store
    // could not hold: that track ends where the store refused, and the build went on.
    std::vector<std::string> Notices;
    bool Ok() const { return Status == TBuildStatus::Built; }
};

// One page's lines, in page order beside the pages (the shown page's lines from the editor).
using TPageLines = std::vector<std::string>;

// Rebuilds Song from the pages. A page is built when it is not muted (a soloed shown page
// mutes the others for this build only) and has a line (a "Drums" page: when the drum store
// has a pattern); each page's TrackNumber becomes its track, 0 for a page without one. A bad
// line stops the build there, with the store holding what was built so far. An event the
// store refuses ends that page's track (no line goes in by halves) with a notice, and the
// next page is built; a track that cannot be added, or a refused metronome, ends the build.
// Pages' Mute and Solo are not changed.
TBuildResult BuildSongMidi(TMidiData& Song, std::span<TTabStorage> Pages, std::span<const TPageLines> Lines,
    int32_t ShownPage, const TSongBuildSettings& Settings, const std::function<void()>& ReleaseStore = {});

// The same over the main window's pages: the allocated pages with their line lists (the shown
// page's list holding the editor's lines), the shown page being FCurrentTab.
TBuildResult BuildSongMidi(TMidiData& Song, TTabPages& Pages, const TSongBuildSettings& Settings,
    const std::function<void()>& ReleaseStore = {});

// Fills track TrackIndex of Song (added already) from one page; tempo and time signature go
// to track 0. Status Built, BadLine (with Line) or InsertFailed; Page is left 0.
TBuildResult GenerateInstrumentTrack(TMidiData& Song, int32_t TrackIndex, const TTabStorage& Page,
    std::span<const std::string> Lines, const TSongBuildSettings& Settings);

// A "Drums" page's track: drum patterns are not rendered into the song, so it stays empty.
void GenerateDrumTrack(TMidiData& Song, int32_t TrackIndex);

// Fills track TrackIndex with the count-in and metronome clicks up to the song end, at
// ClickVelocity (page 1's volume). Status Built or InsertFailed.
TBuildResult GenerateMetronomeTrack(
    TMidiData& Song, int32_t TrackIndex, const TSongBuildSettings& Settings, int32_t ClickVelocity);

// Meta events of the conductor track 0, which is added when the song has no track. A tempo too slow for the event's
// three bytes is written as the slowest it can hold, one too fast to be timed in whole
// milliseconds as one quarter a millisecond. The store's exceptions pass through.
void InsertTempoEvent(TMidiData& Song, int32_t Bpm, int32_t Tick);
void InsertTimeSignatureEvent(TMidiData& Song, const TSongMeter& Meter, int32_t Tick);
void InsertTimeSignatureEvent(TMidiData& Song, int32_t Numerator, int32_t Denominator, int32_t Tick);
