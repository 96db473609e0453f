#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include <optional>

#include "midi/SafeFile.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, not as an error.
std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& p, const std::string& Text)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a test looks at the file.
    std::ofstream(p, std::ios::binary) << Text;
}

mode_t ModeOf(const fs::path& p)
{
    struct stat info { };
    stat(p.c_str(), &info);
    // The mask drops the file type bits and keeps the permissions. If stat fails, the zeroed
    // struct gives mode 0.
    return info.st_mode & 07777;
}

// Counts direct entries only. Links count as entries, and a folder counts once whatever it holds.
size_t EntryCount(const fs::path& Dir)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()));
}

std::set<std::string> Entries(const fs::path& Dir)
{
    std::set<std::string> names;
    if (fs::exists(Dir))
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(Dir))
            if (!e.is_directory())
                names.insert(fs::relative(e.path(), Dir).string());
    return names;
}

fs::path MakeTempDir(const char* Pattern)
{
    std::string t = (fs::temp_directory_path() / Pattern).string();
    return mkdtemp(t.data());
}

// The user's data folder, where backups of files in folders that take no new file go, is one
// of the test's own that anyone may write.
class SafeFile : public ::testing::Test {
protected:
    SafeFile()
    {
        Dir = MakeTempDir("vorlane-safefile-XXXXXX");
        // An ordinary user (see TOrdinaryUser) may look in.
        chmod(Dir.c_str(), 0755);
        Data = MakeTempDir("vorlane-safefile-data-XXXXXX");
        chmod(Data.c_str(), 0777);
        if (const char* old = getenv("XDG_DATA_HOME"))
            OldData = old;
        setenv("XDG_DATA_HOME", Data.c_str(), 1);
        OldMask = umask(022);
    }
    ~SafeFile() override
    {
        umask(OldMask);
        AllowUnnamedTemporaries(true);
        if (OldData)
            setenv("XDG_DATA_HOME", OldData->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        fs::permissions(Dir, fs::perms::owner_all);
        fs::remove_all(Dir);
        fs::remove_all(Data);
    }
    fs::path Dir;
    fs::path Data;
    std::optional<std::string> OldData;
    mode_t OldMask;
};

// The file size limit makes a write fail part way, as a full disk would.
class TFileSizeLimit {
public:
    // The signal has to be ignored before the limit drops, because SIGXFSZ ends the process by
    // default; ignored, it lets the write fail with EFBIG. Only the soft limit is lowered, so the
    // destructor can raise it again without privileges.
    explicit TFileSizeLimit(rlim_t Bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit small = FOld;
        small.rlim_cur = Bytes;
        FHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FHandler);
    }

private:
    rlimit FOld{};
    void (*FHandler)(int) = nullptr;
};

