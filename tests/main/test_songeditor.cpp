/*
 * Exercises TSongEditor on its own, without the main window around it. Each test fills an editor
 * from one string, works on it by line index or by key press, then compares the resulting text,
 * count, caret or undo state. Line indexes start at 0, and text is read back with "\n" for a
 * break, while positions and lengths count that break as two. Much of the checking turns on
 * whether the text ends in a break, since the empty position behind a final break can hold the
 * caret but is not counted as a line.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "../support/QtApp.h"
#include "main/SongEditor.h"

namespace {

// Member order matters: app is initialised before e, because a widget may only be constructed once
// a QApplication exists. The small size keeps a long text from fitting, which the scrolling test
// relies on.
struct Editor {
    explicit Editor(const QString& text)
    {
        e.resize(300, 120);
        e.SetText(text);
    }
    QApplication& app = EnsureQApp();
    TSongEditor e;
};

TEST(SongEditor, CountLeavesOutAnEmptyLastLine)
{
    struct Case {
        const char* text;
        // Only the piece behind the last break is dropped: "a\n\n" splits into "a", "" and "", and
        // counts 2, so a real empty line still counts.
        int count;
    } cases[] = {{"", 0}, {"a", 1}, {"a\n", 1}, {"a\nb", 2}, {"a\nb\n", 2}, {"a\n\n", 2}};
    for (const Case& c : cases) {
        Editor ed(QString::fromLatin1(c.text));
        EXPECT_EQ(ed.e.Count(), c.count) << c.text;
    }
}

TEST(SongEditor, PositionsCountALineBreakTwice)
{
    Editor ed(QStringLiteral("ab\nc\nde\nf"));
    EXPECT_EQ(ed.e.TextLength(), 2 + 2 + 1 + 2 + 2 + 2 + 1);
    EXPECT_EQ(ed.e.LineStart(2), 7);
    ed.e.SelectLines(2, 3);
    EXPECT_EQ(ed.e.SelStart(), 7);
    EXPECT_EQ(ed.e.SelLength(), 5) << "the last line has no break, so the selection stops at the end";
    // Qt's selectedText puts a single U+2029 between blocks, so this string has 4 characters where
    // SelLength gives 5.
    EXPECT_EQ(ed.e.textCursor().selectedText(), QStringLiteral("de\u2029f"));

    Editor ed2(QStringLiteral("ab\nc\nde\nf\n"));
    ed2.e.SelectLines(2, 3);
    EXPECT_EQ(ed2.e.SelStart(), 7);
    // "de" and "f" with a break each: 2 + 2 + 1 + 2 = 7.
    EXPECT_EQ(ed2.e.SelLength(), 7);
    int first = -9, last = -9;
    EXPECT_TRUE(ed2.e.GetSelectedLineRange(first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3) << "a selection ending in a break ends on the line the break ends";
}

TEST(SongEditor, NothingSelectedGivesTheLineBeforeAsLast)
{
    Editor ed(QStringLiteral("0\n1\n2\n3\n4\n5\n6\n"));
    ed.e.GotoEditorLine(5, false);
    int first = -9, last = -9;
    // The range is written even when the result is false, and then last is less than first. A
    // caller has to test the result before looping over the lines.
    EXPECT_FALSE(ed.e.GetSelectedLineRange(first, last));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 4);
    ed.e.SetSelection(0, 0);
    EXPECT_EQ(ed.e.LastSelectedLine(), 0);
    // The caret may stand on the empty line after the final break.
    ed.e.SetSelection(ed.e.TextLength(), 0);
    // CaretLine can equal Count, so it is not always the index of an existing line.
    EXPECT_EQ(ed.e.CaretLine(), 7);
    EXPECT_EQ(ed.e.Count(), 7);
}

TEST(SongEditor, LineOperations)
{
    Editor ed(QStringLiteral("a\nb\n"));
    ed.e.PutLine(1, QStringLiteral("B"));
    // Index 2 equals Count here and -1 is below the range; PutLine ignores both and does not
    // append.
    ed.e.PutLine(2, QStringLiteral("nothing"));
    ed.e.PutLine(-1, QStringLiteral("nothing"));
    EXPECT_EQ(ed.e.Text(), "a\nB\n");
    ed.e.InsertLine(0, QStringLiteral("first"));
    // The insert above has made three lines, so 3 equals Count and InsertLine appends, unlike
    // PutLine.
    ed.e.InsertLine(3, QStringLiteral("last"));
    EXPECT_EQ(ed.e.Text(), "first\na\nB\nlast\n");
    ed.e.DeleteLine(1);
    EXPECT_EQ(ed.e.Lines(), (QStringList{"first", "B", "last"}));
    EXPECT_EQ(ed.e.Line(2), "last");
    EXPECT_EQ(ed.e.Line(3), "");

    Editor open(QStringLiteral("a"));
    open.e.AddLine(QStringLiteral("b"));
    // Adding to a text with no final break leaves it without one, whereas the empty text below
    // gains one.
    EXPECT_EQ(open.e.Text(), "a\nb");
    open.e.DeleteLine(1);
    EXPECT_EQ(open.e.Text(), "a");

    Editor empty{QString()};
    empty.e.AddLine(QStringLiteral("x"));
    EXPECT_EQ(empty.e.Text(), "x\n");
    empty.e.SetLines({QStringLiteral("p"), QStringLiteral("q")});
    EXPECT_EQ(empty.e.Text(), "p\nq\n");
    EXPECT_FALSE(empty.e.CanUndo()) << "loading a text starts a fresh undo history";
}

// Characters the text document would take for breaks stay inside their line by every way a
// line goes in, and come back out as they went in.
TEST(SongEditor, LinesKeepCharactersTheDocumentTakesForBreaks)
{
    // The literal is split because a hex escape takes in every hex digit that follows, and b, c, d
    // and e are hex digits.
    const QString Odd = QString::fromUtf8("a\xE2\x80\xA9"
                                          "b\xEF\xB7\x90"
                                          "c\xEF\xB7\x91"
                                          "d\xE2\x80\xA8"
                                          "e");
    const QString Mark = QString(QChar(0xFEFF)) + u'*';
    struct Case {
        const char* name;
        std::function<void(TSongEditor&)> put;
    } cases[] = {
        {"SetLines",
            [&](TSongEditor& e) {
                e.SetLines({QStringLiteral("x"), Odd, Mark});
            }},
        {"PutLine",
            [&](TSongEditor& e) {
                e.SetLines({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
                e.PutLine(1, Odd);
                e.PutLine(2, Mark);
            }},
        {"InsertLine",
            [&](TSongEditor& e) {
                e.SetLines({QStringLiteral("x")});
                e.InsertLine(1, Mark);
                e.InsertLine(1, Odd);
            }},
        {"ReplaceLines",
            [&](TSongEditor& e) {
                e.SetLines({QStringLiteral("x"), QStringLiteral("y")});
                e.ReplaceLines(1, 1, {Odd, Mark});
            }},
        {"RewriteLines",
            [&](TSongEditor& e) {
                e.SetLines({QStringLiteral("x")});
                e.RewriteLines({QStringLiteral("x"), Odd, Mark});
            }},
    };
    for (const Case& c : cases) {
        Editor ed(QString{});
        c.put(ed.e);
        EXPECT_EQ(ed.e.Count(), 3) << c.name;
        EXPECT_EQ(ed.e.Lines(), (QStringList{QStringLiteral("x"), Odd, Mark})) << c.name;
        EXPECT_EQ(ed.e.Line(1), Odd) << c.name;
    }
    // LineText keeps both leading marks; QString::fromUtf8 would drop the first as a byte order
    // mark.
    EXPECT_EQ(LineText("\xEF\xBB\xBF\xEF\xBB\xBF*"), QString(2, QChar(0xFEFF)) + u'*');

    // Copied text carries the characters themselves, and pasting it back keeps every line whole.
    Editor ed(QString{});
    ed.e.SetLines({QStringLiteral("x"), Odd, Mark});
    QTest::keyClick(&ed.e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&ed.e, Qt::Key_C, Qt::ControlModifier);
    // The empty last entry stands for the final break, which select-all includes.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringList({QStringLiteral("x"), Odd, Mark, QString()}).join(u'\n'));
    // Ctrl+End lands behind the final break, so the paste starts on its own line instead of
    // joining Mark.
    QTest::keyClick(&ed.e, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&ed.e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ed.e.Lines(), (QStringList{QStringLiteral("x"), Odd, Mark, QStringLiteral("x"), Odd, Mark}));
    EXPECT_EQ(LineText("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9"));
}

TEST(SongEditor, ScrollingByLines)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    Editor ed{QString()};
    ed.e.SetLines(lines);
    ed.e.show();
    QApplication::processEvents();
    EXPECT_EQ(ed.e.FirstVisibleLine(), 0);
    ed.e.ScrollToFirstVisibleLine(40);
    EXPECT_EQ(ed.e.FirstVisibleLine(), 40);
    // Going from 40 back to 10 covers scrolling upwards as well.
    ed.e.ScrollToFirstVisibleLine(10);
    EXPECT_EQ(ed.e.FirstVisibleLine(), 10);
}

TEST(SongEditor, TypingAndPastingStopAtTheLimit)
{
    Editor ed(QStringLiteral("abc"));
    ed.e.SetMaxLength(5);
    ed.e.SetSelection(3, 0);
    QTest::keyClicks(&ed.e, QStringLiteral("xyz"));
    // Three characters plus "xy" reach the limit of 5, so "z" is dropped.
    EXPECT_EQ(ed.e.Text(), "abcxy");
    QApplication::clipboard()->setText(QStringLiteral("12"));
    ed.e.paste();
    EXPECT_EQ(ed.e.Text(), "abcxy");
    ed.e.SetSelection(0, 3);
    // Replacing a selection frees its room first: 5 - 3 + 2 = 4, within the limit.
    ed.e.paste();
    EXPECT_EQ(ed.e.Text(), "12xy");
}

} // namespace

TEST(SongEditor, ReplaceLinesIsOneEditAndOneUndo)
{
    // Where the text has no final break, the new lines get none either, so a trailing "" shows
    // only as the break before it: {"R", ""} after "a" gives "a\nR\n".
    struct Case {
        const char* text;
        int first, removed;
        QStringList lines;
        const char* result;
    } cases[] = {
        {"a\nb\nc\n", 0, 3, {"c", "b", "a"}, "c\nb\na\n"},
        {"a\nb\nc", 1, 2, {"B", "C", "D"}, "a\nB\nC\nD"},
        {"a\nb\nc\n", 1, 1, {"b", "R", ""}, "a\nb\nR\n\nc\n"}, // a line after b, an empty one after it
        {"a\n", 1, 0, {"R", ""}, "a\nR\n"},                    // on the empty position after the text
        {"a", 1, 0, {"R", ""}, "a\nR\n"},
        {"", 0, 0, {"R", ""}, "R\n"},
        {"a\nb\nc\n", 1, 0, {"x", "y"}, "a\nx\ny\nb\nc\n"},
        {"a\nb\nc\n", 1, 1, {}, "a\nc\n"}, // removed with its break
        {"a\nb\nc", 2, 1, {}, "a\nb"},     // the last line takes the break before it
        {"a\nb\n", 0, 2, {"a", "b", "a", "b"}, "a\nb\na\nb\n"},
    };
    for (const Case& c : cases) {
        Editor ed(QString::fromLatin1(c.text));
        // With an empty history, the single undo below must restore the whole text and leave
        // nothing further to undo; an edit recorded in two steps would fail one of the two checks.
        ed.e.document()->clearUndoRedoStacks();
        ed.e.ReplaceLines(c.first, c.removed, c.lines);
        EXPECT_EQ(ed.e.Text().toStdString(), c.result) << c.text;
        ed.e.undo();
        EXPECT_EQ(ed.e.Text().toStdString(), c.text) << c.text;
        EXPECT_FALSE(ed.e.document()->isUndoAvailable()) << c.text;
    }
}

TEST(SongEditor, RewriteLinesIsOneUndoAfterTheStepsBefore)
{
    Editor ed(QStringLiteral("a\nb\n"));
    ed.e.document()->clearUndoRedoStacks();
    // This is a separate step, so the first undo must bring back "c" and not merge the rewrite
    // with the addition.
    ed.e.AddLine(QStringLiteral("c"));
    ed.e.RewriteLines({QStringLiteral("x"), QString(), QStringLiteral("y")});
    EXPECT_EQ(ed.e.Text(), "x\n\ny\n");
    ed.e.undo();
    EXPECT_EQ(ed.e.Text(), "a\nb\nc\n");
    ed.e.undo();
    EXPECT_EQ(ed.e.Text(), "a\nb\n");
    EXPECT_FALSE(ed.e.CanUndo());
    // The same text again is no edit at all.
    ed.e.RewriteLines({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_FALSE(ed.e.CanUndo());
    // Edits made while a step is held are one undo.
    {
        // The step ends when Step leaves the block, so the undo is called after the closing brace.
        const TEditorUndoStep Step(ed.e);
        ed.e.InsertLine(0, QStringLiteral("p"));
        // Index 2 is counted after the insertion: the lines are then p, a, b, so "b" is replaced.
        ed.e.PutLine(2, QStringLiteral("q"));
    }
    EXPECT_EQ(ed.e.Text(), "p\na\nq\n");
    ed.e.undo();
    EXPECT_EQ(ed.e.Text(), "a\nb\n");
}
