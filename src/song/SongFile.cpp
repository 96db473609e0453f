/*
 * Turns the bytes of a text file into editor lines and back, and moves the song's values between
 * header lines and the page and song records. On reading, the file is loaded whole, split and
 * decoded line by line, and the header lines are taken out as a separate step; writing runs the
 * other way and saves the encoded text in one go. The map of old bytes filled on reading must be
 * handed back when writing, or lines that were not UTF-8 come out converted. Nothing is kept here
 * between calls; results go to the caller's lists and records.
 */
#include "song/SongFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "midi/SafeFile.h"
#include "song/GmPatches.h"
#include "song/TextUtil.h"
#include "song/TimeSig.h"
#include "song/Tuning.h"

namespace {

// The lead byte gives the number of bytes that follow and the top bits of the code point; each
// following byte adds six bits. C3 A9 gives 3, then 3 shifted left by six with 29 hex added, which
// is E9. An empty line and plain ASCII pass, so such lines never reach the legacy map.
bool IsValidUtf8(std::string_view s)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        uint32_t cp = 0;
        // C0 and C1 could only start overlong two-byte forms, so the range begins at C2 and that
        // length needs no check further down.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a character cut off by the end of
        // the line is refused before the loop could read past the view.
        if (i + static_cast<size_t>(extra) >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (d & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Three bytes reach up to U+FFFF, which is enough for the Windows-1252 characters passed in here.
// 20AC takes the last branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 0x80..0x9F; the five unassigned codes map to the C1 controls, as the
// system's own conversion does.
constexpr uint16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Cannot fail, since each byte has a character: the table covers 80 to 9F, and from A0 up the byte
// value is the code point, so E9 becomes C3 A9. No two bytes share a character, so lines that
// decode to the same text also had the same bytes, and the legacy map needs one entry for them.
std::string Cp1252ToUtf8(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += ch;
        else if (c < 0xA0)
            AppendUtf8(out, Cp1252High[c - 0x80]);
        else
            AppendUtf8(out, c);
    }
    return out;
}

// The value of a header line: the text from its first blank to the end, trimmed.
std::string HeaderValue(const std::string& line)
{
    const size_t blank = line.find(' ');
    return blank == std::string::npos ? std::string() : Trim(std::string_view(line).substr(blank));
}

// Takes every line holding `tag` out of `lines`; true with the last one's value when any did.
bool TakeTag(std::vector<std::string>& lines, std::string_view tag, std::string& value)
{
    // The list is compacted in place: `out` is the slot for the next kept line and never runs
    // ahead of `i`, so kept lines stay in order. The tag may stand anywhere in a line, and `value`
    // is left alone when no line matches.
    bool found = false;
    size_t out = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(tag) != std::string::npos) {
            value = HeaderValue(lines[i]);
            found = true;
        } else {
            // Until a line has been taken out both indexes are equal, and moving a string onto
            // itself could lose its text.
            if (out != i)
                lines[out] = std::move(lines[i]);
            ++out;
        }
    }
    lines.resize(out);
    return found;
}

// Duplicates of a tag all get the new value, so whichever one a later read takes last is right. A
// missing tag goes to the front, so of several inserted in turn the first ends up lowest.
void PutTag(std::vector<std::string>& lines, std::string_view tag, const std::string& value)
{
    std::string line = std::string(tag) + value;
    bool found = false;
    for (std::string& l : lines) {
        if (l.find(tag) != std::string::npos) {
            l = line;
            found = true;
        }
    }
    if (!found)
        lines.insert(lines.begin(), std::move(line));
}

// Words whatever errno holds at this moment, so it has to run before another system call can
// change it.
std::string SystemError(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

} // namespace

