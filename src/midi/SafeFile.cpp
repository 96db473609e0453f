#include "midi/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace {

// As the kernel's own limit on symbolic links followed for one path.
constexpr int MaxLinkHops = 40;

std::atomic<bool> UnnamedTemporaries{true};

std::string DirectoryOf(const std::string& Path)
{
    const size_t slash = Path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : Path.substr(0, slash);
}

std::string NameOf(const std::string& Path)
{
    const size_t slash = Path.rfind('/');
    return slash == std::string::npos ? Path : Path.substr(slash + 1);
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

uint64_t HashOf(std::span<const uint8_t> Bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (const uint8_t b : Bytes)
        hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

uint64_t HashOf(std::string_view Text)
{
    return HashOf(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(Text.data()), Text.size()));
}

std::string Hex(uint64_t Value, int Digits)
{
    std::string out(static_cast<size_t>(Digits), '0');
    for (int i = Digits - 1; i >= 0; --i, Value >>= 4)
        out[static_cast<size_t>(i)] = "0123456789abcdef"[Value & 15];
    return out;
}

// The longest name the folder takes, in bytes.
size_t NameMaxOf(const std::string& Directory)
{
    const long max = ::pathconf(Directory.c_str(), _PC_NAME_MAX);
    return max > 0 ? static_cast<size_t>(max) : NAME_MAX;
}

// The first bytes of Name, at most Bytes of them, not cutting a UTF-8 character in two.
std::string CutName(const std::string& Name, size_t Bytes)
{
    if (Name.size() <= Bytes)
        return Name;
    size_t end = Bytes;
    while (end > 0 && (static_cast<unsigned char>(Name[end]) & 0xC0) == 0x80)
        --end;
    return Name.substr(0, end);
}

// A hidden name of ours beside the file Name: "." + Name (cut to fit) + "." + Tag + "-" and
// the hash of the whole name, so a cut name still tells its file; Extra bytes are left for
// the caller to add, and the whole stays within the folder's limit.
std::string SideName(const std::string& Name, std::string_view Tag, size_t NameMax, size_t Extra)
{
    const std::string suffix = "." + std::string(Tag) + "-" + Hex(HashOf(Name), 8);
    const size_t used = 1 + suffix.size() + Extra;
    return "." + CutName(Name, NameMax > used ? NameMax - used : 0) + suffix;
}

constexpr std::string_view TempTag = "save";
constexpr std::string_view BackupTag = "keep";
constexpr size_t TempRandomBytes = 7; // "-" and six letters or digits

std::string TempName(const std::string& Name, size_t NameMax)
{
    static constexpr char Letters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    thread_local std::mt19937 random{std::random_device{}()};
    std::string name = SideName(Name, TempTag, NameMax, TempRandomBytes) + "-";
    for (size_t i = 1; i < TempRandomBytes; ++i)
        name += Letters[random() % (sizeof Letters - 1)];
    return name;
}

bool IsAllOf(std::string_view Text, std::string_view Letters)
{
    return !Text.empty() && Text.find_first_not_of(Letters) == std::string_view::npos;
}

// Temporary files a killed save of Name left in Directory: ours, and those of earlier builds
// (Name + ".save" + digits). One still locked belongs to a save under way and stays.
void RemoveStaleTemporaries(const std::string& Directory, const std::string& Name, size_t NameMax)
{
    DIR* folder = ::opendir(Directory.c_str());
    if (!folder)
        return;
    const std::string ours = SideName(Name, TempTag, NameMax, TempRandomBytes) + "-";
    const std::string earlier = Name + ".save";
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view e = entry->d_name;
        if ((e.size() == ours.size() + TempRandomBytes - 1 && e.starts_with(ours) &&
                IsAllOf(e.substr(ours.size()), "0123456789abcdefghijklmnopqrstuvwxyz")) ||
            (e.size() > earlier.size() && e.size() <= earlier.size() + 6 && e.starts_with(earlier) &&
                IsAllOf(e.substr(earlier.size()), "0123456789")))
            stale.emplace_back(e);
    }
    const int dirFd = ::dirfd(folder);
    for (const std::string& name : stale) {
        int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            fd = ::openat(dirFd, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info { };
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(folder);
}

// An unnamed file in Directory, or -1 with errno.
int OpenUnnamed(const std::string& Directory, mode_t Mode, int Access)
{
    return ::open(Directory.c_str(), O_TMPFILE | Access | O_CLOEXEC, Mode);
}

// The file system (or the kernel) has no unnamed files.
bool NoUnnamedFiles(int Error)
{
    return Error == EOPNOTSUPP || Error == EISDIR || Error == EINVAL;
}

// Gives the unnamed file Fd the name Path: 0, or the errno.
int LinkUnnamed(int Fd, const std::string& Path)
{
    const std::string self = "/proc/self/fd/" + std::to_string(Fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, Path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return errno;
    // Without /proc; this one may need a privilege the user lacks.
    if (::linkat(Fd, "", AT_FDCWD, Path.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    return errno;
}

// --- Backups of files written in place ---

constexpr char BackupMagic[8] = {'V', 'L', 'K', 'E', 'E', 'P', '1', '\n'};
constexpr size_t BackupHeaderSize = sizeof BackupMagic + 4 * 8;

struct TBackup {
    std::string Path;
    uint64_t OldSize = 0, OldHash = 0, NewSize = 0, NewHash = 0;
    std::vector<uint8_t> Old;
};

void PutNumber(std::vector<uint8_t>& Out, uint64_t Value)
{
    for (int i = 0; i < 8; ++i)
        Out.push_back(static_cast<uint8_t>(Value >> (8 * i)));
}

uint64_t GetNumber(const uint8_t* In)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | In[i];
    return value;
}

// The user's data folder for backups of files whose own folder takes no new file.
std::string DataFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (data && data[0] == '/')
        base = data;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        base = std::string(home) + "/.local/share";
    else
        return {};
    return base + "/vorlane/interrupted-saves";
}

bool MakeFolders(const std::string& Folder)
{
    for (size_t slash = Folder.find('/', 1);; slash = Folder.find('/', slash + 1)) {
        const std::string part = Folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// Where a backup of Target may be: beside it, then in the data folder (under a name made of
// the file's whole path, so files of the same name in other folders keep apart).
std::vector<std::string> BackupPaths(const std::string& Target)
{
    const std::string dir = DirectoryOf(Target);
    const std::string name = NameOf(Target);
    std::vector<std::string> paths{dir + "/" + SideName(name, BackupTag, NameMaxOf(dir), 0)};
    const std::string data = DataFolder();
    if (!data.empty()) {
        char* real = ::realpath(dir.c_str(), nullptr);
        const std::string whole = (real ? std::string(real) : dir) + "/" + name;
        std::free(real);
        paths.push_back(data + "/" + Hex(HashOf(whole), 16) + ".keep");
    }
    return paths;
}

enum class TBackupRead { Missing, Torn, Whole };

TBackupRead ReadBackup(const std::string& Path, TBackup& Backup)
{
    std::vector<uint8_t> bytes;
    const int error = ReadFileContents(Path, bytes);
    if (error)
        return error == ENOENT ? TBackupRead::Missing : TBackupRead::Torn;
    if (bytes.size() < BackupHeaderSize ||
        !std::equal(BackupMagic, BackupMagic + sizeof BackupMagic, bytes.begin()))
        return TBackupRead::Torn;
    const uint8_t* h = bytes.data() + sizeof BackupMagic;
    Backup.Path = Path;
    Backup.OldSize = GetNumber(h);
    Backup.OldHash = GetNumber(h + 8);
    Backup.NewSize = GetNumber(h + 16);
    Backup.NewHash = GetNumber(h + 24);
    Backup.Old.assign(bytes.begin() + BackupHeaderSize, bytes.end());
    // Cut off while it was written: the file it was for was not touched yet.
    if (Backup.Old.size() != Backup.OldSize || HashOf(Backup.Old) != Backup.OldHash)
        return TBackupRead::Torn;
    return TBackupRead::Whole;
}

// The backup an interrupted save of Target left, when the file holds neither its old nor its
// new contents. Backups that are no longer needed are removed on the way.
std::optional<TBackup> FindMixedBackup(const std::string& Target, const std::vector<uint8_t>* Current)
{
    std::vector<uint8_t> read;
    bool haveCurrent = Current != nullptr;
    for (const std::string& path : BackupPaths(Target)) {
        TBackup backup;
        const TBackupRead state = ReadBackup(path, backup);
        if (state == TBackupRead::Missing)
            continue;
        if (state == TBackupRead::Whole && !haveCurrent) {
            const int error = ReadFileContents(Target, read);
            // A file we cannot read now is left as it is, and its backup with it.
            if (error && error != ENOENT)
                continue;
            Current = &read;
            haveCurrent = true;
        }
        if (state == TBackupRead::Whole) {
            const uint64_t size = Current->size();
            const uint64_t hash = HashOf(*Current);
            const bool whole = (size == backup.OldSize && hash == backup.OldHash) ||
                (size == backup.NewSize && hash == backup.NewHash);
            // A file that is gone was removed by the user after the save.
            if (!whole && ::access(Target.c_str(), F_OK) == 0)
                return backup;
        }
        ::unlink(path.c_str());
    }
    return std::nullopt;
}

void DropBackups(const std::string& Target)
{
    for (const std::string& path : BackupPaths(Target))
        ::unlink(path.c_str());
}

// Writes Bytes as a new file at Path, whole or not at all when the file system has unnamed
// files; otherwise a file cut off part-way is told by its contents. 0 or the errno.
int WriteNewFile(const std::string& Path, std::span<const uint8_t> Bytes)
{
    const std::string dir = DirectoryOf(Path);
    int error = 0;
    if (UnnamedTemporaries) {
        const int fd = OpenUnnamed(dir, 0600, O_WRONLY);
        if (fd >= 0) {
            TFileHandle file(fd);
            error = WriteAt(fd, Bytes, 0);
            if (!error && ::fsync(fd) != 0)
                error = errno;
            if (!error)
                error = LinkUnnamed(fd, Path);
            if (!error) {
                SyncDirectory(dir);
                return 0;
            }
            if (error != ENOENT && error != EPERM && error != EOPNOTSUPP)
                return error;
        } else if (!NoUnnamedFiles(errno)) {
            return errno;
        }
    }
    const int fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    TFileHandle file(fd);
    error = WriteAt(fd, Bytes, 0);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (const int closed = file.Close(); !error)
        error = closed;
    if (error) {
        ::unlink(Path.c_str());
        return error;
    }
    SyncDirectory(dir);
    return 0;
}

// Before Target is written over with New, its Old contents go to a backup on the disk. When
// an earlier save was cut off, the file holds a mixture, and that save's backup (the last
// whole contents) is kept instead: Earlier tells so. 0, or the errno when no backup could be
// made anywhere.
int KeepOldContents(
    const std::string& Target, const std::vector<uint8_t>& Old, std::span<const uint8_t> New, bool& Earlier)
{
    Earlier = FindMixedBackup(Target, &Old).has_value();
    if (Earlier)
        return 0;
    std::vector<uint8_t> bytes(BackupMagic, BackupMagic + sizeof BackupMagic);
    PutNumber(bytes, Old.size());
    PutNumber(bytes, HashOf(Old));
    PutNumber(bytes, New.size());
    PutNumber(bytes, HashOf(New));
    bytes.insert(bytes.end(), Old.begin(), Old.end());
    int error = ENOENT;
    const std::string data = DataFolder();
    for (const std::string& path : BackupPaths(Target)) {
        if (!data.empty() && path.starts_with(data) && !MakeFolders(data)) {
            error = errno;
            continue;
        }
        ::unlink(path.c_str());
        error = WriteNewFile(path, bytes);
        if (!error)
            return 0;
    }
    return error;
}

// The file's mode forbids the user to write it: no write permission bit at all, or the
// user's own file without its owner's one. Only a person's choice makes a file so; the
// superuser, whom the bits do not stop, is held to them here too.
bool MadeReadOnly(const struct stat& Info)
{
    if (!S_ISREG(Info.st_mode))
        return false;
    return (Info.st_mode & 0222) == 0 || (Info.st_uid == ::geteuid() && (Info.st_mode & S_IWUSR) == 0);
}

enum class TReplace { Done, Failed, CannotReplace };

// The new contents go to a file of their own in the target's folder, reach the disk, and then
// take the target's name in one rename: a save that fails or is killed at any point leaves
// either the old file or the new one, never a mixture. That file is unnamed until the rename
// where the file system allows, so a killed save leaves nothing; otherwise it has a hidden
// name that the next save of the target removes.
TReplace ReplaceFile(
    const std::string& Target, const struct stat* Old, std::span<const uint8_t> Bytes, int& Error, bool Named)
{
    const std::string dir = DirectoryOf(Target);
    const std::string name = NameOf(Target);
    const size_t nameMax = NameMaxOf(dir);
    RemoveStaleTemporaries(dir, name, nameMax);
    // A new file gets the usual mode under the umask; a replaced one gets the old file's mode.
    const mode_t mode = Old ? (Old->st_mode & 07777) : 0666;
    std::string temp;
    int fd = -1;
    if (!Named) {
        fd = OpenUnnamed(dir, mode, O_WRONLY);
        if (fd < 0 && NoUnnamedFiles(errno))
            return ReplaceFile(Target, Old, Bytes, Error, true);
    } else {
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temp = dir + "/" + TempName(name, nameMax);
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd < 0 && errno != EEXIST)
                break;
        }
    }
    if (fd < 0) {
        Error = errno;
        return TReplace::CannotReplace;
    }
    TFileHandle file(fd);
    // Held until the rename, so no other save takes the file for one a killed save left.
    ::flock(fd, LOCK_EX);
    const auto dropTemp = [&] {
        if (!temp.empty())
            ::unlink(temp.c_str());
    };
    if (Old) {
        bool same = ::fchmod(fd, Old->st_mode & 07777) == 0;
        if (Old->st_uid != ::geteuid() || Old->st_gid != ::getegid())
            same = ::fchown(fd, Old->st_uid, Old->st_gid) == 0 && same;
        // A replacement that would change the file's owner or mode is not the user's file any
        // more; writing over the old one keeps both.
        if (!same) {
            dropTemp();
            return TReplace::CannotReplace;
        }
    }
    Error = WriteAt(fd, Bytes, 0);
    if (!Error && ::fsync(fd) != 0)
        Error = errno;
    if (Error) {
        dropTemp();
        return TReplace::Failed;
    }
    if (!Named) {
        // A new file takes its name at once; an old one is replaced from a name of its own.
        int linked = EEXIST;
        if (!Old)
            linked = LinkUnnamed(fd, Target);
        for (int attempt = 0; attempt < 100 && linked == EEXIST; ++attempt) {
            temp = dir + "/" + TempName(name, nameMax);
            linked = LinkUnnamed(fd, temp);
        }
        if (linked != 0) {
            temp.clear();
            if (linked == ENOENT || linked == EPERM || linked == EOPNOTSUPP)
                return ReplaceFile(Target, Old, Bytes, Error, true);
            Error = linked;
            return TReplace::Failed;
        }
        if (!Old && linked == 0 && temp.empty()) {
            SyncDirectory(dir);
            return TReplace::Done;
        }
    }
    if (::rename(temp.c_str(), Target.c_str()) != 0) {
        Error = errno;
        dropTemp();
        return TReplace::Failed;
    }
    SyncDirectory(dir);
    return TReplace::Done;
}

// Writing over the file itself is the only way to keep every hard link to it, or to save in a
// folder where no new file can be made. Its old contents are kept in a backup on the disk
// first, so a save cut off part-way can be undone (RestoreInterruptedSave); a write that fails
// puts them back at once. The room for the new contents is claimed before any byte changes,
// so a full disk fails untouched.
int WriteInPlace(const std::string& Target, std::span<const uint8_t> Bytes, bool Regular)
{
    if (!Regular) {
        // A device (a terminal, /dev/null) takes the bytes and has no contents to keep or cut.
        int fd = ::open(Target.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0 && errno == EACCES)
            fd = ::open(Target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return errno;
        TFileHandle file(fd);
        const int error = WriteAt(fd, Bytes, 0);
        const int closed = file.Close();
        return error ? error : closed;
    }
    // A file we may write but not read cannot have its old contents kept.
    const int fd = ::open(Target.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return errno;
    TFileHandle file(fd);
    std::vector<uint8_t> old;
    if (!ReadWhole(fd, old))
        return errno;
    bool earlier = false;
    if (const int error = KeepOldContents(Target, old, Bytes, earlier))
        return error;
    const auto dropBackup = [&] {
        if (!earlier)
            DropBackups(Target);
    };
    if (!Bytes.empty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(Bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT)) {
        const int error = errno;
        dropBackup();
        return error;
    }
    int error = WriteAt(fd, Bytes, 0);
    if (!error && ::ftruncate(fd, static_cast<off_t>(Bytes.size())) != 0)
        error = errno;
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (error) {
        if (WriteAt(fd, old, 0) == 0 && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 &&
            ::fsync(fd) == 0)
            dropBackup();
        return error;
    }
    DropBackups(Target);
    return file.Close();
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
        if (MadeReadOnly(info)) {
            result.Error = EACCES;
            result.ReadOnly = true;
            return result;
        }
    } else if (errno != ENOENT) {
        result.Error = errno;
        return result;
    }
    if (!exists || (S_ISREG(info.st_mode) && info.st_nlink <= 1)) {
        switch (ReplaceFile(target, exists ? &info : nullptr, Bytes, result.Error, !UnnamedTemporaries)) {
        case TReplace::Done:
            result.Error = 0;
            // A backup an earlier save cut off left is superseded by the whole new file.
            DropBackups(target);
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

bool InterruptedSaveLeftMixedFile(const std::string& Path)
{
    return FindMixedBackup(ResolveSaveTarget(Path), nullptr).has_value();
}

int RestoreInterruptedSave(const std::string& Path)
{
    const std::optional<TBackup> backup = FindMixedBackup(ResolveSaveTarget(Path), nullptr);
    if (!backup)
        return 0;
    return SaveFileContents(Path, backup->Old).Error;
}

void RemoveKilledSaveTemporaries(const std::string& Path)
{
    const std::string target = ResolveSaveTarget(Path);
    const std::string dir = DirectoryOf(target);
    RemoveStaleTemporaries(dir, NameOf(target), NameMaxOf(dir));
}

void AllowUnnamedTemporaries(bool Allow)
{
    UnnamedTemporaries = Allow;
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