// Runs Save in a child process that the file size limit kills once it has written Limit
// bytes of one file: a save killed part-way, at a known place. True when it was killed so.
bool KilledPartWay(rlim_t Limit, const std::function<void()>& Save)
{
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = Limit;
        setrlimit(RLIMIT_FSIZE, &small);
        Save();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

// Permissions bind an ordinary user only, so a test run as root saves as nobody.
class TOrdinaryUser {
public:
    static constexpr uid_t Nobody = 65534;
    // Whether the run began as root is noted before the switch. Only the effective user changes;
    // the real user stays root, which is what allows the destructor to switch back.
    TOrdinaryUser() : FWasRoot(geteuid() == 0)
    {
        if (FWasRoot) {
            EXPECT_EQ(seteuid(Nobody), 0);
        }
    }
    ~TOrdinaryUser()
    {
        if (FWasRoot) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    // Must be called before a TOrdinaryUser exists, since only root may give a file away. In an
    // ordinary run the file already belongs to the right user.
    static void Own(const fs::path& p)
    {
        if (geteuid() == 0) {
            EXPECT_EQ(chown(p.c_str(), Nobody, Nobody), 0);
        }
    }

private:
    bool FWasRoot;
};

TEST_F(SafeFile, NewAndReplacedFilesKeepTheirMode)
{
    const fs::path fresh = Dir / "new.txt";
    ASSERT_TRUE(SaveFileContents(fresh.string(), "one").Ok());
    EXPECT_EQ(Read(fresh), "one");
    EXPECT_EQ(ModeOf(fresh), 0644u);

    const fs::path old = Dir / "old.txt";
    Write(old, "old contents");
    // 0640 differs from the 0644 that a new file gets, so the check below shows that the old mode
    // was carried over.
    chmod(old.c_str(), 0640);
    const TSafeSaveResult saved = SaveFileContents(old.string(), "two");
    EXPECT_TRUE(saved.Ok());
    EXPECT_FALSE(saved.InPlace);
    EXPECT_EQ(Read(old), "two");
    EXPECT_EQ(ModeOf(old), 0640u);
    EXPECT_EQ(EntryCount(Dir), 2u);
}

TEST_F(SafeFile, SymbolicLinksAreWrittenThrough)
{
    fs::create_directory(Dir / "real");
    const fs::path file = Dir / "real" / "song.txt";
    Write(file, "old");
    // A relative target is resolved from the folder of the link, not from the current directory.
    // The second link leads through the first, and the third names a file that the save has to
    // create.
    fs::create_symlink("real/song.txt", Dir / "first");
    fs::create_symlink(Dir / "first", Dir / "second");
    fs::create_symlink("real/later.txt", Dir / "dangling");
    struct Case {
        const char* link;
        fs::path written;
    } cases[] = {
        {"first", file},
        {"second", file},
        {"dangling", Dir / "real" / "later.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveSaveTarget((Dir / c.link).string()), c.written.lexically_normal().string())
            << c.link;
        // The link's own name is the text saved, so the second save to the same file can be told
        // from the first.
        ASSERT_TRUE(SaveFileContents((Dir / c.link).string(), c.link).Ok()) << c.link;
        EXPECT_TRUE(fs::is_symlink(Dir / c.link)) << c.link;
        EXPECT_EQ(Read(c.written), c.link) << c.link;
    }
    EXPECT_EQ(EntryCount(Dir / "real"), 2u);
}

TEST_F(SafeFile, HardLinkedFileIsWrittenInPlace)
{
    const fs::path file = Dir / "song.txt";
    // The old text is longer than the new one, so a write in place that did not shorten the file
    // would leave its end behind.
    Write(file, "old contents, longer than the new");
    fs::create_hard_link(file, Dir / "other-name.txt");
    const TSafeSaveResult saved = SaveFileContents(file.string(), "new");
    EXPECT_TRUE(saved.Ok());
    // Putting a new file under this name would separate it from the other name, which would keep
    // the old text.
    EXPECT_TRUE(saved.InPlace);
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(Read(Dir / "other-name.txt"), "new");
    EXPECT_EQ(fs::hard_link_count(file), 2u);
}

TEST_F(SafeFile, WritableFileInAReadOnlyFolder)
{
    const fs::path file = Dir / "song.txt";
    Write(file, "old");
    TOrdinaryUser::Own(file);
    // Removes write permission for everybody, so no new file can be created beside the song, while
    // reading and entering the folder stay possible for the user switched to below.
    fs::permissions(Dir,
        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
            fs::perms::others_read | fs::perms::others_exec);
    TSafeSaveResult saved;
    TSafeSaveResult fresh;
    {
        TOrdinaryUser user;
        saved = SaveFileContents(file.string(), "new");
        fresh = SaveFileContents((Dir / "new.txt").string(), "x");
    }
    EXPECT_TRUE(saved.Ok()) << std::strerror(saved.Error);
    EXPECT_TRUE(saved.InPlace);
    EXPECT_EQ(Read(file), "new");
    // Writing in place needs a file that exists. A new name needs write permission on the folder,
    // so it fails and leaves no entry.
    EXPECT_EQ(fresh.Error, EACCES);
    EXPECT_EQ(EntryCount(Dir), 1u);
}

TEST_F(SafeFile, FailedWriteLeavesTheOldFileWhole)
{
    const std::string old = "old contents";
    const std::string big(5000, 'n');
    const fs::path single = Dir / "single.txt";
    const fs::path linked = Dir / "linked.txt";
    Write(single, old);
    Write(linked, old);
    fs::create_hard_link(linked, Dir / "linked-too.txt");
    // The two files take different routes: the first can be replaced, the second has two names and
    // is written in place. In both, 100 of the 5000 bytes fit before the write fails, and the 12
    // old bytes must still be there.
    for (const fs::path& p : {single, linked}) {
        TSafeSaveResult saved;
        {
            TFileSizeLimit limit(100);
            saved = SaveFileContents(p.string(), big);
        }
        EXPECT_EQ(saved.Error, EFBIG) << p;
        EXPECT_EQ(Read(p), old) << p;
    }
    EXPECT_EQ(EntryCount(Dir), 3u);
}

TEST_F(SafeFile, WhatCannotBeSaved)
{
    fs::create_directory(Dir / "folder.mid");
    fs::create_symlink("loop-b", Dir / "loop-a");
    fs::create_symlink("loop-a", Dir / "loop-b");
    EXPECT_EQ(SaveFileContents((Dir / "folder.mid").string(), "x").Error, EISDIR);
    // The two links point at each other, so following them never reaches a file. The save must
    // report that and not put a file where the link is.
    EXPECT_EQ(SaveFileContents((Dir / "loop-a").string(), "x").Error, ELOOP);
    EXPECT_EQ(SaveFileContents((Dir / "no-folder" / "x").string(), "x").Error, ENOENT);
    EXPECT_TRUE(fs::is_symlink(Dir / "loop-a"));
}

TEST_F(SafeFile, ReadFileContents)
{
    Write(Dir / "a.mid", "abc");
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ReadFileContents((Dir / "a.mid").string(), bytes), 0);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 'b', 'c'}));
    fs::create_directory(Dir / "folder.mid");
    EXPECT_EQ(ReadFileContents((Dir / "folder.mid").string(), bytes), EISDIR);
    EXPECT_EQ(ReadFileContents((Dir / "none.mid").string(), bytes), ENOENT);
}

