/*
 * Runs line and block commands under a scripted clock and stop hook, so that pumping and stopping
 * happen at exact lines without real waiting. RunLineCommand edits line by line and keeps the
 * finished part when stopped; RunBlockCommand gives the whole block or nothing. Both return a
 * replacement, with First, Removed and Lines, for the caller to apply.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "song/LineCommands.h"
#include "song/LongCommand.h"

namespace {

// A clock that moves one millisecond each time it is read, and a hook that counts its calls and
// asks to stop at call StopAt (0: never).
struct TScript {
    int64_t Now = 0;
    int Calls = 0;
    int StopAt = 0;
    // Both functions hold a pointer to this script, so it has to outlive the frame and must not be
    // moved while the command runs.
    TLongCommandFrame Frame()
    {
        TLongCommandFrame F;
        F.Clock = [this] { return Now++; };
        // Calls is raised before the comparison and so starts at 1, which is why a StopAt of 0
        // never matches.
        F.StopHook = [this] { return ++Calls == StopAt; };
        return F;
    }
};

std::vector<std::string> Numbered(int Count)
{
    std::vector<std::string> Lines;
    for (int I = 0; I < Count; ++I)
        Lines.push_back("L" + std::to_string(I));
    return Lines;
}

TLineEdit Mark(std::string_view Line)
{
    TLineEdit Edit;
    Edit.Line = std::string(Line) + "*";
    Edit.Changed = true;
    return Edit;
}

} // namespace

TEST(LongCommand, PumpsEveryFewMillisecondsNotEveryLine)
{
    TScript Script;
    const std::vector<std::string> Lines = Numbered(100);
    const TLongCommandResult Result = RunLineCommand(Lines, 7, Mark, Script.Frame());
    EXPECT_FALSE(Result.Stopped);
    EXPECT_EQ(Result.Done, 100);
    // One clock reading per line, 5 ms apart: the hook ran on every fifth line.
    EXPECT_EQ(Script.Calls, 20);
    EXPECT_EQ(Result.Replacement.First, 7);
    EXPECT_EQ(Result.Replacement.Removed, 100);
    ASSERT_EQ(Result.Replacement.Lines.size(), 100u);
    EXPECT_EQ(Result.Replacement.Lines[99], "L99*");
}

TEST(LongCommand, AStoppedCommandKeepsWhatItRewrote)
{
    TScript Script;
    Script.StopAt = 3; // the third time the hook runs, before line 14
    const std::vector<std::string> Lines = Numbered(100);
    const TLongCommandResult Result = RunLineCommand(Lines, 0, Mark, Script.Frame());
    EXPECT_TRUE(Result.Stopped);
    EXPECT_EQ(Result.Done, 14);
    EXPECT_TRUE(Result.Changed);
    EXPECT_EQ(Result.Replacement.Removed, 14);
    ASSERT_EQ(Result.Replacement.Lines.size(), 14u);
    EXPECT_EQ(Result.Replacement.Lines[13], "L13*");
}

TEST(LongCommand, NothingChangedWritesNothingAndBadLinesAreReported)
{
    const TTabStorage Mandolin = NewInstrumentPage("MANDOLIN");
    const std::vector<std::string> Lines = {"*TEMPO 90", "G, 0, Q", "", "x, y"};
    const TLongCommandResult Result = RunLineCommand(
        Lines, 10, [&](std::string_view Line) { return TransposeLine(Line, Mandolin, 1); }, {});
    EXPECT_FALSE(Result.Changed);
    EXPECT_EQ(Result.Replacement.Removed, 0);
    EXPECT_TRUE(Result.Replacement.Lines.empty());
    ASSERT_EQ(Result.BadLines.size(), 2u);
    // Reported numbers are positions on the page: the start, 10, plus the index in the selection,
    // here 1 and 3. The directive and the blank line are passed over without an error.
    EXPECT_EQ(Result.BadLines[0].Line, 11);
    EXPECT_EQ(Result.BadLines[1].Line, 13);
}

TEST(LongCommand, AReorderIsWrittenWholeOrNotAtAll)
{
    const std::vector<std::string> Lines = Numbered(50);
    {
        TScript Script;
        const TLongCommandResult Result = RunBlockCommand(Lines, 2, ReverseLines, Script.Frame());
        EXPECT_FALSE(Result.Stopped);
        EXPECT_EQ(Result.Replacement.First, 2);
        EXPECT_EQ(Result.Replacement.Removed, 50);
        EXPECT_EQ(Result.Replacement.Lines, ReverseLines(Lines));
    }
    {
        TScript Script;
        Script.StopAt = 2;
        const TLongCommandResult Result = RunBlockCommand(Lines, 2, ReverseLines, Script.Frame());
        // A half-finished reversal would repeat some lines and lose others, so a stop drops all
        // the work and Removed stays 0.
        EXPECT_TRUE(Result.Stopped);
        EXPECT_FALSE(Result.Changed);
        EXPECT_EQ(Result.Replacement.Removed, 0);
        EXPECT_TRUE(Result.Replacement.Lines.empty());
    }
}
