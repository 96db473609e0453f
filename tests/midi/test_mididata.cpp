/*
 * Checks how a song store is built, loaded, saved and closed, mostly by comparing exact bytes and
 * error texts. Small files are put together in memory from Header, EmptyTrack and Concat; others
 * come from the data folder or are written to a TempDir. A load replaces what the store held, and
 * a failed one must leave it closed and without tracks. Two tests lower a resource limit of the
 * whole process to force a failure, and they put it back before they assert, so that the test
 * framework does not run into it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "midi/MidiData.h"
#include "midi/RiffStream.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Holds the stored songs that the tests read, such as format0.mid and Song.RMI.
const fs::path DataDir = VORLANE_TEST_DATA;

// A file that cannot be opened gives an empty result and no error, so a comparison with expected
// bytes fails instead of throwing.
Bytes ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& p, const Bytes& b)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read as soon as the function returns. An existing file is overwritten.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A folder of its own for one test, deleted with its contents when the test ends, also when an
// ASSERT returns early. Tests count the entries in it to find leftover files.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp fills in the X's in place, hence a modifiable string and not the path itself.
        std::string t = (fs::temp_directory_path() / "vorlane-mididata-XXXXXX").string();
        Path = mkdtemp(t.data());
    }
    ~TempDir() { fs::remove_all(Path); }
    fs::path Path;
};

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Sixteen bytes: the chunk id, a length of 8, then a track name of no characters and End-of-Track,
// both at delta time 0.
const Bytes EmptyTrack{'M', 'T', 'r', 'k', 0, 0, 0, 8, 0x00, 0xFF, 0x03, 0x00, 0x00, 0xFF, 0x2F, 0x00};

// Builds a header of format 1 with 192 ticks per quarter (0x00C0). The length is written as given
// and not worked out from the extra bytes, so a test can make the two disagree.
Bytes Header(uint16_t tracks, uint32_t length = 6, const Bytes& extra = {})
{
    // Numbers are stored high byte first: 20000 tracks, 0x4E20, become 0x4E and 0x20.
    const uint8_t h[14] = {'M', 'T', 'h', 'd', uint8_t(length >> 24), uint8_t(length >> 16),
        uint8_t(length >> 8), uint8_t(length), 0x00, 0x01, uint8_t(tracks >> 8), uint8_t(tracks), 0x00, 0xC0};
    return Concat({Bytes(h, h + 14), extra});
}

TEST(MidiData, NewStoreAndPPQN)
{
    TMidiData d;
    EXPECT_EQ(d.GetPPQN(), 180);
    EXPECT_EQ(d.GetTrackCount(), 0);
    EXPECT_FALSE(d.Active());
    // Format 1, no tracks and 180 ticks (0x00B4); the chunk id and length are not part of it.
    EXPECT_THAT(d.Header(), ElementsAre(0x00, 0x01, 0x00, 0x00, 0x00, 0xB4));
    d.New();
    d.SetPPQN(192);
    EXPECT_TRUE(d.Active());
    EXPECT_EQ(d.PPQN(), 192);
    EXPECT_TRUE(d.Modified());
    d.Close();
    EXPECT_FALSE(d.Active());
    EXPECT_FALSE(d.Modified());
    EXPECT_EQ(d.GetPPQN(), 180);
    // Setting the resolution counts as a change even on a closed store.
    d.SetPPQN(192);
    EXPECT_TRUE(d.Modified());
}

TEST(MidiData, AddTrackRules)
{
    // In an empty song, asking for track 1 creates track 0 too and returns true. The other calls
    // append a single track and return false, whatever number they name: 5 after 0 gives two
    // tracks, not six.
    struct Case {
        std::vector<int> calls;
        std::vector<bool> results;
        int tracks;
    } cases[] = {
        {{1}, {true}, 2},
        {{1, 1}, {true, false}, 3},
        {{0}, {false}, 1},
        {{0, 5}, {false, false}, 2},
    };
    for (const Case& c : cases) {
        TMidiData d;
        d.New();
        for (size_t i = 0; i < c.calls.size(); ++i)
            EXPECT_EQ(d.AddTrack(c.calls[i]), c.results[i]);
        EXPECT_EQ(d.GetTrackCount(), c.tracks);
        EXPECT_EQ(d.HeaderTrackCount(), c.tracks);
        EXPECT_NE(d.GetTrack(c.tracks - 1), nullptr);
        // One past the last index gives null, while a negative index throws.
        EXPECT_EQ(d.GetTrack(c.tracks), nullptr);
        // A new track already holds two events, its empty name and End-of-Track.
        EXPECT_EQ(d.GetTrack(c.tracks - 1)->Count(), 2);
        EXPECT_THROW(d.GetTrack(-1), EMidiData);
        EXPECT_TRUE(d.Modified());
    }
}

TEST(MidiData, OneTrackSongIsThirtyBytes)
{
    TempDir dir;
    TMidiData d;
    d.New();
    d.SetPPQN(192);
    d.AddTrack(0);
    d.GetTrack(0)->InsertEvent(0, TMidiEventBytes{0x90, 1, 1, {}}); // the flag of a track clears too
    // The note went in at index 1, between the name and End-of-Track. Deleting it restores the
    // bytes of an empty track but leaves the track marked as modified, which saving must clear.
    d.GetTrack(0)->DeleteEvent(1);
    d.SetFileName((dir.Path / "one.mid").string());
    d.SaveToFile();
    EXPECT_EQ(ReadFile(dir.Path / "one.mid"), Concat({Header(1), EmptyTrack}));
    // 14 bytes of header and 16 of track.
    EXPECT_EQ(ReadFile(dir.Path / "one.mid").size(), 30u);
    EXPECT_FALSE(d.Modified());
    EXPECT_FALSE(d.GetTrack(0)->Modified());
    EXPECT_EQ(
        std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator()), 1); // no temporary left
}

TEST(MidiData, ExtraHeaderBytesAreKept)
{
    TMidiData d;
    // The length of 8 covers the usual 6 bytes and 2 more, which must survive loading and saving.
    d.LoadFromBytes(Concat({Header(1, 8, {0xAB, 0xCD}), EmptyTrack}));
    EXPECT_THAT(d.ExtraHeader(), ElementsAre(0xAB, 0xCD));
    EXPECT_EQ(d.GetTrackCount(), 1);
    EXPECT_EQ(d.SaveToBytes(), Concat({Header(1, 8, {0xAB, 0xCD}), EmptyTrack}));
    EXPECT_TRUE(d.Active());
    EXPECT_FALSE(d.Modified());
}

TEST(MidiData, BadFilesRaiseAndLeaveTheStoreClosed)
{
    Bytes notMidi = Concat({Header(1), EmptyTrack});
    notMidi[3] = 'D';
    Bytes badTrack = Concat({Header(1), EmptyTrack});
    // The header takes 14 bytes, so index 17 is the last letter of the track id and index 21 the
    // low byte of its length.
    badTrack[17] = 'X';
    badTrack[21] = 9; // a foreign chunk is only passed over when its length fits
    Bytes cutHeader = Header(1);
    // Keeps the id, the length and 3 of the 6 bytes that the length announces.
    cutHeader.resize(11);
    // A length of 0xFFFFFFF0 and a count of 65535 tracks claim far more than the file holds, and
    // both must end as plain read errors.
    struct Case {
        const char* why;
        Bytes file;
        const char* message;
    } cases[] = {
        {"empty", {}, "Stream read error"},
        {"wrong id", notMidi, "Invalid MIDI file ID"},
        {"header length 5", Concat({Header(1, 5), EmptyTrack}), "Invalid MIDI header size"},
        {"header past the end", Header(1, 0xFFFFFFF0), "Stream read error"},
        {"cut header", cutHeader, "Stream read error"},
        {"fewer tracks than the header says", Concat({Header(2), EmptyTrack}), "Stream read error"},
        {"many tracks, few bytes", Concat({Header(65535), EmptyTrack}), "Stream read error"},
        {"bad track id", badTrack, "Invalid track start ID"},
    };
    for (const Case& c : cases) {
        TMidiData d;
        // The store starts with a song in it, so the checks after the failure show that the old
        // content is gone and not just that nothing was added.
        d.New();
        d.AddTrack(1);
        const uint64_t revision = d.Revision();
        try {
            d.LoadFromBytes(c.file);
            ADD_FAILURE() << c.why << ": no exception";
        } catch (const EMidiError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.why;
        }
        EXPECT_EQ(d.GetTrackCount(), 0) << c.why;
        EXPECT_FALSE(d.Active()) << c.why;
        EXPECT_EQ(d.GetPPQN(), 180) << c.why;
        EXPECT_TRUE(d.ExtraHeader().empty()) << c.why;
        // A failed load still discards the old song, so anyone who watches the revision must see a
        // change.
        EXPECT_NE(d.Revision(), revision) << c.why;
    }
}

// The sanitizers' own memory counts as data, so the limit below would stop them instead.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool SanitizedBuild = true;
#elif defined(__has_feature)
// Where __has_feature exists, it yields 0 or 1 for each sanitizer; the branch above handles
// compilers that define macros instead.
constexpr bool SanitizedBuild = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool SanitizedBuild = false;
#endif

TEST(MidiData, ManyEmptyTracksPastTheMemoryLimitRaiseTheStoreError)
{
    if (SanitizedBuild)
        GTEST_SKIP() << "needs a data limit the sanitizers cannot run under";
    // Each track below is a chunk header with no data, so the file is 14 + 20000 * 8 = 160014
    // bytes long.
    Bytes file = Header(20000);
    const Bytes bare{'M', 'T', 'r', 'k', 0, 0, 0, 0};
    for (int i = 0; i < 20000; ++i)
        file.insert(file.end(), bare.begin(), bare.end());
    // Each track commits a page of its own: 160 kB of file would need 80 MB.
    rlimit old{};
    getrlimit(RLIMIT_DATA, &old);
    rlimit small = old;
    // 64 MiB is 67,108,864 bytes, less than the 81,920,000 that 20000 pages of 4096 bytes take.
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    small.rlim_cur = 64 << 20;
    setrlimit(RLIMIT_DATA, &small);
    TMidiData d;
    // The text is kept for later, because a failing assertion would itself need memory while the
    // limit is low.
    std::string message;
    try {
        d.LoadFromBytes(file);
    } catch (const EMidiError& e) {
        message = e.what();
    }
    // This has to run before the checks and is reached after either outcome, as the EMidiError is
    // caught above.
    setrlimit(RLIMIT_DATA, &old);
    EXPECT_EQ(message, "Not enough memory for the tracks of the file");
    EXPECT_EQ(d.GetTrackCount(), 0);
    EXPECT_FALSE(d.Active());
}

// Inputs the fuzzer found, each cut down to the smallest file that shows the fault.
TEST(MidiData, FuzzFindingsFailCleanly)
{
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        // was read, then written back as an open packet followed by End-of-Track
        {"fuzz-open-sysex-at-end.mid", "Error in Sysex"},
        // a data byte with its top bit set, read back as a status after running status
        {"fuzz-data-byte-top-bit.mid", "Invalid data byte"},
        // an event after End-of-Track whose time, with End-of-Track moved last, is further from
        // the event before it than one delta time can say
        {"fuzz-gap-past-end-of-track.mid", "Event time out of range"},
    };
    for (const Case& c : cases) {
        TMidiData d;
        d.SetFileName((DataDir / c.file).string());
        try {
            d.LoadFromFile();
            ADD_FAILURE() << c.file << ": no exception";
        } catch (const EMidiError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.file;
        }
        EXPECT_EQ(d.GetTrackCount(), 0) << c.file;
    }
}

// What loads must save, load again and save to the same bytes.
TEST(MidiData, LoadedFilesWriteBackReadably)
{
    for (const char* file : {"format0.mid", "Song.RMI",
             // a system status between two of the longest deltas: leaving it out
             // gave a delta too long to write
             "fuzz-system-status-gap.mid"}) {
        TMidiData d;
        d.SetFileName((DataDir / file).string());
        d.LoadFromFile();
        const Bytes saved = d.SaveToBytes();
        TMidiData again;
        again.LoadFromBytes(saved);
        // The second save is compared with the first and not with the file on disk, since a load
        // and save may change the form: format0.mid grows by a byte, and Song.RMI loses its RIFF
        // wrapper.
        EXPECT_EQ(again.SaveToBytes(), saved) << file;
        EXPECT_EQ(again.GetTrackCount(), d.GetTrackCount()) << file;
    }
}

TEST(MidiData, TrackChunksBeyondTheCountAreLeftUnread)
{
    TMidiData d;
    // The header announces one track, so reading stops after the first. The two stray bytes at the
    // end could not be read as a chunk, yet the load succeeds.
    d.LoadFromBytes(Concat({Header(1), EmptyTrack, EmptyTrack, {0x01, 0x02}}));
    EXPECT_EQ(d.GetTrackCount(), 1);
}

TEST(MidiData, ForeignChunksArePassedOver)
{
    // An unknown id with a length of 3; the next chunk follows directly, with no pad byte after
    // the odd length.
    const Bytes foreign{'X', 'F', 'I', 'H', 0, 0, 0, 3, 1, 2, 3};
    const Bytes noteTrack{'M', 'T', 'r', 'k', 0, 0, 0, 8, 0x00, 0x90, 60, 100, 0x10, 0xFF, 0x2F, 0x00};
    TMidiData d;
    // Foreign chunks do not count towards the two tracks, wherever they stand.
    d.LoadFromBytes(Concat({Header(2), foreign, EmptyTrack, foreign, foreign, noteTrack, foreign}));
    ASSERT_EQ(d.GetTrackCount(), 2);
    EXPECT_EQ(d.GetTrack(1)->GetEvent(0)->Status, 0x90);
    // Saving leaves the foreign chunks out, and the second track, which came without a name, is
    // not given one.
    EXPECT_EQ(d.SaveToBytes(), Concat({Header(2), EmptyTrack, noteTrack}));

    Bytes cut = Concat({Header(1), foreign, EmptyTrack});
    // Index 21 is the low byte of the foreign chunk's length, which turns 3 into 200.
    cut[14 + 7] = 200; // runs past the end of the file
    EXPECT_THROW(d.LoadFromBytes(cut), EMidiTrackStream);
    // The song loaded before is gone too, not kept as a fallback.
    EXPECT_FALSE(d.Active());
}

TEST(MidiData, FolderNamedLikeAMidiFileRaisesTheStoreError)
{
    TempDir dir;
    // The two extensions lead to different readers, the plain one and the RIFF one, and both must
    // name the path in their error.
    for (const char* name : {"folder.mid", "folder.rmi"}) {
        fs::create_directory(dir.Path / name);
        TMidiData d;
        d.SetFileName((dir.Path / name).string());
        // The store's own error type is caught first; any other exception, such as one from the
        // standard library, counts as a failure of the test.
        try {
            d.LoadFromFile();
            ADD_FAILURE() << name << ": no exception";
        } catch (const EMidiError& e) {
            EXPECT_THAT(e.what(), HasSubstr(name)) << name;
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << ": " << e.what();
        }
        EXPECT_FALSE(d.Active());
    }
    EXPECT_THROW(TRiffStream((dir.Path / "folder.rmi").string()), ERiffStream);
}

TEST(MidiData, ReadsFormatZeroWithSysexAndUnknownMetas)
{
    TMidiData d;
    d.SetFileName((DataDir / "format0.mid").string());
    d.LoadFromFile();
    EXPECT_TRUE(d.Active());
    EXPECT_FALSE(d.IsRiff());
    EXPECT_EQ(d.Format(), 0);
    EXPECT_EQ(d.PPQN(), 96);
    ASSERT_EQ(d.GetTrackCount(), 1);
    const TMidiTrackStream& t = *d.GetTrack(0);
    EXPECT_EQ(t.GetTrackName(), "Tune");
    EXPECT_EQ(t.Count(), 12);
    EXPECT_EQ(t.Program(), 24);
    EXPECT_EQ(t.Channel(), 1);
    EXPECT_TRUE(t.GetEvent(11)->IsEndOfTrack());
    // Two quarters at 96 ticks each.
    EXPECT_EQ(t.GetEvent(11)->Time, 192);
    EXPECT_EQ(t.GetEvent(4)->Partner, 7); // note 64 on, off by velocity 0 after a text event
    // written back the same, except the original's running status across a meta event
    const Bytes original = ReadFile(DataDir / "format0.mid");
    const Bytes again = d.SaveToBytes();
    EXPECT_EQ(again.size(), original.size() + 1);
}

TEST(MidiData, ReadsRiffWrappedFiles)
{
    TempDir dir;
    const Bytes rmi = ReadFile(DataDir / "Song.RMI");
    // The extension selects the RIFF reader in upper, lower or mixed case, and the longer form
    // works as well.
    for (const char* name : {"a.RMI", "b.rmi", "c.Riff"}) {
        WriteFile(dir.Path / name, rmi);
        TMidiData d;
        d.SetFileName((dir.Path / name).string());
        d.LoadFromFile();
        EXPECT_TRUE(d.IsRiff()) << name;
        // After loading, the name ends in .MID while its stem stays as it was.
        EXPECT_EQ(fs::path(d.FileName()).extension(), ".MID") << name;
        EXPECT_EQ(fs::path(d.FileName()).stem(), fs::path(name).stem()) << name;
        ASSERT_EQ(d.GetTrackCount(), 2) << name;
        EXPECT_EQ(d.PPQN(), 192);
        EXPECT_TRUE(d.GetTrack(0)->GetEvent(0)->IsMeta(MetaTempo));
        EXPECT_EQ(d.GetTrack(1)->GetTrackName(), "Piano");
        EXPECT_EQ(d.GetTrack(1)->GetEvent(2)->Time, 384);
    }
    // a plain file given the RIFF extension
    WriteFile(dir.Path / "plain.rmi", Concat({Header(1), EmptyTrack}));
    TMidiData d;
    d.SetFileName((dir.Path / "plain.rmi").string());
    try {
        // The extension alone decides how the file is read: valid MIDI data under a RIFF name is
        // refused, with no second try as a plain file.
        d.LoadFromFile();
        FAIL() << "no exception";
    } catch (const ERiffStream& e) {
        EXPECT_STREQ(e.what(), "Unable to descend into RMID");
    }
    EXPECT_EQ(d.GetTrackCount(), 0);
    // The same store is used again after each failure, so a failed load must not block the next
    // one.
    d.SetFileName((dir.Path / "missing.rmi").string());
    try {
        d.LoadFromFile();
        FAIL() << "no exception";
    } catch (const ERiffStream& e) {
        EXPECT_EQ(e.what(), "Unable to open " + (dir.Path / "missing.rmi").string());
    }
    d.SetFileName((dir.Path / "missing.mid").string());
    try {
        d.LoadFromFile();
        FAIL() << "no exception";
    } catch (const EMidiData& e) {
        EXPECT_THAT(e.what(), HasSubstr("Cannot open file \"" + (dir.Path / "missing.mid").string() + "\""));
    }
}

TEST(MidiData, RiffDescentAndChunkIds)
{
    TRiffStream riff(ReadFile(DataDir / "Song.RMI"));
    // A descent that fails throws but leaves the stream usable: the right one directly below still
    // succeeds, and the same holds for the chunks that follow.
    EXPECT_THROW(riff.Descend("WAVE", TRiffStream::FindRiff), ERiffStream);
    riff.Descend("RMID", TRiffStream::FindRiff);
    EXPECT_THROW(riff.Descend("fmt ", TRiffStream::FindChunk), ERiffStream);
    riff.Descend("data", TRiffStream::FindChunk); // past the odd-sized chunk and its pad byte
    char id[4] = {};
    // After the descent, reading starts at the chunk's data and not at its id or length, so the
    // MIDI header comes first.
    EXPECT_EQ(riff.Read(id, 4), 4);
    EXPECT_EQ(std::string(id, 4), "MThd");
    EXPECT_EQ(riff.ChunkData().size(), 63u);
    try {
        TRiffChunkInfo info("abc");
        FAIL() << "no exception";
    } catch (const ERiffStream& e) {
        EXPECT_STREQ(e.what(), "RIFF Chunk ID must be four characters long");
    }
    EXPECT_NO_THROW(TRiffChunkInfo(""));
}

TEST(MidiData, FailedSaveLeavesTheOldFileWhole)
{
    TempDir dir;
    const fs::path target = dir.Path / "song.mid";
    WriteFile(target, Concat({Header(1), EmptyTrack}));
    TMidiData d;
    d.New();
    d.AddTrack(1);
    // Even at three bytes a note this makes more than 6000 bytes, well past the limit of 100 set
    // below.
    for (int i = 0; i < 2000; ++i)
        d.GetTrack(1)->InsertEvent(i, TMidiEventBytes{0x90, 60, 100, {}});
    d.SetFileName(target.string());
    ASSERT_TRUE(d.Modified());

    // The file size limit makes the write fail part way, as a full disk would.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 100;
    // Passing the limit raises SIGXFSZ, which ends the process by default. When it is ignored, the
    // write fails with an error that the store can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    std::string message;
    try {
        d.SaveToFile();
    } catch (const EMidiData& e) {
        message = e.what();
    }
    // Limit and handler go back before any check, since test output written to a file would hit
    // the limit as well.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_THAT(message, HasSubstr("Cannot write file \"" + target.string() + "\""));
    // The old song of 30 bytes is still complete, so the new bytes cannot have been written over
    // it.
    EXPECT_EQ(ReadFile(target), Concat({Header(1), EmptyTrack}));
    // The target is the one entry left: the failed save removed its temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator()), 1);
    // A failed save must not clear the flag, or the unsaved changes would look stored.
    EXPECT_TRUE(d.Modified());

    d.SetFileName((dir.Path / "no-such-folder" / "x.mid").string());
    EXPECT_THROW(d.SaveToFile(), EMidiData);
}

TEST(MidiData, RevisionCoversSongAndTracks)
{
    TMidiData d;
    uint64_t last = d.Revision();
    // Compares with the revision seen at the last call and then remembers the new one, so each
    // check covers just the steps since the check before. Only a difference counts, not its
    // direction or size.
    auto changed = [&] {
        const bool c = d.Revision() != last;
        last = d.Revision();
        return c;
    };
    d.New();
    EXPECT_TRUE(changed());
    d.AddTrack(1);
    EXPECT_TRUE(changed());
    // Edits made directly on a track must show in the revision of the song.
    d.GetTrack(1)->InsertEvent(10, TMidiEventBytes{0x90, 60, 100, {}});
    EXPECT_TRUE(changed());
    d.GetTrack(1)->DeleteEvent(1);
    EXPECT_TRUE(changed());
    // The remaining track moves down to index 0, which is where it is read from below.
    d.DeleteTrack(0);
    EXPECT_TRUE(changed());
    // Saving to bytes and reading an event are no changes, so the revision stays the same across
    // both.
    d.SaveToBytes();
    d.GetTrack(0)->GetEvent(0);
    EXPECT_FALSE(changed());
    d.LoadFromBytes(Concat({Header(1), EmptyTrack}));
    EXPECT_TRUE(changed());
    d.Close();
    EXPECT_TRUE(changed());
}

TEST(MidiData, SetActive)
{
    TMidiData d;
    d.SetActive(true); // no file name: a new song
    EXPECT_TRUE(d.Active());
    d.SetActive(false);
    EXPECT_FALSE(d.Active());
    d.SetFileName((DataDir / "format0.mid").string());
    // With a file name set, activating loads that file instead of starting a new song.
    d.SetActive(true);
    EXPECT_EQ(d.GetTrackCount(), 1);
}

// The reference for "others can read it": a separate reader from the system's packages.
TEST(MidiData, WrittenSongReadsInAnotherTool)
{
    // The shell returns a nonzero status when it cannot find the tool, and the test is then
    // skipped rather than failed.
    if (system("command -v midicsv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "midicsv is not installed";
    TempDir dir;
    TMidiData d;
    d.New();
    d.SetPPQN(192);
    d.AddTrack(1);
    TMidiTrackStream& conductor = *d.GetTrack(0);
    // 0x07A120 is 500000 microseconds per quarter, the number expected in the text below.
    conductor.InsertMetaEvent(0, MetaTempo, Bytes{0x07, 0xA1, 0x20});
    conductor.InsertMetaEvent(0, MetaTimeSignature, Bytes{4, 2, 24, 8});
    TMidiTrackStream& t = *d.GetTrack(1);
    t.SetTrackName("Mandolin");
    t.SetChannel(3);
    t.SetPatch(25);
    const Bytes sysex{0x7E, 0x7F, 0x09, 0x01, 0xF7};
    // The length of 5 includes the closing 0xF7, which the tool prints as 247 at the end of its
    // list.
    t.InsertEvent(0, TMidiEventBytes{0xF0, 0, 0, sysex}, static_cast<uint16_t>(sysex.size()));
    for (int i = 0; i < 3; ++i) {
        t.InsertEvent(i * 192, TMidiEventBytes{0x93, uint8_t(60 + i), 100, {}});
        // Each note ends 180 ticks after it starts, so the third one, note 62, runs from 384 to
        // 564.
        t.InsertEvent(i * 192 + 180, TMidiEventBytes{0x83, uint8_t(60 + i), 0, {}});
    }
    const fs::path file = dir.Path / "song.mid";
    const fs::path csv = dir.Path / "song.csv";
    d.SetFileName(file.string());
    d.SaveToFile();
    const std::string command =
        "midicsv -v '" + file.string() + "' '" + csv.string() + "' 2>'" + (dir.Path / "err").string() + "'";
    ASSERT_EQ(system(command.c_str()), 0);
    const Bytes err = ReadFile(dir.Path / "err");
    // Leaving off the first letter matches both "Error" and "error".
    EXPECT_EQ(std::string(err.begin(), err.end()).find("rror"), std::string::npos)
        << std::string(err.begin(), err.end());
    const Bytes text = ReadFile(csv);
    const std::string s(text.begin(), text.end());
    // Format 1, two tracks, 192 ticks. The tool numbers tracks from 1, so the store's track 0
    // appears as 1 and its track 1 as 2.
    EXPECT_THAT(s, HasSubstr("0, 0, Header, 1, 2, 192"));
    EXPECT_THAT(s, HasSubstr("1, 0, Tempo, 500000"));
    EXPECT_THAT(s, HasSubstr("1, 0, Time_signature, 4, 2, 24, 8"));
    EXPECT_THAT(s, HasSubstr("2, 0, Title_t, \"Mandolin\""));
    EXPECT_THAT(s, HasSubstr("2, 0, Program_c, 3, 25"));
    EXPECT_THAT(s, HasSubstr("2, 0, System_exclusive, 5, 126, 127, 9, 1, 247"));
    EXPECT_THAT(s, HasSubstr("2, 384, Note_on_c, 3, 62, 100"));
    EXPECT_THAT(s, HasSubstr("2, 564, Note_off_c, 3, 62, 0"));
    // End-of-Track has moved along to the time of the last note's end.
    EXPECT_THAT(s, HasSubstr("2, 564, End_track"));
}

} // namespace
