/*
 * Calls the main window's logic functions directly, with plain values and no window, and compares
 * what they return or change. Most take their input as arguments and give back a text, a number or
 * a yes/no, so those checks stand alone. The recent files list and the duration controls are
 * changed in place, so there the order of the calls matters and later expectations build on
 * earlier ones. The song notice is the one test that needs real files, which it makes in a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "main/MainLogic.h"

namespace {

// A code is a button number, plus 100 for dotted or 1000 for triplet: 103 is button 3 dotted, 1004
// is button 4 as a triplet.
TEST(MainLogic, DurationCodes)
{
    struct Case {
        int32_t code;
        int button;
        bool dotted, triplet;
        const char* token;
    } cases[] = {{3, 3, false, false, " Q"}, {103, 3, true, false, ".Q"}, {1004, 4, false, true, "/E"},
        {5, 5, false, false, " S"}, {0, 2, false, false, " H"}}; // no button for 0: the last ones stay
    for (const Case& c : cases) {
        TDurationControls d;
        // The controls start on button 2 with " H", so that code 0 can be seen to leave them
        // alone.
        d.Button = 2;
        d.Token = " H";
        SelectDurationControls(c.code, d);
        EXPECT_EQ(d.Button, c.button) << c.code;
        EXPECT_EQ(d.Dotted, c.dotted) << c.code;
        EXPECT_EQ(d.Triplet, c.triplet) << c.code;
        EXPECT_EQ(d.Token, c.token) << c.code;
        // Code 0 changes nothing, so the controls still describe button 2 and cannot lead back to
        // 0.
        if (c.code != 0) {
            EXPECT_EQ(DurationCodeFromControls(d), c.code);
        }
    }
    // With both flags set only the 100 is added, giving 103 and not 1103.
    TDurationControls both{3, true, true, " Q"};
    EXPECT_EQ(DurationCodeFromControls(both), 103) << "dotted wins";
}

TEST(MainLogic, CommandLineNamesOneFile)
{
    // The first argument is the program's own name and is skipped. The rest are joined with one
    // blank, which puts a path that was split at its blank together again.
    EXPECT_EQ(CommandLineFileName({"vorlane", "a", "b.vxl"}), "a b.vxl");
    EXPECT_EQ(CommandLineFileName({"vorlane"}), "");
    EXPECT_EQ(CommandLineFileName({"vorlane", " song.vxl ", ""}), "song.vxl");
    // At most twenty words after the program name are joined, so of the 22 given here 21 and 22
    // are dropped.
    QStringList many{"vorlane"};
    for (int i = 1; i <= 22; ++i)
        many << QString::number(i);
    EXPECT_TRUE(CommandLineFileName(many).endsWith(" 20"));
}

TEST(MainLogic, CommandLineSongNotice)
{
    QTemporaryDir Dir;
    const QString Song = Dir.filePath(QStringLiteral("tune.vxl"));
    // The unnamed QFile closes at the end of the statement and leaves an empty file behind, which
    // is enough to count as a song file here.
    QFile(Song).open(QIODevice::WriteOnly);
    QDir(Dir.path()).mkdir(QStringLiteral("folder.vxl"));
    const QString Folder = Dir.filePath(QStringLiteral("folder.vxl"));
    const QString Missing = Dir.filePath(QStringLiteral("missing.vxl"));
    EXPECT_EQ(CommandLineSongNotice(QString()), QString());
    EXPECT_EQ(CommandLineSongNotice(Song), QString());
    EXPECT_EQ(CommandLineSongNotice(Folder),
        "\"" + Folder + "\" is a folder, not a song file; a new song is started.");
    EXPECT_EQ(CommandLineSongNotice(Missing),
        "The song file \"" + Missing + "\" was not found; a new song is started.");
    const QString Pipe = Dir.filePath(QStringLiteral("pipe.vxl"));
    // Opening a pipe that has no writer for plain reading would block, so the notice has to come
    // from the kind of file and not from trying to read it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
    for (const QString& Odd : {Pipe, QStringLiteral("/dev/zero")})
        EXPECT_EQ(CommandLineSongNotice(Odd),
            "\"" + Odd + "\" is a pipe or a device, not a song file; a new song is started.");
}

TEST(MainLogic, DroppedFileExtension)
{
    EXPECT_TRUE(IsSongFileForPage("/a/SONG.VXL", "vxl"));
    EXPECT_TRUE(IsSongFileForPage("/a/song.vxl", "vxl"));
    EXPECT_FALSE(IsSongFileForPage("/a/song.txt", "vxl"));
    // The dot has to be in the file name itself: one in a folder's name does not count, and
    // neither does a bare "vxl" without a dot.
    EXPECT_FALSE(IsSongFileForPage("/a.vxl/song", "vxl"));
    EXPECT_FALSE(IsSongFileForPage("/a/vxl", "vxl"));
}

TEST(MainLogic, DeviceCheck)
{
    // A device number is kept when it lies from 0 to the count less one; any other becomes -1.
    // With two devices 1 stays and 5 does not.
    EXPECT_EQ(CheckedMidiDevice(5, 2), -1);
    EXPECT_EQ(CheckedMidiDevice(1, 2), 1);
    EXPECT_EQ(CheckedMidiDevice(0, 0), -1);
    EXPECT_EQ(CheckedMidiDevice(-1, 0), -1);
    EXPECT_EQ(CheckedMidiDevice(-7, 3), -1);
}

TEST(MainLogic, StatusTexts)
{
    EXPECT_EQ(StatusLineText(0, 3), "Line:  1 of 4");
    EXPECT_EQ(StatusLineText(0, 0), "Line:  1 of 1");
    EXPECT_EQ(StatusBytesText(0), "Bytes: 0");
    for (QChar c : QStringLiteral(" ,-._|09AZaz"))
        EXPECT_TRUE(IsEditingCharacter(c)) << int(c.unicode());
    for (QChar c : QStringLiteral("*\t/#"))
        EXPECT_FALSE(IsEditingCharacter(c)) << int(c.unicode());
}

TEST(MainLogic, RecentFiles)
{
    std::array<QString, 6> r;
    // The list has six places with the newest first, so the seventh path pushes out the first one.
    for (int i = 1; i <= 7; ++i)
        AddRecentFile(r, QStringLiteral("/s/%1.vxl").arg(i));
    EXPECT_EQ(r[0], "/s/7.vxl");
    EXPECT_EQ(r[5], "/s/2.vxl");
    AddRecentFile(r, QStringLiteral("/s/5.vxl")); // the third entry changes places with the first
    EXPECT_EQ(r[0], "/s/5.vxl");
    EXPECT_EQ(r[1], "/s/6.vxl");
    EXPECT_EQ(r[2], "/s/7.vxl");
    AddRecentFile(r, QStringLiteral("/S/6.VXL")); // another file on this system: a new entry
    // The list was 5, 6, 7, 4, 3, 2. The new path moves them all down one place and 2 falls off
    // the end.
    EXPECT_EQ(r[0], "/S/6.VXL");
    EXPECT_EQ(r[1], "/s/5.vxl");
    EXPECT_EQ(r[5], "/s/3.vxl");
    // A path that is not in the list changes nothing.
    PromoteRecentFile(r, QStringLiteral("/not/there.vxl"));
    EXPECT_EQ(r[0], "/S/6.VXL");
    // A path holding "&" is a path like any other.
    AddRecentFile(r, QStringLiteral("/s/a&b.vxl"));
    AddRecentFile(r, QStringLiteral("/s/c.vxl"));
    PromoteRecentFile(r, QStringLiteral("/s/a&b.vxl"));
    EXPECT_EQ(r[0], "/s/a&b.vxl");
    EXPECT_EQ(r[1], "/s/c.vxl");
    // The menu hands in the entry itself.
    PromoteRecentFile(r, r[2]);
    // The argument is an element of the very list being reordered, so its path must survive the
    // exchange of the two places.
    EXPECT_EQ(r[0], "/S/6.VXL");
    EXPECT_EQ(r[2], "/s/a&b.vxl");
    EXPECT_EQ(StripAccelerators("/a&b/&c.vxl"), "/ab/c.vxl");
}

TEST(MainLogic, TuningDisplay)
{
    TTabStorage mandolin = NewInstrumentPage("MANDOLIN");
    // One blank is added for each string short of six: four letters with their gaps take 7
    // characters and get two blanks, making 9.
    EXPECT_EQ(GetTuningDisplayText(mandolin), "G D A E  ");
    TTabStorage guitar = NewInstrumentPage("GUITAR");
    EXPECT_EQ(GetTuningDisplayText(guitar), "E A D G B E");
    TTabStorage banjo = NewInstrumentPage("BANJO");
    // Five letters with their gaps take 9 characters, and one blank makes 10.
    EXPECT_EQ(GetTuningDisplayText(banjo).size(), 10);
    EXPECT_TRUE(GetTuningDisplayText(banjo).endsWith(u' '));
    TTabStorage piano = NewInstrumentPage("PIANO");
    EXPECT_EQ(GetTuningDisplayText(piano), "");
    mandolin.Tuning = "xx";
    EXPECT_EQ(GetTuningDisplayText(mandolin), "E A D G  ") << "unreadable values count as standard";
}

TEST(MainLogic, Caption)
{
    EXPECT_EQ(MainCaption("Vorlane Mandolin", "/home/u/Documents/Untitled.vxl"),
        "Vorlane Mandolin  -  Untitled.vxl");
}

} // namespace
