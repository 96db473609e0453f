/*
 * Checks the dialog state for giving the strings or keys of one song line their own duration,
 * volume and fingering. LoadSeveralDurations splits a line into columns, ChangeColumn replaces one
 * column and rebuilds LineText from all of them, and CheckSeveralDurations says whether the state
 * may be accepted. SeveralDurationsStart decides beforehand whether a line can be opened at all.
 * Functions that can refuse return a message, and an empty text means success.
 */
#include <gtest/gtest.h>

#include <string>

#include "song/SeveralDurations.h"

namespace {

// The volume is a parameter because a box holding the page's volume, or left empty, is not written
// into the line.
TTabStorage PageOf(const char* Word, int32_t Volume = 100)
{
    TTabStorage Page = NewInstrumentPage(Word);
    Page.Volume = Volume;
    return Page;
}

// The column's boxes as the user left them after changing one of them.
TNoteColumn With(TNoteColumn Column, const char* Duration, const char* Volume = nullptr)
{
    Column.Duration = Duration;
    if (Volume)
        Column.Volume = Volume;
    return Column;
}

} // namespace

TEST(SeveralDurations, LoadsOneColumnPerString)
{
    const TTabStorage Guitar = PageOf("GUITAR");
    const TSeveralDurations State = LoadSeveralDurations("G, 3, 2, 0, 0, 0, 3, q", Guitar, 120);
    ASSERT_TRUE(State.Loaded);
    EXPECT_EQ(State.ArrangeCode, 5);
    EXPECT_EQ(State.ShownColumns, 6);
    const char* Notes[] = {"3", "2", "0", "0", "0", "3"};
    for (int C = 0; C < 6; ++C) {
        EXPECT_EQ(State.Columns[C].Note, Notes[C]);
        // The box shows the list's Q for the line's q, while LineText keeps the q, so opening a
        // line does not alter it.
        EXPECT_EQ(State.Columns[C].Duration, "Q"); // the list's spelling
        EXPECT_EQ(State.Columns[C].Volume, "100");
        EXPECT_EQ(State.Columns[C].Fingering, "");
    }
    EXPECT_EQ(State.LineText, "G, 3, 2, 0, 0, 0, 3, q"); // untouched until a box changes

    const TSeveralDurations Mandolin =
        LoadSeveralDurations("G, 5|E|90|2, 2, 3, x, Q", PageOf("MANDOLIN"), 120);
    EXPECT_EQ(Mandolin.ArrangeCode, 3);
    EXPECT_EQ(Mandolin.ShownColumns, 4);
    EXPECT_EQ(Mandolin.Columns[0].Duration, "E");
    EXPECT_EQ(Mandolin.Columns[0].Volume, "90");
    EXPECT_EQ(Mandolin.Columns[0].Fingering, "2");
    EXPECT_EQ(Mandolin.Columns[1].Duration, "Q");
    EXPECT_EQ(Mandolin.Columns[1].Volume, "100");
    // An x in the line becomes the note -1, and that is what disables the column.
    EXPECT_EQ(Mandolin.Columns[3].Note, "-1");
    EXPECT_FALSE(ColumnEnabled(Mandolin.Columns[3]));
    EXPECT_TRUE(ColumnEnabled(Mandolin.Columns[2]));
}

TEST(SeveralDurations, AChangedColumnRewritesTheLine)
{
    const TTabStorage Guitar = PageOf("GUITAR");
    const std::string Line = "G, 3, 2, 0, 0, 0, 3, Q";
    // Column 3 is changed in a line whose duration is Q and whose page volume is 100. Bars appear
    // as soon as one value differs, and then all values are written: fingering 3 alone gives
    // 0|Q|100|3. An empty duration counts as the line's, but a q differs from Q because the
    // comparison minds case.
    const struct {
        const char* Note;
        const char* Duration;
        const char* Volume;
        const char* Fingering;
        const char* Result;
    } Cases[] = {
        {"0", "H", "100", "", "G, 3, 2, 0, 0|H|100|, 0, 3, Q"},
        {"0", "Q", "100", "", "G, 3, 2, 0, 0, 0, 3, Q"}, {"0", "", "100", "", "G, 3, 2, 0, 0, 0, 3, Q"},
        {"0", "q", "100", "", "G, 3, 2, 0, 0|q|100|, 0, 3, Q"},
        {"0", "Q", "90", "", "G, 3, 2, 0, 0|Q|90|, 0, 3, Q"},
        {"0", "Q", "100", "3", "G, 3, 2, 0, 0|Q|100|3, 0, 3, Q"},
        {"-1", "Q", "100", "", "G, 3, 2, 0, x, 0, 3, Q"},
        {"7", "Q", "", "", "G, 3, 2, 0, 7, 0, 3, Q"}, // an empty volume is the page's
    };
    for (const auto& C : Cases) {
        // Loaded anew for each case, since ChangeColumn rewrites the state and the next case would
        // start from the changed line.
        TSeveralDurations State = LoadSeveralDurations(Line, Guitar, 120);
        EXPECT_EQ(ChangeColumn(State, 3, {C.Note, C.Duration, C.Volume, C.Fingering}, Guitar, 120), "");
        EXPECT_EQ(State.LineText, C.Result) << C.Duration << ' ' << C.Volume;
    }
}

