/*
 * Tests the way of a song between its file and the program. ReadTextFileLines turns bytes into
 * UTF-8 lines, ReadSongHeader takes the tagged lines out of them and puts their values into the
 * page and the song settings, and WriteSongHeader and WriteTextFileLines go the other way. A
 * TLegacyLines filled while reading has to be handed to the writer if lines that weren't UTF-8 are
 * to get their old bytes back. The file tests share a fixture with a folder of its own for each
 * test, and the rest work in memory on defaults set by ResetSongValues.
 */
#include "song/SongFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class SongFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name keeps the folders of different tests in one run apart.
        dir = fs::temp_directory_path() /
            ("vorlane-songfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left its folder behind. It has to go, because two
        // tests count the entries in it.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    void WriteBytes(const std::string& name, const std::string& bytes) const
    {
        // Binary mode keeps the line breaks exactly as given. The stream is a temporary, so it is
        // flushed and closed at the end of this statement and the file can be read right after.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // A missing file and an empty one both give an empty string.
    std::string ReadBytes(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

// Gives the starting point the header tests count on: program 25 and tuning 242445434139. The
// settings are reset along with the page and then dropped, so a test makes its own.
TTabStorage NewMandolinPage()
{
    TTabStorage page = NewInstrumentPage("MANDOLIN");
    TSongSettings song;
    ResetSongValues(std::span(&page, 1), song);
    return page;
}

TEST_F(SongFileTest, ReadsLineBreaksAndEncodings)
{
    // CRLF counts as one break, a lone CR or LF as one each. So in d, CR, CR, LF, e the first CR
    // ends d and the CRLF ends an empty line. The bytes C0 AF are no valid UTF-8 and are read as
    // two Windows-1252 characters. Some literals are split after \xBF because a following a or b
    // would be taken as part of the hex number.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"lf", "a\nb\n", {"a", "b"}},
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"no final break", "a\r\nb", {"a", "b"}},
        {"empty lines kept", "a\n\nb\n\n", {"a", "", "b", ""}},
        {"empty file", "", {}},
        {"byte order mark dropped",
            "\xEF\xBB\xBF"
            "G, 0, 2, 3, x, Q\r\n",
            {"G, 0, 2, 3, x, Q"}},
        {"utf-8 kept", "Caf\xC3\xA9\n", {"Caf\xC3\xA9"}},
        {"windows-1252 converted", "\x93Hi\x94 caf\xE9\r\n", {"\xE2\x80\x9CHi\xE2\x80\x9D caf\xC3\xA9"}},
        {"overlong form is not utf-8", "\xC0\xAF\n", {"\xC3\x80\xC2\xAF"}},
        {"lone cr", "*ZTEMPOZ: 90\rG, 0, 2, 3, x, Q\r", {"*ZTEMPOZ: 90", "G, 0, 2, 3, x, Q"}},
        {"lone cr, no final break", "a\rb", {"a", "b"}},
        {"every break in one file", "a\r\nb\rc\nd\r\r\ne\n\rf", {"a", "b", "c", "d", "", "e", "", "f"}},
        {"empty lines between lone crs", "a\r\r\rb\r", {"a", "", "", "b"}},
        {"each line decoded on its own", "Caf\xC3\xA9\r\ncaf\xE9\r\n\xE2\x82\xAC\n",
            {"Caf\xC3\xA9", "caf\xC3\xA9", "\xE2\x82\xAC"}},
        {"byte order mark only at the start",
            "\xEF\xBB\xBF"
            "a\r\n\xEF\xBB\xBF"
            "b\r\n",
            {"a",
                "\xEF\xBB\xBF"
                "b"}},
    };
    for (const Case& c : cases) {
        WriteBytes("f.vxl", c.bytes);
        // The old entry must be replaced, not added to; for the empty file the result is an empty
        // list.
        std::vector<std::string> lines{"left over"};
        ASSERT_TRUE(ReadTextFileLines(Path("f.vxl"), lines)) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

// An unedited song must go back to its file as it came: a line that was not UTF-8 keeps its
// bytes, every other line its text, whatever breaks the file used.
TEST_F(SongFileTest, LinesReadAreWrittenBackAsTheyCame)
{
    // The breaks all become CRLF, whatever they were. A file's first U+FEFF is dropped as a byte
    // order mark, so a first line that itself starts with one needs another written in front, or
    // the next read would lose it.
    struct Case {
        const char* name;
        std::string bytes;
        std::string written;
    } cases[] = {
        {"windows-1252 line among utf-8 lines", "Caf\xC3\xA9\ncaf\xE9 \x93x\x94\n",
            "Caf\xC3\xA9\r\ncaf\xE9 \x93x\x94\r\n"},
        {"lone crs and lfs", "a\rb\nc\r\n", "a\r\nb\r\nc\r\n"},
        // The same text as a UTF-8 line and as an old one: both are written as UTF-8.
        {"one text in both encodings", "caf\xE9\ncaf\xC3\xA9\n", "caf\xC3\xA9\r\ncaf\xC3\xA9\r\n"},
        {"first line starting with U+FEFF", "\xEF\xBB\xBF\xEF\xBB\xBFx\n", "\xEF\xBB\xBF\xEF\xBB\xBFx\r\n"},
    };
    for (const Case& c : cases) {
        WriteBytes("f.vxl", c.bytes);
        std::vector<std::string> lines;
        TLegacyLines legacy;
        // The same legacy object goes from the read to the write; it carries which texts came from
        // old bytes.
        ASSERT_TRUE(ReadTextFileLines(Path("f.vxl"), lines, nullptr, &legacy)) << c.name;
        ASSERT_TRUE(WriteTextFileLines(Path("g.vxl"), lines, nullptr, &legacy)) << c.name;
        EXPECT_EQ(ReadBytes("g.vxl"), c.written) << c.name;
        std::vector<std::string> again;
        ASSERT_TRUE(ReadTextFileLines(Path("g.vxl"), again)) << c.name;
        // Whether a line went out in old bytes or as UTF-8, reading it again must give the same
        // text.
        EXPECT_EQ(again, lines) << c.name;
    }
}

TEST_F(SongFileTest, AnEditedOldLineIsWrittenAsUtf8)
{
    TLegacyLines legacy;
    std::vector<std::string> lines;
    DecodeTextFileLines("caf\xE9\n", lines, &legacy);
    // The added line differs from the one that was read, so no old bytes are known for it and it
    // goes out as UTF-8. The untouched line keeps its single byte E9.
    lines.push_back(lines[0] + "!");
    EXPECT_EQ(EncodeTextFileLines(lines, &legacy), "caf\xE9\r\ncaf\xC3\xA9!\r\n");
    // Without the legacy lines everything is written as UTF-8.
    EXPECT_EQ(EncodeTextFileLines(lines), "caf\xC3\xA9\r\ncaf\xC3\xA9!\r\n");
}

// Nothing but a regular file is read: a pipe with no writer or an endless device would hold
// the window for good.
TEST_F(SongFileTest, PipesAndDevicesAreRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo(Path("pipe.vxl").c_str(), 0600), 0);
    for (const std::string& path : {Path("pipe.vxl"), std::string("/dev/zero"), std::string("/dev/null")}) {
        // A refused read must leave the caller's lines alone. /dev/null is in the list because it
        // would otherwise pass for an empty file.
        std::vector<std::string> lines{"kept"};
        std::string error;
        EXPECT_FALSE(ReadTextFileLines(path, lines, &error)) << path;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << path;
        EXPECT_EQ(lines, std::vector<std::string>{"kept"}) << path;
    }
}

TEST_F(SongFileTest, ReadingAMissingFileFails)
{
    std::vector<std::string> lines;
    std::string error;
    // The message names the file. The next call leaves the error argument out, which is allowed.
    EXPECT_FALSE(ReadTextFileLines(Path("missing.vxl"), lines, &error));
    EXPECT_NE(error.find("missing.vxl"), std::string::npos);
    EXPECT_FALSE(ReadTextFileLines(dir.string(), lines)) << "a folder is no text file";
}

TEST_F(SongFileTest, WritesCrlfAndReplacesTheOldFile)
{
    WriteBytes("s.vxl", "old\n");
    const std::vector<std::string> lines{"*ZTEMPOZ: 120", "", "G, 0, 2, 3, x, Q"};
    ASSERT_TRUE(WriteTextFileLines(Path("s.vxl"), lines));
    // Each line gets its CRLF, the last one and the empty one included, and nothing of the old
    // content stays.
    EXPECT_EQ(ReadBytes("s.vxl"), "*ZTEMPOZ: 120\r\n\r\nG, 0, 2, 3, x, Q\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST_F(SongFileTest, AFailedWriteLeavesTheTargetAndNoTemporaryFile)
{
    // A folder in the target's place can't be replaced by a file.
    fs::create_directories(dir / "s.vxl" / "inside");
    std::string error;
    EXPECT_FALSE(WriteTextFileLines(Path("s.vxl"), std::vector<std::string>{"x"}, &error));
    EXPECT_FALSE(error.empty());
    // The folder and what is in it must survive the failed write. The count below looks at the top
    // level only, so s.vxl itself is the one entry.
    EXPECT_TRUE(fs::is_directory(dir / "s.vxl" / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // Missing folders aren't created for the caller; the write just fails.
    EXPECT_FALSE(WriteTextFileLines(Path("no/such/folder/s.vxl"), std::vector<std::string>{"x"}));
}

// Six tag lines go in front of the one tab line, which makes seven. The time signature 0404 is
// split over two of them, lower part first.
TEST(SongHeader, NewMandolinSongWritesSevenLines)
{
    const TTabStorage page = NewMandolinPage();
    const TSongSettings song;
    const std::vector<std::string> saved = WriteSongHeader({"G, 0, 2, 3, x, Q"}, page, song);
    const std::vector<std::string> expected{"*ZSIGLOWERZ: 4", "*ZSIGUPPERZ: 4", "*ZTEMPOZ: 120",
        "*ZPATCHNAMEZ: Acoustic Guitar (steel)", "*ZPATCHZ: 25", "*ZTUNINGZ: 242445434139",
        "G, 0, 2, 3, x, Q"};
    EXPECT_EQ(saved, expected);

    // Reading gives back the one line and the values; saving again adds nothing.
    std::vector<std::string> lines = saved;
    TTabStorage reread = NewMandolinPage();
    // Spoil the values first, so that the right ones can only have come from the lines.
    reread.Patch = 0;
    reread.PatchName.clear();
    reread.Tuning.clear();
    TSongSettings song2;
    song2.Tempo = 77;
    song2.TimeSignature = "0308";
    // The lines are changed in place: those with a tag are taken out and the tab line stays.
    ReadSongHeader(lines, reread, song2);
    EXPECT_EQ(lines, std::vector<std::string>{"G, 0, 2, 3, x, Q"});
    EXPECT_EQ(reread.Tuning, "242445434139");
    EXPECT_EQ(reread.Patch, 25);
    EXPECT_EQ(reread.PatchName, "Acoustic Guitar (steel)");
    EXPECT_EQ(song2.Tempo, 120);
    EXPECT_EQ(song2.TimeSignature, "0404");
    // The lines passed in still hold their six tags. They are replaced where they stand, so a
    // second save doesn't double them.
    EXPECT_EQ(WriteSongHeader(saved, reread, song2), saved);
}

TEST(SongHeader, ValuesAndTheirDefaults)
{
    // The signature is two digits for the upper part and two for the lower, so 3/8 is 0308. A part
    // that is no number becomes 4 by itself, but a number out of range, such as 65 over 8, turns
    // the whole signature into 0404. A tempo of 0 becomes 120, while 9000 is cut to 500. For the
    // program, text gives 24 and a number out of range gives the page's default 25.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int tempo;
        std::string sig;
        int patch;
        std::string tuning;
        std::vector<std::string> left;
    } cases[] = {
        {"tempo not a number", {"*ZTEMPOZ: fast"}, 120, "0404", 25, "242445434139", {}},
        {"tempo 2 is kept", {"*ZTEMPOZ: 2"}, 2, "0404", 25, "242445434139", {}},
        {"no numerator tag", {"*ZSIGLOWERZ: 8"}, 120, "0408", 25, "242445434139", {}},
        {"three eight", {"*ZSIGUPPERZ: 3", "*ZSIGLOWERZ: 8", "x"}, 120, "0308", 25, "242445434139", {"x"}},
        {"same tag twice, later wins", {"*ZTEMPOZ: 90", "*ZTEMPOZ: 95", "a"}, 95, "0404", 25, "242445434139",
            {"a"}},
        // The value starts at the line's first blank, which here comes before the tag.
        {"tag anywhere in the line", {"a", "song *ZTEMPOZ: 100"}, 120, "0404", 25, "242445434139", {"a"}},
        {"patch not a number", {"*ZPATCHZ: piano"}, 120, "0404", 24, "242445434139", {}},
        {"patch 40", {"*ZPATCHZ: 40"}, 120, "0404", 40, "242445434139", {}},
        {"tuning", {"*ZTUNINGZ: 242445434238"}, 120, "0404", 25, "242445434238", {}},
        // Values nothing downstream could use are replaced on reading.
        {"tempo 0", {"*ZTEMPOZ: 0"}, 120, "0404", 25, "242445434139", {}},
        {"tempo 9000", {"*ZTEMPOZ: 9000"}, 500, "0404", 25, "242445434139", {}},
        {"numerator 0", {"*ZSIGUPPERZ: 0"}, 120, "0404", 25, "242445434139", {}},
        {"numerator 100", {"*ZSIGUPPERZ: 100"}, 120, "0404", 25, "242445434139", {}},
        {"denominator 6", {"*ZSIGLOWERZ: 6"}, 120, "0404", 25, "242445434139", {}},
        {"numerator 65 keeps no denominator", {"*ZSIGUPPERZ: 65", "*ZSIGLOWERZ: 8"}, 120, "0404", 25,
            "242445434139", {}},
        {"denominator 128", {"*ZSIGUPPERZ: 3", "*ZSIGLOWERZ: 128"}, 120, "0404", 25, "242445434139", {}},
        {"64/64", {"*ZSIGUPPERZ: 64", "*ZSIGLOWERZ: 64"}, 120, "6464", 25, "242445434139", {}},
        // A part that is not a number is 4; the other part stays.
        {"numerator not a number", {"*ZSIGUPPERZ: three", "*ZSIGLOWERZ: 8"}, 120, "0408", 25, "242445434139",
            {}},
        {"denominator not a number", {"*ZSIGUPPERZ: 3", "*ZSIGLOWERZ: x"}, 120, "0304", 25, "242445434139",
            {}},
        {"both not numbers", {"*ZSIGUPPERZ: a", "*ZSIGLOWERZ: b"}, 120, "0404", 25, "242445434139", {}},
        {"tuning of letters", {"*ZTUNINGZ: GDAE"}, 120, "0404", 25, "242445434139", {}},
        {"patch 300", {"*ZPATCHZ: 300"}, 120, "0404", 25, "242445434139", {}},
    };
    for (const Case& c : cases) {
        // A fresh page and fresh settings for each case, since a value without a tag stays as it
        // was and would carry over from the case before.
        TTabStorage page = NewMandolinPage();
        TSongSettings song;
        std::vector<std::string> lines = c.lines;
        ReadSongHeader(lines, page, song);
        EXPECT_EQ(song.Tempo, c.tempo) << c.name;
        EXPECT_EQ(song.TimeSignature, c.sig) << c.name;
        EXPECT_EQ(page.Patch, c.patch) << c.name;
        EXPECT_EQ(page.Tuning, c.tuning) << c.name;
        // A line with a tag is taken out even when its value was of no use.
        EXPECT_EQ(lines, c.left) << c.name;
    }
}

// The label shows the program name; a bad program number must not leave it naming another
// instrument than the one that sounds.
TEST(SongHeader, ABadProgramTakesTheDefaultProgramAndItsName)
{
    // The tags may come in either order, so a name read before the bad number has to be replaced
    // as well. A number in range, such as 19, keeps the name from the file.
    struct Case {
        std::vector<std::string> lines;
        int patch;
        std::string name;
    } cases[] = {
        {{"*ZPATCHZ: 300", "*ZPATCHNAMEZ: Church Organ"}, 25, "Acoustic Guitar (steel)"},
        {{"*ZPATCHNAMEZ: Church Organ", "*ZPATCHZ: -1"}, 25, "Acoustic Guitar (steel)"},
        {{"*ZPATCHZ: 19", "*ZPATCHNAMEZ: Church Organ"}, 19, "Church Organ"},
        {{"*ZPATCHZ: organ", "*ZPATCHNAMEZ: Church Organ"}, 24, "Acoustic Guitar (nylon) (24)"},
    };
    for (const Case& c : cases) {
        TTabStorage page = NewMandolinPage();
        // No case expects this name, so it shows up if reading leaves the old one in place.
        page.PatchName = "Sitar";
        TSongSettings song;
        std::vector<std::string> lines = c.lines;
        ReadSongHeader(lines, page, song);
        EXPECT_EQ(page.Patch, c.patch) << c.lines[0];
        EXPECT_EQ(page.PatchName, c.name) << c.lines[0];
    }
}

TEST(SongHeader, WritingReplacesEveryLineHoldingATag)
{
    TTabStorage page = NewMandolinPage();
    TSongSettings song;
    song.Tempo = 90;
    song.TimeSignature = "0608";
    // Both lines with the tempo tag become the full new line, and the x in front of the second is
    // lost. The five tags that aren't there yet are added at the top, while the tempo is not added
    // again.
    const std::vector<std::string> saved = WriteSongHeader({"*ZTEMPOZ: 1", "a", "x *ZTEMPOZ: 2"}, page, song);
    const std::vector<std::string> expected{"*ZSIGLOWERZ: 8", "*ZSIGUPPERZ: 6",
        "*ZPATCHNAMEZ: Acoustic Guitar (steel)", "*ZPATCHZ: 25", "*ZTUNINGZ: 242445434139", "*ZTEMPOZ: 90",
        "a", "*ZTEMPOZ: 90"};
    EXPECT_EQ(saved, expected);
}

TEST(SongDocument, ResetGivesEveryPageItsDefaults)
{
    TTabStorage page = NewInstrumentPage("MANDOLIN");
    // Move the fields away from their defaults first, so that the checks after the reset prove
    // that it wrote them.
    page.Volume = 3;
    page.Balance = 0;
    page.Patch = 77;
    page.PatchName = "x";
    page.Channel = 2;
    page.Tuning = "242424242424";
    page.Modified = page.Mute = page.Solo = true;
    page.Bank = page.Delay = page.MixerKey = 5;
    TSongSettings song;
    song.Tempo = 60;
    song.TimeSignature = "0308";
    song.SongKey = 3;
    // Page values and song settings are reset in the same call; the span here covers a single
    // page.
    ResetSongValues(std::span(&page, 1), song);
    EXPECT_EQ(page.Volume, 100);
    EXPECT_EQ(page.Balance, 64);
    EXPECT_EQ(page.Patch, 25);
    EXPECT_EQ(page.PatchName, "Acoustic Guitar (steel)");
    EXPECT_EQ(page.Channel, 13);
    EXPECT_EQ(page.Tuning, "242445434139");
    EXPECT_FALSE(page.Modified || page.Mute || page.Solo);
    EXPECT_EQ(page.Bank + page.Delay + page.MixerKey, 0);
    EXPECT_EQ(song.Tempo, 120);
    EXPECT_EQ(song.TimeSignature, "0404");
    EXPECT_EQ(song.SongKey, 0);
    EXPECT_EQ(page.ChordRoot, "C");
    EXPECT_EQ(page.ChordType, "Major");
}

TEST(SongDocument, ANewSongGivesEachKindItsDuration)
{
    struct Case {
        const char* word;
        int32_t code;
    } cases[] = {{"GUITAR", 4}, {"BASS", 2}, {"BANJO", 5}, {"MANDOLIN", 5}, {"TENOR", 5}, {"UKE", 5},
        {"PIANO", 3}, {"DRUMS", 77}};
    for (const Case& c : cases) {
        TTabStorage page = NewInstrumentPage(c.word);
        // 77 is not the code of any kind with a duration of its own. Drums are expected to keep
        // it, which shows that the reset leaves their code alone.
        page.DurationCode = 77;
        page.Bookmarks[3] = 12;
        page.SavedCaretLine = page.SavedTopLine = page.SavedSelFirst = page.SavedSelLast = 9;
        ResetPageForNewSong(page);
        EXPECT_EQ(page.DurationCode, c.code) << c.word;
        // For a bookmark and for the saved caret and top lines, -1 stands for none, since 0 could
        // be a line. The saved selection goes back to 0.
        EXPECT_EQ(page.Bookmarks[3], -1) << c.word;
        EXPECT_EQ(page.SavedCaretLine, -1) << c.word;
        EXPECT_EQ(page.SavedTopLine, -1) << c.word;
        EXPECT_EQ(page.SavedSelFirst + page.SavedSelLast, 0) << c.word;
    }
}

TEST(SongFileNames, Paths)
{
    EXPECT_EQ(UntitledSongFileName("/home/u/Documents", "vxl"), "/home/u/Documents/Untitled.vxl");
    // A folder that already ends in a slash doesn't get a second one.
    EXPECT_EQ(UntitledSongFileName("/home/u/Documents/", "vxl"), "/home/u/Documents/Untitled.vxl");
    EXPECT_EQ(ChangeFileExt("/a/song.txt", "vxl"), "/a/song.vxl");
    // The dot in the folder name is not an extension, so one is added at the end instead of
    // cutting the path at /a.
    EXPECT_EQ(ChangeFileExt("/a.b/song", "vxl"), "/a.b/song.vxl");
    EXPECT_EQ(ChangeFileExt("/a/Untitled.vxl", "vxl"), "/a/Untitled.vxl");
    EXPECT_EQ(SongSaveFileName("/a/song.txt", "vxl"), "/a/song.vxl");
    // An extension that matches in any mix of case is kept as typed. Changing it to small letters
    // would save to another file where names are case-sensitive.
    EXPECT_EQ(SongSaveFileName("/a/SONG.VXL", "vxl"), "/a/SONG.VXL");
    EXPECT_EQ(SongSaveFileName("/a/song.Vxl", "vxl"), "/a/song.Vxl");
    EXPECT_EQ(SongSaveFileName("/a/song.vxl", "vxl"), "/a/song.vxl");
    EXPECT_EQ(SongSaveFileName("/a.VXL/song", "vxl"), "/a.VXL/song.vxl");
    EXPECT_EQ(ExtractFileName("/a/b/song.vxl"), "song.vxl");
    EXPECT_EQ(ExtractFileName("song.vxl"), "song.vxl");
    EXPECT_EQ(ExtractFileDir("/a/b/song.vxl"), "/a/b");
    // The result includes the dot, and is empty when the name itself has no dot.
    EXPECT_EQ(LowerFileExt("/a/SONG.VXL"), ".vxl");
    EXPECT_EQ(LowerFileExt("/a.b/song"), "");
    // Both parts are padded to two digits, so 3/4 gives 0304 and the text is four characters long
    // here.
    EXPECT_EQ(FormatTimeSignature(12, 8), "1208");
    EXPECT_EQ(FormatTimeSignature(3, 4), "0304");
}

} // namespace
