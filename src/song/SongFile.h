#pragma once
// The song file and the song document's values: the editor lines of a song plus six header
// lines ("*" lines, so a file loaded as plain text never sounds them) that carry page 1's
// tuning and program, the tempo and the time signature.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "song/Durations.h"
#include "song/TabStorage.h"

inline constexpr std::string_view TagTuning = "*ZTUNINGZ: ";
inline constexpr std::string_view TagPatch = "*ZPATCHZ: ";
inline constexpr std::string_view TagPatchName = "*ZPATCHNAMEZ: ";
inline constexpr std::string_view TagTempo = "*ZTEMPOZ: ";
inline constexpr std::string_view TagSigUpper = "*ZSIGUPPERZ: ";
inline constexpr std::string_view TagSigLower = "*ZSIGLOWERZ: ";

inline constexpr std::string_view DefaultTimeSignature = "0404";
// The program a song file's program tag gives when its value is not a number.
inline constexpr int32_t NonNumericPatch = 24;

// Song-wide values the main window keeps beside the pages.
struct TSongSettings {
    int32_t Tempo = DefaultTempo;                                  // quarter notes per minute
    std::string TimeSignature = std::string(DefaultTimeSignature); // "%.02d%.02d"
    int32_t SongKey = 0;                                           // half steps
};

// The lines of a song file that were not UTF-8, by the text they were read as, with the bytes
// they had: a line that comes back unedited is written as it came, so an old file's other
// encoding is not rewritten behind the user's back. A text that the same file also held as a
// UTF-8 line is not listed (both are written as UTF-8).
using TLegacyLines = std::map<std::string, std::string>;

// Splits a text file's bytes into lines: CRLF, LF and a lone CR all end a line, in any mix, and
// a final break adds no line; a UTF-8 byte order mark at the start is dropped. Each line is
// decoded on its own: a valid UTF-8 line is kept as it is, any other line is taken as
// Windows-1252 and converted (and listed in `legacy`), so every line comes back as UTF-8.
void DecodeTextFileLines(
    std::string_view bytes, std::vector<std::string>& lines, TLegacyLines* legacy = nullptr);
// The bytes of the lines with CRLF after each one; a line listed in `legacy` gets its old bytes.
// A text whose first bytes would read as a byte order mark gets one in front, so reading it back
// gives the same first line.
std::string EncodeTextFileLines(std::span<const std::string> lines, const TLegacyLines* legacy = nullptr);

// Reads a text file as lines (DecodeTextFileLines). Only a regular file is read: a folder, a
// pipe or a device is refused at once, never waited on. False (with a reason) when it can't be
// read.
bool ReadTextFileLines(const std::string& path, std::vector<std::string>& lines, std::string* error = nullptr,
    TLegacyLines* legacy = nullptr);

// Writes the lines (EncodeTextFileLines), through links to the file they name and keeping its
// mode (SaveFileContents), so a failed write leaves the old file as it was. A file the user
// made read-only is not written: the reason is then "<path> is read-only".
bool WriteTextFileLines(const std::string& path, std::span<const std::string> lines,
    std::string* error = nullptr, const TLegacyLines* legacy = nullptr);

// "%.02d%.02d" of numerator and denominator.
std::string FormatTimeSignature(int32_t upper, int32_t lower);

// Takes the header lines out of `lines` and applies them: page 1's `Tuning`, `Patch` and
// `PatchName`, the tempo and the time signature. For each tag every line that holds it is
// read (the last one wins) and removed. A value that is not a number gets the file format's
// fallback: a program of 24 (named as the patch picker names it), a tempo of 120, and 4 for
// that one part of the time signature. Values nothing downstream could use are replaced too,
// so no reader divides by zero or reads letters as a tuning: a tempo below 1 gives 120 and one above 500 gives 500;
// a numerator outside 1..99, a denominator that is not a power of two up to 64, a program
// outside 0..127 and a tuning that is not twelve digits give their defaults; a program out of
// range also gives the default program's name, so the label names what sounds.
void ReadSongHeader(std::vector<std::string>& lines, TTabStorage& page1, TSongSettings& song);

// The lines with the header lines put in: a line holding a tag is replaced by the tag and
// its value, a tag no line holds is inserted as the first line (so a song without header
// lines starts with SIGLOWER, SIGUPPER, TEMPO, PATCHNAME, PATCH, TUNING).
std::vector<std::string> WriteSongHeader(
    std::vector<std::string> lines, const TTabStorage& page1, const TSongSettings& song);

// The song values of a new song: tempo 120, key 0, 4/4; every page back to its sound
// defaults (volume 100, balance 64, default program, channel and tuning, no delay, key,
// bank, mute, solo or modified flag) and the chord calculator to C Major.
void ResetSongValues(std::span<TTabStorage> pages, TSongSettings& song);

// Folder + "Untitled." + extension.
std::string UntitledSongFileName(const std::string& folder, const std::string& ext);
// The path with its extension replaced by (or given) "." + ext.
std::string ChangeFileExt(const std::string& path, const std::string& ext);
// The file a plain Save writes: the path with the extension "." + ext, except that an extension
// that is already that one in other letters ("SONG.VXL") stays, so the song goes back to the
// file it came from.
std::string SongSaveFileName(const std::string& path, const std::string& ext);
// The name after the last folder separator.
std::string ExtractFileName(const std::string& path);
// The folder part, without the last separator.
std::string ExtractFileDir(const std::string& path);
// The extension with its dot, lower-cased ASCII ("" when there is none).
std::string LowerFileExt(const std::string& path);