// `lines` and the `utf8` flags grow together, one flag per line. The bytes a, CRLF, LF, b give
// "a", "" and "b": the CRLF is one break, and the LF after it ends an empty line. Both results are
// cleared first, so empty input leaves them empty.
void DecodeTextFileLines(std::string_view bytes, std::vector<std::string>& lines, TLegacyLines* legacy)
{
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, 3) == ByteOrderMark)
        bytes.remove_prefix(3);
    lines.clear();
    if (legacy)
        legacy->clear();
    std::vector<bool> utf8;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        utf8.push_back(IsValidUtf8(line));
        if (utf8.back()) {
            lines.emplace_back(line);
        } else {
            lines.push_back(Cp1252ToUtf8(line));
            if (legacy)
                legacy->emplace(lines.back(), std::string(line));
        }
        start = end;
        // With a single byte left the comparison fails and the step is 1, so a CR at the very end
        // is still one break. After a final break `start` equals the size and the loop ends
        // without adding an empty line.
        if (start < bytes.size())
            start += bytes.compare(start, 2, "\r\n") == 0 ? 2 : 1;
    }
    // The map knows a line only by its text, so it could not tell such twins apart when writing.
    // This waits until the whole text is split, because the UTF-8 twin may stand before or after
    // the other.
    if (legacy && !legacy->empty())
        for (size_t i = 0; i < lines.size(); ++i)
            if (utf8[i])
                legacy->erase(lines[i]);
}

// Lines are looked up by their present text, so an edited line no longer matches its entry and
// goes out as UTF-8, while an unedited one finds its old bytes.
std::string EncodeTextFileLines(std::span<const std::string> lines, const TLegacyLines* legacy)
{
    std::string text;
    // The 3 leaves room for a byte order mark. The sum is only a reservation, as old bytes can
    // differ in length from the text.
    size_t total = 3;
    for (const std::string& l : lines)
        total += l.size() + 2;
    text.reserve(total);
    for (const std::string& l : lines) {
        const std::string* bytes = &l;
        if (legacy)
            if (const auto old = legacy->find(l); old != legacy->end())
                bytes = &old->second;
        text += *bytes;
        text += "\r\n";
    }
    // A first line that starts with U+FEFF would be taken for the byte order mark and lost.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.insert(0, "\xEF\xBB\xBF");
    return text;
}

// The file is read to its end before decoding, because a line break or a character can be split
// between two chunks. `lines` and `legacy` are touched only after that, so on failure they still
// hold what they held before.
bool ReadTextFileLines(
    const std::string& path, std::vector<std::string>& lines, std::string* error, TLegacyLines* legacy)
{
    // Without O_NONBLOCK, opening a pipe would wait for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error)
            *error = SystemError("Cannot open", path);
        return false;
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // A folder, a pipe or a device holds no song, and /dev/zero would never end.
        if (error)
            *error = "Cannot read " + path + ": not a regular file";
        ::close(fd);
        return false;
    }
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0)
            break;
        // A read interrupted by a signal is simply repeated. For a real error the message is made
        // before the file is closed, since closing can change errno.
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (error)
                *error = SystemError("Cannot read", path);
            ::close(fd);
            return false;
        }
        text.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    DecodeTextFileLines(text, lines, legacy);
    return true;
}

bool WriteTextFileLines(const std::string& path, std::span<const std::string> lines, std::string* error,
    const TLegacyLines* legacy)
{
    const TSafeSaveResult saved = SaveFileContents(path, EncodeTextFileLines(lines, legacy));
    if (!saved.Ok()) {
        if (error && saved.ReadOnly) {
            *error = path + " is read-only";
        } else if (error) {
            // SystemError takes its reason from errno, so the error kept in the save result is put
            // back there first.
            errno = saved.Error;
            *error = SystemError("Cannot write", path);
        }
        return false;
    }
    return true;
}

// The precision pads each part to at least two digits: 6 and 8 give "0608", 12 and 16 give "1216".
std::string FormatTimeSignature(int32_t upper, int32_t lower)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.02d%.02d", upper, lower);
    return buf;
}

