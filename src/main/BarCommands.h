#pragma once
// The main window's commands over bars: regrouping the editor text by bars (Esc stops it and
// leaves the text), the note math report of the selected lines, and the tablature view. What
// they need of the editor and the rest of the window comes through TBarCommandsHost.

#include <cstdint>
#include <string>
#include <vector>

class QWidget;
class TDialogSeam;
class TSongDocument;
class TUserPrompts;
struct ProgramOptions;

class TBarCommandsHost {
public:
    virtual ~TBarCommandsHost() = default;
    virtual std::vector<std::string> EditorLines() const = 0;
    // The first and last selected line; false when nothing is selected.
    virtual bool SelectedLines(int32_t& First, int32_t& Last) const = 0;
    virtual void SelectLines(int32_t First, int32_t Last) = 0;
    // Selects Line and brings it into view, as for a line in error.
    virtual void SelectLine(int32_t Line) = 0;
    virtual int32_t CaretLine() const = 0;
    // Puts the caret at the start of Line.
    virtual void GoToLine(int32_t Line) = 0;
    // The editor's top line, and scrolling a line there.
    virtual int32_t TopLine() const = 0;
    virtual void ScrollToLine(int32_t Line) = 0;
    // The editor's whole text in one edit, which one undo takes back.
    virtual void RewriteLines(const std::vector<std::string>& Lines) = 0;
    virtual void MarkModified() = 0;
    // Gives the editor the keyboard again (not on a "Drums" page, which shows no editor).
    virtual void FocusEditor() = 0;
    // An edit of the whole text begins or ends: an Esc pressed before it counts no more, and
    // the editor's position display waits for the end.
    virtual void BulkEdit(bool On) = 0;
    // Esc was pressed since the bulk edit began.
    virtual bool EscapePressed() const = 0;
    // The window was closed meanwhile: nothing of it may be touched any more.
    virtual bool WindowClosed() const = 0;
    virtual std::string SongTitle() const = 0;
};

class TBarCommands {
public:
    // Owner is the parent of the messages and the dialogs.
    TBarCommands(TBarCommandsHost& Host, TSongDocument& Document, ProgramOptions& Options,
        TDialogSeam& Dialogs, TUserPrompts& Prompts, QWidget* Owner)
        : FHost(Host), FDocument(Document), FOptions(Options), FDialogs(Dialogs), FPrompts(Prompts),
          FOwner(Owner)
    {
    }

    void GroupLinesByBars();
    void NoteMath();
    void Tablature();

private:
    void Message(const std::string& Text);

    TBarCommandsHost& FHost;
    TSongDocument& FDocument;
    ProgramOptions& FOptions;
    TDialogSeam& FDialogs;
    TUserPrompts& FPrompts;
    QWidget* FOwner;
};
