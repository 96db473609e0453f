// The chord calculator's voicing search. The worst search a page offers: a guitar, type "13"
// (108 tone orders), position ALL and reach 8, the string options on and the root anywhere, about
// 12 million voicing tests. Then the mandolin's usual searches: major, minor and seventh at each
// position with its default reach of 6. The results follow the options as they change, so each
// must end well inside a frame or two.

#include <benchmark/benchmark.h>

#include <string>

#include "chords/VoicingSearch.h"

namespace {

const TChordFormulaTable& Table()
{
    static const TChordFormulaTable T(BuiltInChordFormulas.begin(), BuiltInChordFormulas.end());
    return T;
}

TVoicingRequest Request(
    std::string Type, std::string Position, int32_t Strings, int32_t Reach, const char* Tuning)
{
    TVoicingRequest R;
    R.Root = std::string(1, 'C');
    R.Type = std::move(Type);
    R.Position = std::move(Position);
    R.Strings = Strings;
    R.Reach = Reach;
    R.IncludeOpen = true;
    R.AllowInsideUnplayed = true;
    R.Tuning = StringTuningFromSlots(Tuning);
    return R;
}

void BM_GuitarThirteenAllReach8(benchmark::State& State)
{
    const TVoicingRequest R = Request("13", "ALL", 6, 8, "242424242424");
    int64_t Found = 0;
    for (auto _ : State) {
        const TVoicingResult Res = CalculateChords(R, Table());
        Found = Res.Count;
        benchmark::DoNotOptimize(Res.Lines.data());
    }
    State.counters["voicings"] = static_cast<double>(Found);
}
BENCHMARK(BM_GuitarThirteenAllReach8)->Unit(benchmark::kMillisecond);

const char* const MandolinTypes[] = {"Major", "minor", "7"};

// Arg: the type (0 major, 1 minor, 2 seventh) and the position item (0..11).
void BM_MandolinUsual(benchmark::State& State)
{
    const TVoicingRequest R =
        Request(MandolinTypes[State.range(0)], std::to_string(State.range(1)), 4, 6, "242445434139");
    int64_t Found = 0;
    for (auto _ : State) {
        const TVoicingResult Res = CalculateChords(R, Table());
        Found = Res.Count;
        benchmark::DoNotOptimize(Res.Lines.data());
    }
    State.counters["voicings"] = static_cast<double>(Found);
}
BENCHMARK(BM_MandolinUsual)->ArgsProduct({{0, 1, 2}, {0, 1, 5, 11}})->Unit(benchmark::kMicrosecond);

void BM_MandolinAllPositions(benchmark::State& State)
{
    const TVoicingRequest R = Request(MandolinTypes[State.range(0)], "ALL", 4, 6, "242445434139");
    for (auto _ : State)
        benchmark::DoNotOptimize(CalculateChords(R, Table()).Lines.data());
}
BENCHMARK(BM_MandolinAllPositions)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