// Every road a save can take, killed while it writes: what is left is the old file or, for a
// file written in place, a file its next open puts back; and nothing else stays.
TEST_F(SafeFile, KilledSavesLeaveTheOldFileOrPutItBack)
{
    enum class TRoad { Unnamed, Named, HardLink, ClosedFolder, OtherOwner };
    struct Case {
        const char* Name;
        TRoad Road;
        bool InPlace;
    } cases[] = {
        {"rename from an unnamed file", TRoad::Unnamed, false},
        {"rename from a named file", TRoad::Named, false},
        {"second hard link", TRoad::HardLink, true},
        {"folder that takes no new file", TRoad::ClosedFolder, true},
        {"owner that cannot be kept", TRoad::OtherOwner, true},
    };
    const std::string old(1000, 'o');
    const std::string fresh(4000, 'n');
    for (const Case& c : cases) {
        const fs::path folder = Dir / c.Name;
        fs::create_directory(folder);
        const fs::path file = folder / "song.vxl";
        Write(file, old);
        if (c.Road == TRoad::HardLink)
            fs::create_hard_link(file, folder / "other.vxl");
        const bool asUser = c.Road == TRoad::ClosedFolder || c.Road == TRoad::OtherOwner;
        if (c.Road == TRoad::ClosedFolder)
            TOrdinaryUser::Own(file);
        if (c.Road == TRoad::OtherOwner) {
            TOrdinaryUser::Own(folder);
            if (geteuid() != 0)
                continue; // a file of someone else's cannot be made without the superuser
            chmod(file.c_str(), 0666);
        }
        AllowUnnamedTemporaries(c.Road != TRoad::Named);
        const std::set<std::string> before = Entries(folder);
        if (c.Road == TRoad::ClosedFolder)
            chmod(folder.c_str(), 0555);
        // The old contents and the backup fit under the limit; the new ones do not.
        ASSERT_TRUE(KilledPartWay(2000, [&] {
            std::optional<TOrdinaryUser> user;
            if (asUser)
                user.emplace();
            SaveFileContents(file.string(), fresh);
        })) << c.Name;
        const std::string after = Read(file);
        if (!c.InPlace) {
            EXPECT_EQ(after, old) << c.Name;
            EXPECT_FALSE(InterruptedSaveLeftMixedFile(file.string())) << c.Name;
        } else {
            EXPECT_EQ(after, fresh.substr(0, 2000)) << c.Name << ": the kill came part-way";
            std::optional<TOrdinaryUser> user;
            if (asUser)
                user.emplace();
            EXPECT_TRUE(InterruptedSaveLeftMixedFile(file.string())) << c.Name;
            EXPECT_EQ(RestoreInterruptedSave(file.string()), 0) << c.Name;
            user.reset();
            EXPECT_EQ(Read(file), old) << c.Name;
        }
        if (c.Road == TRoad::Unnamed) {
            EXPECT_EQ(Entries(folder), before) << c.Name << ": nothing at all is left";
        }
        if (c.Road == TRoad::Named) {
            EXPECT_EQ(Entries(folder).size(), before.size() + 1) << c.Name << ": its temporary file";
        }
        // The next save removes what a killed one left, and writes the new contents whole.
        TSafeSaveResult saved;
        {
            std::optional<TOrdinaryUser> user;
            if (asUser)
                user.emplace();
            saved = SaveFileContents(file.string(), fresh);
        }
        EXPECT_TRUE(saved.Ok()) << c.Name << ": " << std::strerror(saved.Error);
        EXPECT_EQ(saved.InPlace, c.InPlace) << c.Name;
        EXPECT_EQ(Read(file), fresh) << c.Name;
        EXPECT_EQ(Entries(folder), before) << c.Name;
        EXPECT_TRUE(Entries(Data).empty()) << c.Name;
        if (c.Road == TRoad::HardLink) {
            EXPECT_EQ(Read(folder / "other.vxl"), fresh);
        }
        chmod(folder.c_str(), 0755);
    }
}

