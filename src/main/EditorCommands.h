#pragma once
// The editor commands over lines of the current page: durations, rests and inserted lines,
// transposing, reordering, keeping one note, clearing notes, duplicating, deleting, copying and
// clearing, and several durations for one line. Each reads its range from the song editor, lets
// a plain function of the song model rewrite the lines (song/LineCommands.h, through the
// long-command runner), and writes the answer back as one edit: one Ctrl+Z takes a whole
// command back. What the commands need from the window comes through TEditorCommandHost, so
// they run against a bare editor in tests.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "song/LongCommand.h"
#include "song/TabStorage.h"

class TSongEditor;
struct TSeveralDurationsRequest;

struct TEditorCommandHost {
    std::function<TTabStorage&()> Page; // the current page
    std::function<int32_t()> Tempo;     // the song's tempo
    std::function<void()> MarkModified; // the page's Modified and the status bar's "*"
    std::function<bool(const QString&)> AskYesNo;
    std::function<void(const QString&)> Error;
    std::function<void(const QString&)> Message;
    std::function<void()> PumpMessages; // lets Esc reach the window
    std::function<bool()> AnyPlayback;  // a playback runs
    std::function<void(int)> ShowLineOnInstrument;
    std::function<void(const std::string&)> ShowLineText; // a line not yet in the editor (Transpose)
    std::function<void(int)> AuditionLine;  // sounds a line briefly (Duplicate)
    std::function<uint64_t()> RandomSeed;   // empty: the system's random source
    std::function<void()> ClearStoredLines; // the page's stored line list (Clear Editor)
    std::function<void()> LowerCaseTabCaption;
    std::function<std::optional<std::string>(const TSeveralDurationsRequest&)> SeveralDurations;
    bool* BulkEdit = nullptr;     // set while a command runs over several lines
    bool* AbortRequest = nullptr; // set by Esc
    TMillisecondClock Clock;      // empty: the steady clock
};

// A long command that shows its lines on the instrument shows at most one per this interval.
inline constexpr int64_t InstrumentShowIntervalMs = 40;

inline constexpr const char* StopQuestion = "Process not completed. Stop anyways?";

class TEditorCommands {
public:
    TEditorCommands(TSongEditor& Editor, TEditorCommandHost Host);

    // Durations and inserted lines.
    void ApplyDuration(const std::string& Token);
    void InsertLineAtCursor(const std::string& Text);
    void InsertRest(const std::string& Token);

    // Line transformations; the menu commands with their questions.
    void TransposeMenu(int32_t Steps); // negative: lower
    void TransposeLines(int32_t Steps);
    void ReverseMenu();
    void RandomizeMenu();
    void KeepOneNoteMenu(bool Lowest);
    void ClearNotesMenu();

    // Line editing.
    void Duplicate();
    void SelectAllAndDuplicate();
    void DuplicateLabel();
    void NewLine();
    void DeleteLine();
    void CopyLine();
    void ClearEditor();
    void InsertDirective(int Item); // a TDirectiveItem
    void SeveralDurationsForLine();

    // The lines a..b of the editor as text.
    std::vector<std::string> ReadLines(int First, int Last) const;
    // Writes a replacement in one edit; true when it changed the text.
    bool Write(const TLineReplacement& Replacement);

private:
    // Reverse and Randomize: the question, then the whole range reordered as one replacement.
    void ReorderMenu(const char* Question, const std::function<TBlockRewrite()>& MakeReorder);
    bool IsDrumsPage() const;
    void GiveFocus();
    // The selected lines, or the caret line for both when nothing is selected.
    void Range(int& First, int& Last) const;
    // Asks Question when nothing is selected; Yes selects everything. False to end the command.
    bool SelectAllFirst(const char* Question);
    TLongCommandFrame Frame(bool StopOnPlayback);
    void SetBulk(bool On);
    int32_t Tempo() const;

    TSongEditor& FEditor;
    TEditorCommandHost FHost;
};
