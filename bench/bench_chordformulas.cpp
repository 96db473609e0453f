// The work done on the GUI thread before a chord search starts and when a scale is shown: the
// expansion of the largest built-in type (every row of "13", 108 tone orders) over the whole
// table, the same with a user file of 1000 more rows, and the colour walk over a mandolin neck.

#include <benchmark/benchmark.h>

#include "chords/ChordFormulas.h"
#include "song/ScaleDisplay.h"

namespace {

void BM_ExpandThirteen(benchmark::State& State)
{
    TChordFormulaTable Table(BuiltInChordFormulas.begin(), BuiltInChordFormulas.end());
    for (int64_t I = 0; I < State.range(0); ++I)
        Table.push_back("User " + std::to_string(I) + ",u,1-3-5-b7-9");
    for (auto _ : State) {
        TCFArray Orders = ExpandBuiltInFormulas(Table, "C#", "13");
        benchmark::DoNotOptimize(Orders.data());
    }
    State.SetLabel(std::to_string(Table.size()) + " rows");
}
BENCHMARK(BM_ExpandThirteen)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ShowScaleOnMandolinNeck(benchmark::State& State)
{
    const TTabStorage Page = NewInstrumentPage("MANDOLIN");
    TScaleCells Cells{};
    for (auto _ : State) {
        ShowScaleOnNeck(Cells, Page, "A", "MWWMW", true);
        benchmark::DoNotOptimize(Cells.data());
    }
}
BENCHMARK(BM_ShowScaleOnMandolinNeck)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
