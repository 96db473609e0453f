/*
 * Checks that saving a file either puts the whole new contents in place or leaves the old file as
 * it was, and that reading reports errors as errno values. Each test works in a temporary folder
 * of its own and compares contents, permission bits and the number of folder entries, which would
 * show a leftover helper file. Two scope guards bring about failures by changing state of the
 * whole process, the file size limit and the effective user, so they are kept in short inner
 * blocks and undone before the results are checked.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

class SafeFile : public ::testing::Test {
protected:
    SafeFile()
    {
        // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer that
        // ends with them.
        std::string t = (fs::temp_directory_path() / "vorlane-safefile-XXXXXX").string();
        Dir = mkdtemp(t.data());
        // A fixed mask makes the mode of new files predictable: 0666 without 022 is 0644.
        OldMask = umask(022);
    }
    ~SafeFile() override
    {
        umask(OldMask);
        // One test takes away write permission on the folder, and an ordinary user could not
        // delete the files in it without getting that back.
        fs::permissions(Dir, fs::perms::owner_all);
        fs::remove_all(Dir);
    }
    fs::path Dir;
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

} // namespace
