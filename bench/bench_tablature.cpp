// The tablature of long songs: grouping 10,000 editor lines by bars, laying the grouped text out
// as bars, rows, note columns and pages, writing it as text, and printing 1,000 lines to a PDF.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPdfWriter>

#include <string>
#include <vector>

#include "BenchSetup.h"
#include "song/AsciiTab.h"
#include "song/BarGrouping.h"
#include "song/TabLayout.h"
#include "views/TabPainter.h"

namespace {

std::vector<std::string> ViewLines(int Count, const TTabStorage& Page)
{
    std::vector<std::string> Lines = *GroupLinesByBars(SongLines(BarSong, Count), Page, 120, "0404");
    Lines.emplace_back();
    return Lines;
}

void BM_GroupLinesByBars(benchmark::State& State)
{
    const TTabStorage Page = MandolinPage();
    const std::vector<std::string> Lines = SongLines(BarSong, static_cast<int>(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(GroupLinesByBars(Lines, Page, 120, "0404"));
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_GroupLinesByBars)->Arg(10000)->Unit(benchmark::kMillisecond);

// Bar records from the grouped text, then every bar placed with its note columns, and the pages.
void BM_TabLayout(benchmark::State& State)
{
    const TTabStorage Page = MandolinPage();
    const std::vector<std::string> Lines = ViewLines(static_cast<int>(State.range(0)), Page);
    const TTabLayout Screen = ScreenTabLayout(600);
    const TTabLayout Paper = PrinterTabLayout(2244, 3272, 300);
    for (auto _ : State) {
        const TTabNotes Notes = BuildTabNotes(Lines, Page);
        int64_t Sum = 0;
        for (std::size_t I = 0; I < Notes.Bars.size(); ++I) {
            const TTabBarPlace Place = PlaceBar(Screen, I, Screen.FirstRowTop);
            for (int32_t X : NoteColumns(Place, Notes.Bars[I].Count))
                Sum += X;
        }
        benchmark::DoNotOptimize(Sum);
        benchmark::DoNotOptimize(PaginateTab(Paper, Notes.RowCount(), Paper.FirstRowTop, 360, 3272));
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_TabLayout)->Arg(10000)->Unit(benchmark::kMillisecond);

// Opening the view: grouping and layout together, as the window does before it shows.
void BM_GroupAndLayout(benchmark::State& State)
{
    const TTabStorage Page = MandolinPage();
    const std::vector<std::string> Lines = SongLines(BarSong, static_cast<int>(State.range(0)));
    for (auto _ : State) {
        std::vector<std::string> Grouped = *GroupLinesByBars(Lines, Page, 120, "0404");
        Grouped.emplace_back();
        benchmark::DoNotOptimize(BuildTabNotes(Grouped, Page));
    }
}
BENCHMARK(BM_GroupAndLayout)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AsciiTab(benchmark::State& State)
{
    const TTabStorage Page = MandolinPage();
    const TTabNotes Notes = BuildTabNotes(ViewLines(static_cast<int>(State.range(0)), Page), Page);
    TAsciiTabOptions Options;
    Options.TuningText = TuningDisplayText(Page);
    Options.Title = "Bench";
    Options.HighestString = Page.HighestString;
    for (auto _ : State)
        benchmark::DoNotOptimize(BuildAsciiTab(Notes, Options));
}
BENCHMARK(BM_AsciiTab)->Arg(10000)->Unit(benchmark::kMillisecond);

// Printing to a PDF in memory, A4 at 1,200 dots per inch as a high-resolution printer has.
void BM_PrintPdf(benchmark::State& State)
{
    const TTabStorage Page = MandolinPage();
    TTabSheet Sheet;
    Sheet.Notes = BuildTabNotes(ViewLines(static_cast<int>(State.range(0)), Page), Page);
    Sheet.TuningText = TuningDisplayText(Page);
    Sheet.Title = "Bench";
    Sheet.HighestString = Page.HighestString;
    int Pages = 0;
    qint64 Bytes = 0;
    for (auto _ : State) {
        QBuffer Buffer;
        Buffer.open(QIODevice::WriteOnly);
        QPdfWriter Writer(&Buffer);
        Writer.setResolution(1200);
        Writer.setPageSize(QPageSize(QPageSize::A4));
        Pages = TTabPainter(Sheet).Print(Writer);
        Bytes = Buffer.size();
    }
    State.counters["pages"] = Pages;
    State.counters["bytes"] = static_cast<double>(Bytes);
}
BENCHMARK(BM_PrintPdf)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
