#pragma once
// Whole-file saves for the song file, the MIDI file and the text exports: through symbolic and
// hard links to the file the user meant, keeping its permissions, and never leaving a
// half-written file where a whole one was, even when the program is killed part-way.
//
// A file that can be replaced gets its new contents in an unnamed file in its folder, which
// reaches the disk and then takes the file's name in one rename; a kill before that leaves
// the old file and nothing else, since an unnamed file vanishes with the process. Where the
// file system has no unnamed files, the temporary file has a name of its own (a hidden name
// beside the file) and the next save of that file removes any such name a killed save left.
//
// A file that must be written over where it stands (it has other hard links, it belongs to
// someone else, its folder takes no new file or the disk has no free inode) has its old
// contents copied to a backup first, beside it or in the user's data folder, and written to
// the disk before any byte of the file changes; the backup goes once the new contents are
// whole. A save cut off in between leaves the backup, and the next look at the file
// (InterruptedSaveLeftMixedFile) tells a file holding part of the new text, which
// RestoreInterruptedSave puts back as it was.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The file a save to Path writes: the end of its chain of symbolic links (a link to a file not
// there yet gives the path it would be created at). Path itself when it is no link.
std::string ResolveSaveTarget(const std::string& Path);

struct TSafeSaveResult {
    int Error = 0;         // errno of the step that failed, 0 when the file was written
    bool InPlace = false;  // written over the old file rather than replacing it
    bool ReadOnly = false; // refused: the user made the file read-only (Error is EACCES)
    bool Ok() const { return Error == 0; }
};

// Writes Bytes as the whole of the file at Path (see ResolveSaveTarget). On failure the old
// file holds its old contents and no temporary file is left. A regular file without write
// permission for the user (for the superuser: without any write permission bit) is not
// written: the user made it read-only.
TSafeSaveResult SaveFileContents(const std::string& Path, std::span<const uint8_t> Bytes);
TSafeSaveResult SaveFileContents(const std::string& Path, std::string_view Text);

// True when a save of Path was cut off while it wrote the file in place, so the file holds
// neither its old nor its new contents and a backup of the old ones is kept. Backups that are
// no longer needed (the save ended whole, or never touched the file) are removed here.
bool InterruptedSaveLeftMixedFile(const std::string& Path);
// Puts back the old contents of such a file and removes the backup: 0, or the errno.
int RestoreInterruptedSave(const std::string& Path);
// Removes the temporary files that killed saves of Path left beside it (a save killed in the
// moment its unnamed file gets a name, or on a file system without unnamed files). Every save
// does so first; opening the file may too.
void RemoveKilledSaveTemporaries(const std::string& Path);

// Whether a save may use unnamed temporary files where the file system has them (the default).
// Off, every save takes the road of file systems without them; for tests and the kill bench.
void AllowUnnamedTemporaries(bool Allow);

// Reads the whole file at Path into Bytes: 0, or the errno of the failure. A folder opens like
// a file but cannot be read, which is told here (EISDIR) rather than left to the first read.
int ReadFileContents(const std::string& Path, std::vector<uint8_t>& Bytes);
