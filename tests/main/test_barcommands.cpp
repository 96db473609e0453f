// The bar commands over a fake editor: grouping by bars, the note math report and the
// tablature view, with scripted prompts and dialogs.

#include "main/BarCommands.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "../support/QtApp.h"
#include "../support/ScriptedDialogs.h"
#include "../support/ScriptedPrompts.h"
#include "main/Settings.h"
#include "main/SongDocument.h"
#include "song/NoteMath.h"

namespace {

using TLines = std::vector<std::string>;

// The editor and the window as the commands see them; what they are asked to do is kept in
// Calls, in order.
class TFakeBarsWindow final : public TBarCommandsHost {
public:
    TLines Lines;
    int32_t Caret = 0, Top = 0;
    bool HasSelection = false;
    int32_t SelFirst = 0, SelLast = 0;
    // Esc answers true from this question on (counted from 1); 0 never.
    int EscapeAt = 0;
    // Mutable, because the const EscapePressed counts its calls here.
    mutable int EscapeQuestions = 0;
    bool Closed = false;
    std::string Title = "Morning Song";
    std::vector<std::string> Calls;
    std::vector<TLines> Rewrites;

    TLines EditorLines() const override { return Lines; }
    // Without a selection both ends are set to the caret line and the answer is false, so the
    // return value is what tells a mere caret from a one-line selection.
    bool SelectedLines(int32_t& First, int32_t& Last) const override
    {
        First = HasSelection ? SelFirst : Caret;
        Last = HasSelection ? SelLast : Caret;
        return HasSelection;
    }
    void SelectLines(int32_t First, int32_t Last) override
    {
        Calls.push_back("SelectLines " + std::to_string(First) + ' ' + std::to_string(Last));
    }
    void SelectLine(int32_t Line) override { Calls.push_back("SelectLine " + std::to_string(Line)); }
    int32_t CaretLine() const override { return Caret; }
    void GoToLine(int32_t Line) override
    {
        Caret = Line;
        Calls.push_back("GoToLine " + std::to_string(Line));
    }
    int32_t TopLine() const override { return Top; }
    void ScrollToLine(int32_t Line) override { Calls.push_back("ScrollToLine " + std::to_string(Line)); }
    void RewriteLines(const TLines& New) override
    {
        Lines = New;
        Rewrites.push_back(New);
        Calls.push_back("RewriteLines");
    }
    void MarkModified() override { Calls.push_back("MarkModified"); }
    void FocusEditor() override { Calls.push_back("Focus"); }
    void BulkEdit(bool On) override { Calls.push_back(On ? "BulkEdit on" : "BulkEdit off"); }
    // With EscapeAt at 0 the expression stops at its first half and nothing is counted. With
    // EscapeAt at 50, questions 1 to 49 get false, and the 50th and later ones get true.
    bool EscapePressed() const override { return EscapeAt > 0 && ++EscapeQuestions >= EscapeAt; }
    bool WindowClosed() const override { return Closed; }
    std::string SongTitle() const override { return Title; }
};

// A chord on three strings that lasts one quarter; four of these lines fill a 4/4 bar.
const std::string Q4 = "G, 0, 2, 3, x, Q";

TLines Repeat(const std::string& Line, int Count)
{
    return TLines(static_cast<size_t>(Count), Line);
}

TLines Bar(int Number)
{
    return {"", "*** Bar " + std::to_string(Number) + " ***"};
}

TLines Join(std::initializer_list<TLines> Parts)
{
    TLines All;
    for (const TLines& P : Parts)
        All.insert(All.end(), P.begin(), P.end());
    return All;
}

class BarCommands : public ::testing::Test {
protected:
    BarCommands()
    {
        TTabPages& Pages = Document.Pages();
        Pages = TTabPages(1);
        std::string Message;
        AllocateTab(Pages, Message);
        Pages.Page(1) = NewInstrumentPage("MANDOLIN");
        Pages.FCurrentTab = 1;
        Document.SetFileName(QStringLiteral("/songs/morning.vxl"));
    }

    // Assigning a new fake resets the caret, the selection, the Esc count and the logs at once,
    // and Commands keeps referring to the same object. Dialogs, Options and Document are left as
    // they were.
    void Reset(TLines Lines)
    {
        Window = TFakeBarsWindow();
        Window.Lines = std::move(Lines);
        Prompts->Shown.clear();
    }

