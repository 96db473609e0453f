// Replace All of a phrase that stands on every line of a 10,000-line song, the editor's update
// included.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchSetup.h"
#include "main/FindReplace.h"
#include "main/SongEditor.h"

namespace {

QString TenThousandLines()
{
    QString Text;
    for (int i = 0; i < 10000; ++i)
        Text += (i % 4 == 0 ? QStringLiteral("*Volume 100\n") : QStringLiteral("G, 0, 2, 3, x, Q\n"));
    return Text;
}

void ReplaceAllCommonPhrase(benchmark::State& State)
{
    TSongEditor Editor;
    Editor.resize(600, 400);
    Editor.show();
    const QString Song = TenThousandLines();
    int Replaced = 0;
    for (auto _ : State) {
        State.PauseTiming();
        Editor.SetText(Song);
        Editor.SetSelection(0, 0);
        State.ResumeTiming();
        Replaced = ReplaceAllInEditor(Editor, QStringLiteral("x, Q"), QStringLiteral("x, .E"), {});
        QApplication::processEvents(); // the repaint of what changed
    }
    State.counters["replaced"] = Replaced;
}
BENCHMARK(ReplaceAllCommonPhrase)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