// A backup whose save ended whole, or that was itself cut off before the file was touched, is
// no longer needed: the next look at the file removes it and asks nothing.
TEST_F(SafeFile, BackupsThatAreNotNeededGo)
{
    const fs::path file = Dir / "song.vxl";
    const std::string old(1000, 'o');
    const std::string fresh(4000, 'n');
    Write(file, old);
    fs::create_hard_link(file, Dir / "other.vxl");
    const std::set<std::string> before = Entries(Dir);
    ASSERT_TRUE(KilledPartWay(2000, [&] { SaveFileContents(file.string(), fresh); }));
    std::set<std::string> added = Entries(Dir);
    for (const std::string& name : before)
        added.erase(name);
    ASSERT_EQ(added.size(), 1u);
    const fs::path backup = Dir / *added.begin();
    EXPECT_EQ(backup.filename().string().front(), '.') << "hidden";
    const std::string kept = Read(backup);

    struct Case {
        const char* Name;
        std::string File;   // what the file holds
        std::string Backup; // what the backup holds
        bool Mixed;
    } cases[] = {
        {"the save ended but for removing the backup", fresh, kept, false},
        {"the save never reached the file", old, kept, false},
        {"the backup was cut off", old, kept.substr(0, kept.size() - 1), false},
        {"a save cut off part-way", fresh.substr(0, 2000), kept, true},
    };
    for (const Case& c : cases) {
        Write(file, c.File);
        Write(backup, c.Backup);
        EXPECT_EQ(InterruptedSaveLeftMixedFile(file.string()), c.Mixed) << c.Name;
        EXPECT_EQ(fs::exists(backup), c.Mixed) << c.Name;
        EXPECT_EQ(Read(file), c.File) << c.Name;
    }
    // A second save killed over a mixed file keeps the first one's backup of the whole file.
    ASSERT_TRUE(KilledPartWay(3000, [&] { SaveFileContents(file.string(), std::string(4000, 'm')); }));
    EXPECT_EQ(Read(backup), kept);
    EXPECT_EQ(RestoreInterruptedSave(file.string()), 0);
    EXPECT_EQ(Read(file), old);
    EXPECT_EQ(Entries(Dir), before);
}

