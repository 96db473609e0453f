#include "midi/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>
#include <vector>

namespace {

// As the kernel's own limit on symbolic links followed for one path.
constexpr int MaxLinkHops = 40;

std::string DirectoryOf(const std::string& Path)
{
    const size_t slash = Path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : Path.substr(0, slash);
}

class TFileHandle {
public:
    explicit TFileHandle(int Fd) : FFd(Fd) { }
    ~TFileHandle()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    int Get() const { return FFd; }
    // The close that ends a write can report a late write error, so it is checked.
    int Close()
    {
        const int fd = FFd;
        FFd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int FFd;
};

int WriteAt(int Fd, std::span<const uint8_t> Bytes, off_t Offset)
{
    size_t done = 0;
    while (done < Bytes.size()) {
        const ssize_t n =
            ::pwrite(Fd, Bytes.data() + done, Bytes.size() - done, Offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

bool ReadWhole(int Fd, std::vector<uint8_t>& Out)
{
    uint8_t chunk[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(Fd, chunk, sizeof chunk, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        Out.insert(Out.end(), chunk, chunk + n);
        offset += n;
    }
}

void SyncDirectory(const std::string& Directory)
{
    const int fd = ::open(Directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

enum class TReplace { Done, Failed, CannotReplace };

// The new contents go to a file of their own beside the target, reach the disk, and then take
// the target's name in one rename: a save that fails or is killed at any point leaves either
// the old file or the new one, never a mixture.
TReplace ReplaceFile(
    const std::string& Target, const struct stat* Old, std::span<const uint8_t> Bytes, int& Error)
{
    std::random_device seed;
    std::string temp;
    int fd = -1;
    // A new file gets the usual mode under the umask; a replaced one gets the old file's mode.
    const mode_t mode = Old ? (Old->st_mode & 07777) : 0666;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = Target + ".save" + std::to_string(seed() % 1000000);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        Error = errno;
        return TReplace::CannotReplace;
    }
    TFileHandle file(fd);
    if (Old) {
        bool same = ::fchmod(fd, Old->st_mode & 07777) == 0;
        if (Old->st_uid != ::geteuid() || Old->st_gid != ::getegid())
            same = ::fchown(fd, Old->st_uid, Old->st_gid) == 0 && same;
        // A replacement that would change the file's owner or mode is not the user's file any
        // more; writing over the old one keeps both.
        if (!same) {
            ::unlink(temp.c_str());
            return TReplace::CannotReplace;
        }
    }
    Error = WriteAt(fd, Bytes, 0);
    if (!Error && ::fsync(fd) != 0)
        Error = errno;
    if (const int closed = file.Close(); !Error)
        Error = closed;
    if (!Error && ::rename(temp.c_str(), Target.c_str()) != 0)
        Error = errno;
    if (Error) {
        ::unlink(temp.c_str());
        return TReplace::Failed;
    }
    SyncDirectory(DirectoryOf(Target));
    return TReplace::Done;
}

// Writing over the file itself is the only way to keep every hard link to it, or to save in a
// folder where no new file can be made. The old contents cannot then be kept whole through a
// crash; short of that, they are read first and put back when the write fails, and the room
// for the new contents is claimed before any byte changes, so a full disk fails untouched.
int WriteInPlace(const std::string& Target, std::span<const uint8_t> Bytes, bool Regular)
{
    // A device (a terminal, /dev/null) takes the bytes and has no contents to keep or cut.
    bool canRestore = Regular;
    int fd = ::open(Target.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        canRestore = false;
        fd = ::open(Target.c_str(), O_WRONLY | O_CLOEXEC);
    }
    if (fd < 0)
        return errno;
    TFileHandle file(fd);
    std::vector<uint8_t> old;
    if (canRestore && !ReadWhole(fd, old))
        return errno;
    if (Regular && !Bytes.empty() &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(Bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        return errno;
    int error = WriteAt(fd, Bytes, 0);
    if (!error && Regular && ::ftruncate(fd, static_cast<off_t>(Bytes.size())) != 0)
        error = errno;
    if (!error && Regular && ::fsync(fd) != 0)
        error = errno;
    if (error && canRestore) {
        WriteAt(fd, old, 0);
        if (::ftruncate(fd, static_cast<off_t>(old.size())) == 0)
            ::fsync(fd);
    }
    if (const int closed = file.Close(); !error)
        error = closed;
    return error;
}

} // namespace

std::string ResolveSaveTarget(const std::string& Path)
{
    std::string path = Path;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info { };
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<size_t>(n) >= link.size())
            return path;
        link.resize(static_cast<size_t>(n));
        path = link.starts_with('/') ? link : DirectoryOf(path) + "/" + link;
    }
    return path;
}

TSafeSaveResult SaveFileContents(const std::string& Path, std::span<const uint8_t> Bytes)
{
    TSafeSaveResult result;
    const std::string target = ResolveSaveTarget(Path);
    struct stat info { };
    bool exists = false;
    if (::lstat(target.c_str(), &info) == 0) {
        exists = true;
        if (S_ISLNK(info.st_mode)) {
            result.Error = ELOOP;
            return result;
        }
        if (S_ISDIR(info.st_mode)) {
            result.Error = EISDIR;
            return result;
        }
    } else if (errno != ENOENT) {
        result.Error = errno;
        return result;
    }
    if (!exists || (S_ISREG(info.st_mode) && info.st_nlink <= 1)) {
        switch (ReplaceFile(target, exists ? &info : nullptr, Bytes, result.Error)) {
        case TReplace::Done:
            result.Error = 0;
            return result;
        case TReplace::Failed:
            return result;
        case TReplace::CannotReplace:
            // A folder that takes no new file may still hold a file the user can write.
            if (!exists)
                return result;
            break;
        }
    }
    result.InPlace = true;
    result.Error = WriteInPlace(target, Bytes, S_ISREG(info.st_mode));
    return result;
}

TSafeSaveResult SaveFileContents(const std::string& Path, std::string_view Text)
{
    return SaveFileContents(
        Path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(Text.data()), Text.size()));
}

int ReadFileContents(const std::string& FileName, std::vector<uint8_t>& Bytes)
{
    const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    uint8_t chunk[65536];
    while (!error) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        Bytes.insert(Bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return error;
}
