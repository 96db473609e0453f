// The long editor commands over 10,000 selected lines including the editor: each command reads
// its lines from the song editor, rewrites them through the runner, writes them back as one
// replacement and selects them, and the editor's pending events (layout, repaint) are
// processed, as when the command returns. Transpose also shows its lines on a drawn neck, as
// the window does: the latest line at most every 40 ms, painted when the window's events run.
//
// Figures on the build machine (shared, load averages of 17-26; medians of 5): Transpose 18-20 ms
// with the neck shown as it goes (the same as without), Reverse 16-17 ms, a duration change 18 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>

#include "BenchSetup.h"
#include "main/EditorCommands.h"
#include "main/SongEditor.h"
#include "song/InstrumentDisplay.h"
#include "song/InstrumentLines.h"
#include "song/LineCommands.h"
#include "song/LongCommand.h"
#include "song/TabStorage.h"
#include "views/InstrumentView.h"

namespace {

constexpr int SelectedLines = 10000;

struct TEditorFixture {
    TEditorFixture()
    {
        QStringList Lines;
        for (const std::string& Line : SongLines(EditSong, SelectedLines))
            Lines.append(QString::fromStdString(Line));
        Editor.resize(800, 600);
        Editor.SetLines(Lines);
        Editor.show();
        QApplication::processEvents();
        Neck.SetPage(&Page);
        Neck.SetDisplay(&Display);
        Neck.resize(1000, 200);
        Neck.show();
        QApplication::processEvents();
    }
    TSongEditor Editor;
    TTabStorage Page = MandolinPage();
    TInstrumentDisplay Display = NewInstrumentDisplay();
    TInstrumentView Neck;
};

// The window's own path: the command reads the selection from the editor, rewrites it and
// writes it back in one edit, then the editor's events run.
template <typename TRun> void RunCommand(benchmark::State& State, TRun Run)
{
    TEditorFixture F;
    bool Bulk = false, Abort = false;
    TEditorCommandHost Host;
    Host.Page = [&F]() -> TTabStorage& { return F.Page; };
    Host.Tempo = [] { return 120; };
    Host.MarkModified = [&F] { F.Page.Modified = true; };
    Host.AskYesNo = [](const QString&) { return false; };
    Host.PumpMessages = [] { QApplication::processEvents(); };
    Host.ShowLineText = [&F](const std::string& Line) {
        ShowLineOnInstrument(F.Display, F.Page, Line);
        F.Neck.update();
    };
    Host.BulkEdit = &Bulk;
    Host.AbortRequest = &Abort;
    TEditorCommands Commands(F.Editor, Host);
    for (auto _ : State) {
        F.Editor.SelectLines(0, SelectedLines - 1);
        Run(Commands);
        QApplication::processEvents();
        State.PauseTiming();
        F.Editor.undo();
        QApplication::processEvents();
        State.ResumeTiming();
    }
}

void BM_EditorTranspose(benchmark::State& State)
{
    RunCommand(State, [](TEditorCommands& C) { C.TransposeMenu(1); });
}

void BM_EditorReverse(benchmark::State& State)
{
    RunCommand(State, [](TEditorCommands& C) { C.ReverseMenu(); });
}

void BM_EditorDurationChange(benchmark::State& State)
{
    RunCommand(State, [](TEditorCommands& C) { C.ApplyDuration(" .E"); });
}

} // namespace

BENCHMARK(BM_EditorTranspose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorReverse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorDurationChange)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