TEST(SeveralDurations, PianoLinesKeepTenCells)
{
    const TTabStorage Piano = PageOf("PIANO");
    TSeveralDurations State = LoadSeveralDurations("Am , 57, 60, 64, x, x, x, x, x, x, x, Q", Piano, 120);
    ASSERT_TRUE(State.Loaded);
    EXPECT_EQ(State.ShownColumns, 10);
    EXPECT_EQ(State.Columns[9].Volume, "100");
    ChangeColumn(State, 1, With(State.Columns[1], "E", "80"), Piano, 120);
    EXPECT_EQ(State.LineText, "Am , 57, 60|E|80|, 64, x, x, x, x, x, x, x, Q");
    // The second change must keep the E and 80 of column 1, because the line is rebuilt from all
    // ten columns. The empty volume of key 72 is the page's, so its cell stays plain.
    ChangeColumn(State, 9, {"72", "Q", "", ""}, Piano, 120);
    EXPECT_EQ(State.LineText, "Am , 57, 60|E|80|, 64, x, x, x, x, x, x, 72, Q");
}

TEST(SeveralDurations, CommaOrBarInADurationIsRefused)
{
    const TTabStorage Mandolin = PageOf("MANDOLIN");
    // A comma separates cells and a bar the values within one, so either would break the line when
    // it is written.
    for (const char* Typed : {"Q,E", "Q|E", "|", ","}) {
        TSeveralDurations State = LoadSeveralDurations("G, 0, 2, 3, x, Q", Mandolin, 120);
        EXPECT_NE(ChangeColumn(State, 1, With(State.Columns[1], Typed), Mandolin, 120), "") << Typed;
        EXPECT_EQ(State.LineText, "G, 0, 2, 3, x, Q") << Typed;
        // The refused text stays in its column although LineText is unchanged, so this check still
        // finds it when the dialog is to be accepted.
        EXPECT_NE(CheckSeveralDurations(State), "") << Typed;
        // Typed into a string that is not played, it does not hold OK back.
        State.Columns[1].Note = "-1";
        EXPECT_EQ(CheckSeveralDurations(State), "") << Typed;
    }
    EXPECT_EQ(CheckTypedDuration("Q-E"), "");
    EXPECT_EQ(CheckTypedDuration(".Q"), "");
}

TEST(SeveralDurations, PageVolumeZeroStillWritesAValidLine)
{
    // A per-note volume must be at least 1, so the page's 0 cannot be written into a cell with
    // bars. It is raised to 1, and the parser then accepts the line.
    const TTabStorage Mandolin = PageOf("MANDOLIN", 0);
    TSeveralDurations State = LoadSeveralDurations("G, 0, 2, 3, x, Q", Mandolin, 120);
    ASSERT_TRUE(State.Loaded);
    EXPECT_EQ(State.Columns[0].Volume, ""); // the page's volume, which the list does not hold
    ChangeColumn(State, 0, With(State.Columns[0], "H"), Mandolin, 120);
    EXPECT_EQ(State.LineText, "G, 0|H|1|, 2, 3, x, Q");
    TChordDat Dat;
    EXPECT_EQ(ParseChordLine(State.LineText, Mandolin, ModeMs, Dat), "");
    // With the line's duration and an empty volume nothing differs any more, so the cell loses its
    // bars and the written 1 disappears.
    ChangeColumn(State, 0, With(State.Columns[0], "Q", ""), Mandolin, 120);
    EXPECT_EQ(State.LineText, "G, 0, 2, 3, x, Q");
}

TEST(SeveralDurations, WhichLinesOpenTheDialog)
{
    const TTabStorage Mandolin = PageOf("MANDOLIN");
    const TTabStorage Piano = PageOf("PIANO");
    // A blank or star line has nothing to edit and is passed over, while a chord line that does
    // not fit the page is refused. The same text can go either way: twelve cells open on a piano
    // page and are refused on a mandolin page.
    const struct {
        const TTabStorage* Page;
        const char* Line;
        TSeveralDurationsStart Start;
    } Cases[] = {
        {&Mandolin, "G, 0, 2, 3, x, Q", TSeveralDurationsStart::Show},
        {&Mandolin, "  ", TSeveralDurationsStart::Nothing},
        {&Mandolin, "*TEMPO 90", TSeveralDurationsStart::Nothing},
        {&Mandolin, "G, 0, 2, Q", TSeveralDurationsStart::Refuse},
        {&Mandolin, "C, 60, 64, 67, x, x, x, x, x, x, x, Q", TSeveralDurationsStart::Refuse},
        {&Piano, "C, 60, 64, 67, x, x, x, x, x, x, x, Q", TSeveralDurationsStart::Show},
        {&Piano, "G, 0, 2, 3, x, Q", TSeveralDurationsStart::Refuse},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(SeveralDurationsStart(C.Line, *C.Page, 120), C.Start) << C.Line;
    // Loaded is false in both cases, so the difference between passing over and refusing comes
    // from SeveralDurationsStart alone.
    EXPECT_FALSE(LoadSeveralDurations("*TEMPO 90", Mandolin, 120).Loaded);
    EXPECT_FALSE(LoadSeveralDurations("G, 0, 2, Q", Mandolin, 120).Loaded);
}

TEST(SeveralDurations, ItemsAreSelectedCaseBlind)
{
    EXPECT_EQ(DurationItems().size(), 21u);
    EXPECT_EQ(VolumeItems().front(), "1");
    EXPECT_EQ(VolumeItems().back(), "127");
    EXPECT_EQ(NoteItems(false).size(), 26u);
    EXPECT_EQ(NoteItems(true).back(), "107");
    // A match returns the list's own spelling. Q-E is a valid duration but no list item, so the
    // fallback text comes back and a caller can keep what was typed.
    EXPECT_EQ(SelectItem(DurationItems(), ".q", "keep"), ".Q");
    EXPECT_EQ(SelectItem(DurationItems(), "Q-E", "keep"), "keep");
    EXPECT_EQ(SelectItem(FingeringItems(true), "r2", ""), "R2");
}
