/*
 * Puts bar separators into editor lines by adding up their durations in ticks. GroupLinesByBars
 * strips the old separators and blank lines, copies the leading directives and sends each line
 * through a TBarBeatWalker, whose answer decides whether a separator goes in front. The walker
 * keeps the running time, so lines must reach it once each and in order. The other functions check
 * fretted lines for parse errors and build the text of the view.
 */
#include "song/BarGrouping.h"

#include <algorithm>
#include <cstdint>

#include "song/Durations.h"
#include "song/SongGenerator.h"
#include "song/TabLine.h"
#include "song/TextUtil.h"

std::string BarSeparatorLine(int32_t Bar)
{
    return "*** Bar " + std::to_string(Bar) + " ***";
}

bool IsBarSeparator(std::string_view Line)
{
    return Line.size() >= 8 && UpperCase(Line.substr(0, 8)) == "*** BAR ";
}

TBarBeatWalker::TBarBeatWalker(int32_t Tempo, std::string_view TimeSignature) : FTempo(SongTempo(Tempo))
{
    const TSongMeter Meter = SongMeter(TimeSignature);
    FBeatTicks = Meter.BeatTicks > 0 ? Meter.BeatTicks : SongTicksPerQuarter;
    FNumerator = Meter.Numerator > 0 ? Meter.Numerator : 4;
}

TBarBeat TBarBeatWalker::Next(std::string_view Line)
{
    // Both divisions round down, so a line that starts inside a beat counts as on that beat: seven
    // beats in, at three beats a bar, give bar 3, beat 2.
    const int64_t Beats = FTick / FBeatTicks;
    const TBarBeat Start{Beats / FNumerator + 1, static_cast<int32_t>(Beats % FNumerator) + 1};
    if (!IsDirectiveLine(Line) && !IsBlank(Line)) {
        // The millisecond value only tests whether the duration is valid; the walk itself advances
        // in ticks.
        const std::string Duration = GetDurationField(Line);
        if (DurationValueMs(Duration, FTempo) != 0)
            FTick += DurationValue(Duration, ModeTicks, FTempo);
    }
    return Start;
}

std::optional<std::vector<std::string>> GroupLinesByBars(std::span<const std::string> Lines,
    const TTabStorage& Page, int32_t Tempo, std::string_view TimeSignature,
    const std::function<bool()>& ShouldStop)
{
    auto Stopped = [&] { return ShouldStop && ShouldStop(); };

    std::vector<std::string> Work;
    Work.reserve(Lines.size());
    for (const std::string& Line : Lines) {
        if (Stopped())
            return std::nullopt;
        if (!IsBarSeparator(Line) && !IsBlank(Line))
            Work.push_back(Line);
    }

    std::vector<std::string> Output;
    Output.reserve(Work.size() + Work.size() / 2);
    std::size_t K = 0;
    while (K < Work.size() && IsDirectiveLine(Work[K]))
        Output.push_back(Work[K++]);

    // The lead-in is measured too: a tempo line there takes no time, and nothing else is there.
    TBarBeatWalker Walker(Tempo, TimeSignature);
    for (std::size_t I = 0; I < K; ++I)
        Walker.Next(Work[I]);

    // Bars count from 1, so -1 equals none of them. Several short notes can start within beat 1,
    // and LastBar keeps the second from opening the same bar again.
    int64_t LastBar = -1;
    for (; K < Work.size(); ++K) {
        if (Stopped())
            return std::nullopt;
        const std::string& Line = Work[K];
        const TBarBeat Start = Walker.Next(Line);
        // A "*" line passes the note-line test, but it never opens a bar.
        if (Start.Beat == 1 && Start.Bar != LastBar && !IsDirectiveLine(Line) &&
            IsNoteLine(Line, Page, Tempo)) {
            Output.emplace_back();
            Output.push_back(BarSeparatorLine(static_cast<int32_t>(std::min<int64_t>(Start.Bar, INT32_MAX))));
            LastBar = Start.Bar;
        }
        Output.push_back(Line);
    }
    return Output;
}

int32_t FirstBadTabLine(std::span<const std::string> Lines, const TTabStorage& Page, int32_t Tempo)
{
    if (Page.Kind == "Piano")
        return -1;
    // Dat is only scratch space here; an empty error text is what marks a line as good.
    TChordDat Dat;
    for (std::size_t I = 0; I < Lines.size(); ++I)
        if (!ParseChordLine(Lines[I], Page, ModeMs, Dat, Tempo).empty())
            return static_cast<int32_t>(I);
    return -1;
}

std::string BadTabLineMessage(int32_t Index, std::string_view ErrText)
{
    std::string Message = "Error in line " + std::to_string(int64_t(Index) + 1);
    if (!ErrText.empty())
        Message += "\r\r" + std::string(ErrText);
    return Message;
}

std::vector<std::string> TabViewLines(std::span<const std::string> Lines, const TTabStorage& Page,
    int32_t Tempo, std::string_view TimeSignature)
{
    // Without a ShouldStop the grouping cannot be cut short, so the optional holds a value and may
    // be dereferenced.
    std::vector<std::string> View = *GroupLinesByBars(Lines, Page, Tempo, TimeSignature);
    if (!View.empty() && !IsBlank(View.back()))
        View.emplace_back();
    return View;
}
