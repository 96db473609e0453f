#pragma once
// Whole-file saves for the song file, the MIDI file and the text exports: through symbolic and
// hard links to the file the user meant, keeping its permissions, and never leaving a
// half-written file where a whole one was.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The file a save to Path writes: the end of its chain of symbolic links (a link to a file not
// there yet gives the path it would be created at). Path itself when it is no link.
std::string ResolveSaveTarget(const std::string& Path);

struct TSafeSaveResult {
    int Error = 0;        // errno of the step that failed, 0 when the file was written
    bool InPlace = false; // written over the old file rather than replacing it
    bool Ok() const { return Error == 0; }
};

// Writes Bytes as the whole of the file at Path (see ResolveSaveTarget). On failure the old
// file holds its old contents and no temporary file is left.
TSafeSaveResult SaveFileContents(const std::string& Path, std::span<const uint8_t> Bytes);
TSafeSaveResult SaveFileContents(const std::string& Path, std::string_view Text);

// Reads the whole file at Path into Bytes: 0, or the errno of the failure. A folder opens like
// a file but cannot be read, which is told here (EISDIR) rather than left to the first read.
int ReadFileContents(const std::string& Path, std::vector<uint8_t>& Bytes);