    QApplication& App = EnsureQApp();
    std::shared_ptr<TScriptedPrompts> Prompts = std::make_shared<TScriptedPrompts>();
    TScriptedDialogs Dialogs;
    TSongDocument Document{Prompts, nullptr};
    ProgramOptions Options;
    TFakeBarsWindow Window;
    TBarCommands Commands{Window, Document, Options, Dialogs, *Prompts, nullptr};
};

// BulkEdit on and off enclose the other calls in each case, also when grouping is given up. In 4/4
// the new text has 1 + 2 + 4 + 2 + 2 = 11 lines, so caret 3 and top 2 still fit. In 3/4 it has 2 +
// 3 + 2 + 3 = 10: caret 40 becomes 9, the last line, and top 30 is dropped without a scroll.
TEST_F(BarCommands, GroupingRewritesTheTextInOneEditUnlessEscOrTheCloseStopsIt)
{
    struct TCase {
        const char* Name;
        const char* Meter;
        TLines Lines;
        int32_t Caret, Top;
        int EscapeAt;
        bool Closed;
        TLines Grouped; // empty: the text stays as it was
        std::vector<std::string> Calls;
    } Cases[] = {
        {"in 4/4", "0404", Join({{"*TEMPO 100"}, Repeat(Q4, 6)}), 3, 2, 0, false,
            Join({{"*TEMPO 100"}, Bar(1), Repeat(Q4, 4), Bar(2), Repeat(Q4, 2)}),
            {"BulkEdit on", "RewriteLines", "GoToLine 3", "ScrollToLine 2", "MarkModified", "Focus",
                "BulkEdit off"}},
        // The song's current meter counts; the caret and the top stay inside the new text.
        {"in 3/4", "0304", Repeat(Q4, 6), 40, 30, 0, false,
            Join({Bar(1), Repeat(Q4, 3), Bar(2), Repeat(Q4, 3)}),
            {"BulkEdit on", "RewriteLines", "GoToLine 9", "MarkModified", "Focus", "BulkEdit off"}},
        // A line with no valid duration takes no time.
        {"a bad line", "0404", {Q4, "G, 0, 2, 3, x, Z", Q4}, 0, 0, 0, false,
            Join({Bar(1), {Q4, "G, 0, 2, 3, x, Z", Q4}}),
            {"BulkEdit on", "RewriteLines", "GoToLine 0", "ScrollToLine 0", "MarkModified", "Focus",
                "BulkEdit off"}},
        {"Esc at once", "0404", Repeat(Q4, 6), 3, 0, 1, false, {}, {"BulkEdit on", "Focus", "BulkEdit off"}},
        {"Esc on the way", "0404", Repeat(Q4, 200), 3, 0, 50, false, {},
            {"BulkEdit on", "Focus", "BulkEdit off"}},
        // A window closed meanwhile is left alone.
        {"the close", "0404", Repeat(Q4, 6), 3, 0, 0, true, {}, {"BulkEdit on", "BulkEdit off"}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Reset(C.Lines);
        // Two digits for the beats and two for the note value of a beat: "0304" is 3/4.
        Document.Song().TimeSignature = C.Meter;
        Window.Caret = C.Caret;
        Window.Top = C.Top;
        Window.EscapeAt = C.EscapeAt;
        Window.Closed = C.Closed;
        Commands.GroupLinesByBars();
        if (C.Grouped.empty()) {
            EXPECT_EQ(Window.Lines, C.Lines);
            EXPECT_TRUE(Window.Rewrites.empty());
        } else {
            EXPECT_EQ(Window.Rewrites, std::vector<TLines>{C.Grouped}) << "one edit of the whole text";
        }
        // A count equal to EscapeAt shows that the question is repeated while grouping runs and is
        // not asked again after the first yes.
        if (C.EscapeAt > 1) {
            EXPECT_EQ(Window.EscapeQuestions, C.EscapeAt) << "asked between lines";
        }
        EXPECT_EQ(Window.Calls, C.Calls);
        EXPECT_TRUE(Prompts->Shown.isEmpty());
    }
}

TEST_F(BarCommands, NoteMathReportsTheSelectedLines)
{
    const TLines Song = {
        "C, 0, x, x, x, W", "C, 0, x, x, x, Q", "C, 0, x, x, x, E", "*TEMPO 90", "C, 0, x, x, x, H"};
    Reset(Song);
    // A caret without a selection is not enough: the message is shown and no report is made.
    Window.Caret = 1;
    Commands.NoteMath();
    EXPECT_EQ(Prompts->Shown,
        QStringList{
            QString::fromUtf8(NoteMathNeedsSelectionMessage.data(), NoteMathNeedsSelectionMessage.size())});
    EXPECT_TRUE(Dialogs.HandedNoteMath.empty());
    EXPECT_TRUE(Window.Calls.empty());

    Reset(Song);
    Window.HasSelection = true;
    Window.SelFirst = 1;
    Window.SelLast = 3;
    Commands.NoteMath();
    ASSERT_EQ(Dialogs.HandedNoteMath.size(), 1u);
    const TNoteMathReport& R = Dialogs.HandedNoteMath[0];
    EXPECT_EQ(R.Caption, "Number of lines selected: 3");
    EXPECT_EQ(R.TickCount, "Tick Count: 288");
    EXPECT_EQ(R.Totals[2], "1 (+)");
    EXPECT_TRUE(R.Bold[2]);
    // The selection is shown again, and the page keeps the lines the report was made of.
    EXPECT_EQ(Window.Calls, (std::vector<std::string>{"SelectLines 1 3", "Focus"}));
    // FTabLines counts from 0 while pages count from 1, so [0] belongs to page 1. It holds the
    // whole text, not just the selection.
    EXPECT_EQ(Document.Pages().FTabLines[0], Song);
    EXPECT_TRUE(Prompts->Shown.isEmpty());
}

TEST_F(BarCommands, TablatureOpensOnAGroupedCopyAndRefusesABadLine)
{
    Reset({Q4, "G, 0, 2, 3, x, Z", Q4});
    Commands.Tablature();
    EXPECT_EQ(
        Prompts->Shown, QStringList{"Error in line 2\r\rMandolin: \"Z\" invalid. (W)hole,(H)alf,Q,E,S,T,F"});
    EXPECT_TRUE(Dialogs.HandedTablatures.empty());
    EXPECT_EQ(Window.Calls, (std::vector<std::string>{"SelectLine 1"}));

    // Five quarters in 4/4 give a full bar and a second one with a single line. The copy handed to
    // the view ends with an empty line; the editor's text gets neither the headings nor that line.
    struct TCase {
        const char* Name;
        TLines Lines;
        bool TabMode, Durations;
        int32_t Answer;
        TLines ViewLines;
        std::vector<std::string> Calls;
    } Cases[] = {
        {"five lines", Repeat(Q4, 5), true, false, TabModeGraphic,
            Join({Bar(1), Repeat(Q4, 4), Bar(2), {Q4, ""}}), {"MarkModified", "ScrollToLine 2", "Focus"}},
        // Nothing to regroup: the page stays unmarked, and the top line is past the end.
        {"no lines", {}, false, true, TabModeAscii, {}, {"Focus"}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Reset(C.Lines);
        Window.Top = 2;
        Options.TabMode = C.TabMode;
        Options.TabDurations = C.Durations;
        Options.LastDir = QStringLiteral("/songs/tabs");
        // The answer is the mode the view closes with. Each case picks the one it did not start
        // in, so the check on Options.TabMode below fails unless the answer is written back.
        Dialogs.TabModes = {C.Answer};
        // Reset does not clear the dialogs' record, and the size check below needs a count of one.
        Dialogs.HandedTablatures.clear();
        Commands.Tablature();
        ASSERT_EQ(Dialogs.HandedTablatures.size(), 1u);
        const TTabViewRequest& R = Dialogs.HandedTablatures[0];
        EXPECT_EQ(R.Lines, C.ViewLines);
        EXPECT_EQ(R.TabMode, C.TabMode ? TabModeAscii : TabModeGraphic);
        EXPECT_EQ(R.Durations, C.Durations);
        EXPECT_EQ(R.Page.Kind, "Mandolin");
        EXPECT_EQ(R.Tempo, Document.Song().Tempo);
        EXPECT_EQ(R.SongTitle, "Morning Song");
        EXPECT_EQ(R.SongFileName, "/songs/morning.vxl");
        EXPECT_EQ(R.LastDir, "/songs/tabs");
        EXPECT_EQ(Options.TabMode, C.Answer == TabModeAscii) << "the view's mode is kept";
        EXPECT_EQ(Window.Lines, C.Lines) << "the editor keeps its own text";
        EXPECT_EQ(Window.Calls, C.Calls);
        EXPECT_TRUE(Prompts->Shown.isEmpty());
    }
}

} // namespace