// A file that must be written in place is not touched when no backup of it can be made.
TEST_F(SafeFile, InPlaceSaveWithoutRoomForABackupIsRefused)
{
    const fs::path file = Dir / "song.vxl";
    Write(file, "old");
    TOrdinaryUser::Own(file);
    chmod(Dir.c_str(), 0555);
    chmod(Data.c_str(), 0555);
    TSafeSaveResult saved;
    {
        TOrdinaryUser user;
        saved = SaveFileContents(file.string(), "new");
    }
    EXPECT_EQ(saved.Error, EACCES);
    EXPECT_EQ(Read(file), "old");
    chmod(Data.c_str(), 0777);
}

// Names up to the folder's limit save on every road, and no temporary name passes it.
TEST_F(SafeFile, NamesAsLongAsTheFolderAllows)
{
    const size_t limit = static_cast<size_t>(pathconf(Dir.c_str(), _PC_NAME_MAX));
    ASSERT_GE(limit, 255u);
    for (const bool unnamed : {true, false}) {
        AllowUnnamedTemporaries(unnamed);
        for (const size_t length : {size_t{245}, size_t{250}, limit}) {
            // A name of two-byte letters, so a cut must not split one.
            std::string name;
            while (name.size() + 2 <= length - 4)
                name += "\xC3\xA9";
            name += std::string(length - 4 - name.size(), 'x') + ".vxl";
            ASSERT_EQ(name.size(), length);
            const fs::path file = Dir / name;
            const TSafeSaveResult fresh = SaveFileContents(file.string(), "one");
            EXPECT_TRUE(fresh.Ok()) << length << ": " << std::strerror(fresh.Error);
            const TSafeSaveResult replaced = SaveFileContents(file.string(), "two");
            EXPECT_TRUE(replaced.Ok()) << length << ": " << std::strerror(replaced.Error);
            EXPECT_FALSE(replaced.InPlace) << length;
            fs::create_hard_link(file, Dir / "link");
            const TSafeSaveResult linked = SaveFileContents(file.string(), "three");
            EXPECT_TRUE(linked.Ok()) << length << ": " << std::strerror(linked.Error);
            EXPECT_TRUE(linked.InPlace) << length;
            EXPECT_EQ(Read(Dir / "link"), "three") << length;
            EXPECT_EQ(Entries(Dir), (std::set<std::string>{name, "link"})) << length;
            fs::remove(file);
            fs::remove(Dir / "link");
        }
    }
    // A temporary name cut short still belongs to its file only: a killed save of one long name
    // leaves a temporary that the next save of another, alike up to the cut, keeps.
    AllowUnnamedTemporaries(false);
    const std::string first(limit - 4, 'a');
    const fs::path a = Dir / (first + ".vxl");
    const fs::path b = Dir / (first + ".vxm");
    Write(a, "old");
    Write(b, "old");
    ASSERT_TRUE(KilledPartWay(2, [&] { SaveFileContents(a.string(), "new contents"); }));
    ASSERT_EQ(Entries(Dir).size(), 3u);
    EXPECT_TRUE(SaveFileContents(b.string(), "b").Ok());
    EXPECT_EQ(Entries(Dir).size(), 3u);
    EXPECT_TRUE(SaveFileContents(a.string(), "a").Ok());
    EXPECT_EQ(Entries(Dir).size(), 2u);
}

