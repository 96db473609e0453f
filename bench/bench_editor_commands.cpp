// The long editor commands over 10,000 selected lines including the editor: the lines are read
// from the song editor, rewritten by the runner and written back as one replacement, and the
// window's pending events (layout, repaint) are processed, as when the command returns.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>

#include "main/SongEditor.h"
#include "song/LineCommands.h"
#include "song/LongCommand.h"
#include "song/TabStorage.h"

namespace {

constexpr int SelectedLines = 10000;

const char* const Pattern[] = {
    "G, 0, 2, 3, x, Q",
    "C, x, 0, 2, 3, Q",
    "D, 0, 0, 0, 2, E",
    "Em, 2, 2, 0, 0, E",
    "*VOLUME 90",
    "G, 0|E|80|1, 2|S|100|2, 3, x, Q",
    "Am, 2, 2|E|70|, 0, 0, .Q",
    "C, x, 0, 2, 3, Q-E",
    "",
    "D7, 0, 0|/Q|90|3, 3, 2, /Q",
};

QApplication& App()
{
    static int Argc = 1;
    static char Name[] = "bench_editor_commands";
    static char* Argv[] = {Name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* Instance = new QApplication(Argc, Argv);
    return *Instance;
}

struct TEditorFixture {
    TEditorFixture()
    {
        QStringList Lines;
        for (int I = 0; I < SelectedLines; ++I)
            Lines.append(QString::fromLatin1(Pattern[I % std::size(Pattern)]));
        Editor.resize(800, 600);
        Editor.SetLines(Lines);
        Editor.show();
        QApplication::processEvents();
        Page = NewInstrumentPage("MANDOLIN");
        Page.Volume = 100;
    }
    QApplication& Application = App(); // before the editor
    TSongEditor Editor;
    TTabStorage Page;
};

std::vector<std::string> ReadRange(const TSongEditor& Editor)
{
    std::vector<std::string> Lines;
    Lines.reserve(SelectedLines);
    for (const QString& L : Editor.Lines())
        Lines.push_back(L.toStdString());
    return Lines;
}

void Write(TSongEditor& Editor, const TLongCommandResult& Result)
{
    QStringList Lines;
    Lines.reserve(static_cast<int>(Result.Replacement.Lines.size()));
    for (const std::string& L : Result.Replacement.Lines)
        Lines.append(QString::fromStdString(L));
    Editor.ReplaceLines(Result.Replacement.First, Result.Replacement.Removed, Lines);
    QApplication::processEvents();
}

template <typename TRun> void RunWithEditor(benchmark::State& State, TRun Run)
{
    TEditorFixture F;
    TLongCommandFrame Frame;
    Frame.StopHook = [] {
        QApplication::processEvents();
        return false;
    };
    for (auto _ : State) {
        const std::vector<std::string> Lines = ReadRange(F.Editor);
        Write(F.Editor, Run(F, Lines, Frame));
        State.PauseTiming();
        F.Editor.undo();
        QApplication::processEvents();
        State.ResumeTiming();
    }
}

void BM_EditorTranspose(benchmark::State& State)
{
    RunWithEditor(
        State, [](TEditorFixture& F, const std::vector<std::string>& Lines, const TLongCommandFrame& Frame) {
            return RunLineCommand(
                Lines, 0, [&](std::string_view Line) { return TransposeLine(Line, F.Page, 1); }, Frame);
        });
}

void BM_EditorReverse(benchmark::State& State)
{
    RunWithEditor(
        State, [](TEditorFixture&, const std::vector<std::string>& Lines, const TLongCommandFrame& Frame) {
            return RunBlockCommand(Lines, 0, ReverseLines, Frame);
        });
}

void BM_EditorDurationChange(benchmark::State& State)
{
    RunWithEditor(
        State, [](TEditorFixture& F, const std::vector<std::string>& Lines, const TLongCommandFrame& Frame) {
            return RunLineCommand(
                Lines, 0, [&](std::string_view Line) { return ApplyDurationToLine(Line, F.Page, " .E"); },
                Frame);
        });
}

} // namespace

BENCHMARK(BM_EditorTranspose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorReverse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorDurationChange)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
