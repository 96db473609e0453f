// Full repaints of the drawn instrument at 1600 x 1000 on the offscreen platform: the mandolin
// neck with every note marker and scale cell shown, and the keyboard with all 100 key shapes
// (80 placed). Hovering and the animated playback repaint the whole box, so each must stay far
// below a frame. Also the geometry alone, which the view recomputes on every resize.
//
// Figures on the build machine (15 cores shared with other builds; medians of 5-7 repetitions,
// the higher ends under load averages of 15-36): guitar neck 0.85-1.3 ms, mandolin neck
// 0.53-1.1 ms, keyboard 1.05-2.2 ms, neck geometry 0.6-1.2 us. Drawing every marker as an
// ellipse instead of copying one drawn image per colour took the guitar neck to 1.1-2.2 ms.
//
// Usage: bench_neck [benchmark options]

#include <benchmark/benchmark.h>

#include <QImage>

#include "BenchSetup.h"
#include "song/InstrumentDisplay.h"
#include "song/TabStorage.h"
#include "views/InstrumentView.h"
#include "views/NeckLayout.h"

namespace {

constexpr int W = 1600, H = 1000;

TInstrumentDisplay EverythingShown()
{
    TInstrumentDisplay D = NewInstrumentDisplay();
    for (auto& Slot : D.FNoteMarkers)
        for (auto& M : Slot)
            M = TNoteMarker{true, InstrumentColors::Blue};
    for (auto& Slot : D.FScaleCells)
        for (auto& C : Slot)
            C = TScaleCell{true, InstrumentColors::Green};
    for (int32_t Key = 1; Key <= PianoKeyCount; ++Key)
        if (Key % 3 == 0)
            D.FPianoKeys[static_cast<size_t>(Key)].Color = InstrumentColors::Silver;
    return D;
}

void Repaint(benchmark::State& State, const char* Word)
{
    TTabStorage Page = NewInstrumentPage(Word);
    TInstrumentDisplay D = EverythingShown();
    TInstrumentView View;
    View.resize(W, H);
    View.SetMainWindowWidth(W);
    View.SetPage(&Page);
    View.SetDisplay(&D);
    QImage Img(W, H, QImage::Format_RGB32);
    for (auto _ : State) {
        View.render(&Img);
        benchmark::DoNotOptimize(Img.constBits());
    }
}

void BM_NeckRepaint(benchmark::State& State)
{
    Repaint(State, "GUITAR");
}
void BM_MandolinNeckRepaint(benchmark::State& State)
{
    Repaint(State, "MANDOLIN");
}
void BM_KeyboardRepaint(benchmark::State& State)
{
    Repaint(State, "PIANO");
}

void BM_NeckGeometry(benchmark::State& State)
{
    const TTabStorage Page = NewInstrumentPage("MANDOLIN");
    for (auto _ : State)
        benchmark::DoNotOptimize(LayoutNeck(W, H, Page, W));
}

} // namespace

BENCHMARK(BM_NeckRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MandolinNeckRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyboardRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NeckGeometry)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
