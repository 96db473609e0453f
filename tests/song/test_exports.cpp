/*
 * Checks what three saves leave on disk: the song's text lines, the MIDI export and the text
 * export of editor lines. The fixture gives each test a folder and a set of pages with known
 * volume and balance; tests put tab lines into page slot 0, save, then read the bytes back. The
 * MIDI path builds the song first, so its result tells a failed build from a failed write. The
 * name test touches no files, since it only turns one path into another.
 */
#include "song/Exports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "midi/MidiData.h"
#include "song/SongFile.h"

namespace {

// Binary mode keeps carriage returns and zero bytes as they are in the file. A file that can't be
// opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ExportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        Dir = std::filesystem::path(::testing::TempDir()) / ("vorlane_exports_" + std::to_string(::getpid()));
        std::filesystem::create_directories(Dir);
        ASSERT_TRUE(SetUpInstrumentTabs(Pages).empty());
        Pages.Current().Volume = 100;
        Pages.Current().Balance = 64;
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    std::filesystem::path Dir;
    TTabPages Pages;
    TMidiData Song;
};

} // namespace

// Proposed names come from the song's path: only an extension in its last part is cut, and the
// text name gets an underscore and the page name. MidiExportFileName replaces the extension it is
// given, so take1.txt and take1.MID both become take1.mid.
TEST(ExportNames, ProposedAndWrittenNames)
{
    struct Case {
        const char* Song;
        const char* Midi;
        const char* Text;
    } cases[] = {
        {"/home/u/tune.vxl", "/home/u/tune.mid", "/home/u/tune_Mandolin.txt"},
        {"/home/u/Documents/Untitled.vxl", "/home/u/Documents/Untitled.mid",
            "/home/u/Documents/Untitled_Mandolin.txt"},
        // No extension: the name stays whole.
        {"/home/u/song", "/home/u/song.mid", "/home/u/song_Mandolin.txt"},
        // A dot in a folder is no extension.
        {"/home/u.v/song", "/home/u.v/song.mid", "/home/u.v/song_Mandolin.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProposedMidiFileName(c.Song), c.Midi) << c.Song;
        EXPECT_EQ(ProposedTextFileName(c.Song, "Mandolin"), c.Text) << c.Song;
    }
    EXPECT_EQ(MidiExportFileName("/tmp/take1.txt"), "/tmp/take1.mid");
    EXPECT_EQ(MidiExportFileName("/tmp/take1"), "/tmp/take1.mid");
    EXPECT_EQ(MidiExportFileName("/tmp/take1.MID"), "/tmp/take1.mid");
}

TEST_F(ExportsTest, WritesTheBuiltSong)
{
    Pages.FTabLines[0] = {"G, 0, 2, 3, x, Q", "C, x, 0, 2, 3, Q"};
    const auto path = Dir / "two.mid";
    int released = 0;
    const TMidiExportResult r = ExportMidiFile(Song, Pages, {}, path.string(), [&] { ++released; });
    ASSERT_TRUE(r.Written) << r.Error << r.Build.Message;
    EXPECT_EQ(released, 1);
    EXPECT_EQ(Song.FileName(), path.string());
    const std::vector<uint8_t> bytes = Song.SaveToBytes();
    EXPECT_EQ(ReadFile(path), std::string(bytes.begin(), bytes.end()));
    // The length 14 is given because the literal holds zero bytes and would otherwise end after
    // MThd. The bytes are the standard MIDI header: a length of 6, format 1, 2 tracks and 0x00C0,
    // or 192, ticks per quarter note.
    EXPECT_EQ(ReadFile(path).substr(0, 14), std::string("MThd\0\0\0\6\0\1\0\2\0\xC0", 14));
}

// Three failures that the result tells apart: an unreadable line gives BadLine, an empty page
// gives NoPlayablePage, and an absent folder lets the build succeed but fills Error. The first two
// must not create the file.
TEST_F(ExportsTest, FailedBuildOrWriteLeavesNoFile)
{
    Pages.FTabLines[0] = {
        "G, 0, 2, 3, x, Q", "C, x, 0, 2, 3, Q", "x, x, x, x", "G, 0, 2, 3, x, Q", "bad, line, Q"};
    const auto path = Dir / "bad.mid";
    TMidiExportResult r = ExportMidiFile(Song, Pages, {}, path.string());
    EXPECT_FALSE(r.Written);
    EXPECT_EQ(r.Build.Status, TBuildStatus::BadLine);
    EXPECT_FALSE(std::filesystem::exists(path));

    Pages.FTabLines[0].clear();
    r = ExportMidiFile(Song, Pages, {}, path.string());
    EXPECT_FALSE(r.Written);
    EXPECT_EQ(r.Build.Status, TBuildStatus::NoPlayablePage);
    EXPECT_FALSE(std::filesystem::exists(path));

    Pages.FTabLines[0] = {"G, 0, 2, 3, x, Q"};
    r = ExportMidiFile(Song, Pages, {}, (Dir / "missing" / "x.mid").string());
    EXPECT_FALSE(r.Written);
    EXPECT_TRUE(r.Build.Ok());
    EXPECT_FALSE(r.Error.empty());
}

TEST_F(ExportsTest, EditorLinesAsTheyStand)
{
    const std::vector<std::string> lines = {"*TEMPO 90", "G, 0, 2, 3, x, Q", "", "*** Bar 2 ***"};
    const auto path = Dir / "tune_Mandolin.txt";
    std::string error;
    ASSERT_TRUE(ExportEditorLines(path.string(), lines, &error)) << error;
    // Each line ends in carriage return and line feed, the last one too, and the blank line is
    // kept.
    EXPECT_EQ(ReadFile(path), "*TEMPO 90\r\nG, 0, 2, 3, x, Q\r\n\r\n*** Bar 2 ***\r\n");
    EXPECT_FALSE(ExportEditorLines((Dir / "missing" / "x.txt").string(), lines, &error));
    EXPECT_FALSE(error.empty());
}

// The song file, the MIDI export and the text export all save through links to the file the
// user keeps, rather than replacing the link with a file of its own.
TEST_F(ExportsTest, SavesGoThroughLinks)
{
    Pages.FTabLines[0] = {"G, 0, 2, 3, x, Q"};
    const std::vector<std::string> lines = {"G, 0, 2, 3, x, Q"};
    struct Case {
        const char* why;
        std::function<bool(const std::string&)> save;
    } cases[] = {
        {"song file", [&](const std::string& p) { return WriteTextFileLines(p, lines); }},
        {"MIDI export", [&](const std::string& p) { return ExportMidiFile(Song, Pages, {}, p).Written; }},
        {"text export", [&](const std::string& p) { return ExportEditorLines(p, lines); }},
    };
    namespace fs = std::filesystem;
    for (const Case& c : cases) {
        // Starts each save from a new folder, so links and contents left by the one before can't
        // satisfy its checks.
        fs::remove_all(Dir);
        fs::create_directories(Dir / "kept");
        const fs::path kept = Dir / "kept" / "tune";
        std::ofstream(kept) << "old";
        fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        // The target is relative, so it is resolved from the folder that holds the link.
        fs::create_symlink("kept/tune", Dir / "soft");
        fs::create_hard_link(kept, Dir / "hard");
        for (const char* name : {"soft", "hard"}) {
            ASSERT_TRUE(c.save((Dir / name).string())) << c.why << ", " << name;
            EXPECT_TRUE(fs::is_symlink(Dir / "soft")) << c.why << ", " << name;
            // The names kept and hard must still share one file. A save that renamed a new file
            // over either name would drop this count to 1.
            EXPECT_EQ(fs::hard_link_count(kept), 2u) << c.why << ", " << name;
            EXPECT_NE(ReadFile(kept), "old") << c.why << ", " << name;
            EXPECT_EQ(ReadFile(Dir / "hard"), ReadFile(kept)) << c.why << ", " << name;
            EXPECT_EQ(fs::status(kept).permissions(),
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
                << c.why << ", " << name;
            // Opening the stream truncates the existing file in place, so links and permissions
            // survive and the next name starts from the old content again.
            std::ofstream(kept) << "old";
        }
    }
}

// A file the user made read-only is neither replaced nor written by any of the three saves,
// and each says why in the same words.
TEST_F(ExportsTest, ReadOnlyFilesAreRefusedByEverySave)
{
    Pages.FTabLines[0] = {"G, 0, 2, 3, x, Q"};
    const std::vector<std::string> lines = {"G, 0, 2, 3, x, Q"};
    struct Case {
        const char* why;
        const char* name;
        std::function<std::string(const std::string&)> save; // the error shown
    } cases[] = {
        {"song file", "tune.vxl",
            [&](const std::string& p) {
                std::string error;
                EXPECT_FALSE(WriteTextFileLines(p, lines, &error));
                return error;
            }},
        {"MIDI export", "tune.mid",
            [&](const std::string& p) {
                const TMidiExportResult r = ExportMidiFile(Song, Pages, {}, p);
                EXPECT_FALSE(r.Written);
                return r.Error;
            }},
        {"text export", "tune_Mandolin.txt",
            [&](const std::string& p) {
                std::string error;
                EXPECT_FALSE(ExportEditorLines(p, lines, &error));
                return error;
            }},
    };
    namespace fs = std::filesystem;
    for (const Case& c : cases) {
        const fs::path path = Dir / c.name;
        std::ofstream(path) << "old";
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        EXPECT_EQ(c.save(path.string()), path.string() + " is read-only") << c.why;
        EXPECT_EQ(ReadFile(path), "old") << c.why;
        EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read)
            << c.why;
    }
}