// Only temporary files of this file that no save is writing are removed: those of earlier
// builds too, but not another file's or the user's own.
TEST_F(SafeFile, StaleTemporariesOfTheFileGoWithItsNextSave)
{
    AllowUnnamedTemporaries(false);
    const fs::path file = Dir / "song.vxl";
    Write(file, "old");
    ASSERT_TRUE(KilledPartWay(2, [&] { SaveFileContents(file.string(), "new contents"); }));
    std::set<std::string> left = Entries(Dir);
    left.erase("song.vxl");
    ASSERT_EQ(left.size(), 1u);
    const fs::path locked = Dir / *left.begin();
    for (const char* name : {"song.vxl.save123456", "song.vxl.save7", "other.vxl.save123456",
             "song.vxl.saved", "song.vxl.save1234567", "song.vxl.save"})
        Write(Dir / name, "x");
    AllowUnnamedTemporaries(true);
    {
        // A save under way (another instance of the program) holds its file locked.
        const int fd = open(locked.c_str(), O_RDONLY);
        ASSERT_EQ(flock(fd, LOCK_EX), 0);
        EXPECT_TRUE(SaveFileContents(file.string(), "one").Ok());
        close(fd);
    }
    EXPECT_EQ(Entries(Dir),
        (std::set<std::string>{locked.filename().string(), "song.vxl", "other.vxl.save123456",
            "song.vxl.saved", "song.vxl.save1234567", "song.vxl.save"}));
    EXPECT_TRUE(SaveFileContents(file.string(), "two").Ok());
    EXPECT_FALSE(fs::exists(locked));
    EXPECT_EQ(Read(file), "two");

    // Opening the file may remove them too, before any save.
    AllowUnnamedTemporaries(false);
    const std::set<std::string> before = Entries(Dir);
    ASSERT_TRUE(KilledPartWay(2, [&] { SaveFileContents(file.string(), "new contents"); }));
    ASSERT_EQ(Entries(Dir).size(), before.size() + 1);
    RemoveKilledSaveTemporaries(file.string());
    EXPECT_EQ(Entries(Dir), before);
    EXPECT_EQ(Read(file), "two");
}

// A file the user made read-only is refused on every road, as the superuser too.
TEST_F(SafeFile, ReadOnlyFilesAreRefused)
{
    struct Case {
        const char* Name;
        mode_t Mode;
        bool HardLink;
        bool AsUser;
        bool ReadOnly;
    } cases[] = {
        {"0444", 0444, false, false, true},
        {"0444 with a second link", 0444, true, false, true},
        {"0400", 0400, false, false, true},
        {"0444 of an ordinary user", 0444, false, true, true},
        {"0464 of its owner", 0464, false, true, true},
        {"0644", 0644, false, false, false},
        {"0200", 0200, false, false, false},
    };
    for (const Case& c : cases) {
        const fs::path file = Dir / c.Name;
        Write(file, "old");
        if (c.HardLink)
            fs::create_hard_link(file, Dir / (std::string(c.Name) + " link"));
        if (c.AsUser)
            TOrdinaryUser::Own(file);
        chmod(file.c_str(), c.Mode);
        TSafeSaveResult saved;
        {
            std::optional<TOrdinaryUser> user;
            if (c.AsUser)
                user.emplace();
            saved = SaveFileContents(file.string(), "new");
        }
        EXPECT_EQ(saved.ReadOnly, c.ReadOnly) << c.Name;
        EXPECT_EQ(saved.Error, c.ReadOnly ? EACCES : 0) << c.Name;
        EXPECT_EQ(ModeOf(file), c.Mode) << c.Name;
        chmod(file.c_str(), 0600);
        EXPECT_EQ(Read(file), c.ReadOnly ? "old" : "new") << c.Name;
    }
}

} // namespace