// Without their tags the tuning, program, program name and tempo stay as they were, so defaults
// for them must be set beforehand. The time signature is always written.
void ReadSongHeader(std::vector<std::string>& lines, TTabStorage& page1, TSongSettings& song)
{
    std::string value;
    int32_t number = 0;
    if (TakeTag(lines, TagTuning, value))
        page1.Tuning = IsValidTuning(value) ? value : page1.DefaultTuning;
    // A program that is not a number sounds as 24; one out of range, as the page's default. Either
    // way the label must name the program that sounds, whatever name the file gave the bad one.
    bool badPatch = false;
    std::string soundingName;
    // The text of the program tag does not occur inside the program name tag, so taking one out
    // leaves the other for its own step.
    if (TakeTag(lines, TagPatch, value)) {
        if (!TryParseWholeNumber(value, number)) {
            badPatch = true;
            page1.Patch = NonNumericPatch;
            soundingName = std::string(PatchCaption(NonNumericPatch));
        } else if (number < 0 || number > 127) {
            badPatch = true;
            page1.Patch = page1.DefaultPatch;
            soundingName = page1.DefaultPatchName;
        } else {
            page1.Patch = number;
        }
    }
    if (TakeTag(lines, TagPatchName, value))
        page1.PatchName = value;
    // Has to follow the name tag, whose value would otherwise replace the name chosen here.
    if (badPatch)
        page1.PatchName = soundingName;
    if (TakeTag(lines, TagTempo, value))
        song.Tempo = TryParseWholeNumber(value, number) && number >= 1 ? std::min(number, 500) : DefaultTempo;
    // A missing tag or one that is not a number gives that part its 4; a numerator outside 1..64
    // or a denominator the dialog does not list makes the song 4/4, since the dialog and the
    // position arithmetic can use nothing else.
    int32_t upper = 4, lower = 4;
    if (TakeTag(lines, TagSigUpper, value) && TryParseWholeNumber(value, number))
        upper = number;
    if (TakeTag(lines, TagSigLower, value) && TryParseWholeNumber(value, number))
        lower = number;
    const bool Usable = upper >= 1 && upper <= MaxTimeSigNumerator && TimeSigDenominatorIndex(lower) >= 0;
    song.TimeSignature = Usable ? FormatTimeSignature(upper, lower) : FormatTimeSignature(4, 4);
}

// Works on its own copy of the list, so an editor's lines passed in by copy stay free of header
// lines.
std::vector<std::string> WriteSongHeader(
    std::vector<std::string> lines, const TTabStorage& page1, const TSongSettings& song)
{
    const int32_t upper = TimeSigUpper(song.TimeSignature);
    const int32_t lower = TimeSigLower(song.TimeSignature);
    PutTag(lines, TagTuning, std::string(page1.Tuning));
    PutTag(lines, TagPatch, std::to_string(page1.Patch));
    PutTag(lines, TagPatchName, std::string(page1.PatchName));
    PutTag(lines, TagTempo, std::to_string(song.Tempo));
    PutTag(lines, TagSigUpper, std::to_string(upper));
    PutTag(lines, TagSigLower, std::to_string(lower));
    return lines;
}

// The default fields of each page are only read, so a reset can be repeated with the same outcome.
void ResetSongValues(std::span<TTabStorage> pages, TSongSettings& song)
{
    song.Tempo = DefaultTempo;
    song.SongKey = 0;
    song.TimeSignature = std::string(DefaultTimeSignature);
    for (TTabStorage& p : pages) {
        p.Volume = 100;
        p.Balance = 64;
        p.Patch = p.DefaultPatch;
        p.PatchName = p.DefaultPatchName;
        p.Channel = p.DefaultChannel;
        p.Tuning = p.DefaultTuning;
        p.Modified = false;
        p.Bank = 0;
        p.Delay = 0;
        p.MixerKey = 0;
        p.Mute = false;
        p.Solo = false;
        p.ChordRoot = std::string(DefaultChordRoot);
        p.ChordType = std::string(DefaultChordType);
    }
}

// An empty folder gives a bare file name; adding the slash there would point to the root folder.
std::string UntitledSongFileName(const std::string& folder, const std::string& ext)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + "Untitled." + ext;
}

// A dot counts only behind the last slash: "/a.b/song" with "vxl" gives "/a.b/song.vxl", not
// "/a.vxl".
std::string ChangeFileExt(const std::string& path, const std::string& ext)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExt ? path.substr(0, dot) : path) + "." + ext;
}

// `ext` comes without its dot. With "vxl", "song.txt" becomes "song.vxl".
std::string SongSaveFileName(const std::string& path, const std::string& ext)
{
    return LowerFileExt(path) == "." + LowerCase(ext) ? path : ChangeFileExt(path, ext);
}

// A path that ends in a slash gives an empty name.
std::string ExtractFileName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// For "/song" the slash is at 0, and cutting there would leave an empty text, which is the answer
// for a path with no folder at all.
std::string ExtractFileDir(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Looks at the file name alone, so a dot in a folder name is not taken for an extension. Only A to
// Z are changed, so the bytes of other UTF-8 letters pass through whatever the locale.
std::string LowerFileExt(const std::string& path)
{
    const std::string name = ExtractFileName(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    std::string ext = name.substr(dot);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return ext;
}
