/*
 * Lays bars out as fixed-pitch text and writes lines of text to disk. BuildAsciiTab emits the
 * heading, then feeds the bars to one TAsciiBlock, which grows its string and duration rows to the
 * right and is flushed after every second bar. Flush copies the rows without clearing them, so the
 * left bar of a pair has to be added with StartsRow set, or it would continue the previous block.
 */
#include "song/AsciiTab.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "song/TextUtil.h"

namespace {

// The working lines of one block: six string lines (slot 0 first) and two duration lines.
class TAsciiBlock {
public:
    TAsciiBlock(const TAsciiTabOptions& Options) : FOptions(Options) { }

    // Adds a bar; answers whether its note lines were cut.
    bool AddBar(const TTabNotes& Notes, const TTabBar& Bar, bool StartsRow)
    {
        const int32_t N = std::min(Bar.Count, MaxBarNotes);
        // Gap between columns, shared out so that bars come out about equally wide. A Count of 5
        // gives 33 / 6 = 5: a leading gap of 5 and four notes of 2 + 5 make 33 characters before
        // the bar line.
        const int32_t C = (38 - N) / (N + 1);
        const std::string Dashes(static_cast<std::size_t>(std::max(C, 0)), '-');
        const std::string Blanks(static_cast<std::size_t>(std::max(C, 0)), ' ');
        if (StartsRow) {
            for (int Slot = 0; Slot < 6; ++Slot)
                FLines[Slot] = "|";
            if (FOptions.Durations)
                FLines[6] = FLines[7] = " ";
        }
        AddToStrings(Dashes);
        AddToDurations(Blanks);

        bool Cut = false;
        for (int32_t I = 0; I < Bar.Count - 1; ++I) {
            if (I + 1 > MaxBarNotes) {
                Cut = true;
                break;
            }
            const TTabNoteDat& Record = Notes.Records[Bar.First + static_cast<std::size_t>(I)];
            for (int Slot = 0; Slot < 6; ++Slot) {
                const int32_t Fret = Record.Frets[static_cast<std::size_t>(Slot)];
                // A note takes two columns on every string ("--", "-7" or "12"), which keeps the
                // six rows aligned.
                if (Fret == -1)
                    FLines[Slot] += "--";
                else if (Fret >= 10)
                    FLines[Slot] += std::to_string(Fret);
                else
                    FLines[Slot] += "-" + std::to_string(Fret);
                FLines[Slot] += Dashes;
            }
            if (FOptions.Durations) {
                FLines[6] = " ";
                const std::string D = Trim(Record.DurationText);
                const int32_t Length = static_cast<int32_t>(Utf8Length(D));
                // A single letter is shifted right to stand under the fret's last digit. Texts
                // over two characters take their excess from the gap: with C = 5, three characters
                // leave 4 blanks, still 7 columns.
                FLines[7] += Length == 1 ? " " + D : D;
                const int32_t Pad = Length > 2 ? C - (Length - 2) : C;
                FLines[7] += std::string(static_cast<std::size_t>(std::max(Pad, 0)), ' ');
            }
        }
        AddToStrings("|");
        AddToDurations(" ");
        // Runs after each bar because the appends above also write to rows the instrument lacks.
        // Cleared rows are still flushed, as empty lines.
        for (int32_t Row = 0; Row < FirstStringRow(FOptions.HighestString); ++Row)
            FLines[Row].clear();
        return Cut;
    }

    void Flush(std::vector<std::string>& Out) const
    {
        const int Count = FOptions.Durations ? 8 : 6;
        Out.insert(Out.end(), FLines.begin(), FLines.begin() + Count);
        Out.emplace_back();
        Out.emplace_back();
    }

private:
    void AddToStrings(const std::string& Text)
    {
        for (int Slot = 0; Slot < 6; ++Slot)
            FLines[Slot] += Text;
    }
    void AddToDurations(const std::string& Text)
    {
        if (!FOptions.Durations)
            return;
        FLines[6] += Text;
        FLines[7] += Text;
    }

    // Held by reference, so the options must outlive the block.
    const TAsciiTabOptions& FOptions;
    std::array<std::string, 8> FLines;
};

void AddAsciiTitle(std::vector<std::string>& Out, const std::string& Title)
{
    Out.emplace_back();
    Out.emplace_back();
    // Centres on column 40, counting characters, not bytes: 20 characters get 30 blanks, and very
    // long titles start at the margin.
    const int64_t Indent = 40 - int64_t(Utf8Length(Title)) / 2;
    Out.push_back(std::string(static_cast<std::size_t>(std::max<int64_t>(Indent, 0)), ' ') + Title);
    Out.push_back(std::string(40, ' '));
    Out.emplace_back();
}

} // namespace

TAsciiTab BuildAsciiTab(const TTabNotes& Notes, const TAsciiTabOptions& Options)
{
    TAsciiTab Tab;
    std::vector<std::string>& Out = Tab.Lines;
    Out.push_back("Tuning: " + Options.TuningText);
    Out.emplace_back();
    Out.push_back("(W)hole (H)alf (Q)uarter (E)ighth");
    Out.push_back("(S)ixteenth (T)hirtysecond sixty(F)ourth");
    Out.push_back("(.)dotted (/)triplet (-)tie");
    AddAsciiTitle(Out, Options.Title);

    TAsciiBlock Block(Options);
    bool StartsRow = true;
    for (const TTabBar& Bar : Notes.Bars) {
        if (Block.AddBar(Notes, Bar, StartsRow))
            Tab.Overflow = true;
        if (!StartsRow)
            Block.Flush(Out);
        StartsRow = !StartsRow;
    }
    // StartsRow is false here only after an odd number of bars, when the last one still waits
    // unflushed.
    if (!StartsRow)
        Block.Flush(Out);
    return Tab;
}

std::string AsciiTabFileName(std::string_view Chosen)
{
    return std::filesystem::path(std::string(Chosen)).replace_extension(".txt").string();
}

std::string SaveAsciiTabFile(const std::string& FileName, std::span<const std::string> Lines)
{
    // Binary mode keeps the explicit line ends below from being translated again on Windows.
    std::ofstream File(FileName, std::ios::binary | std::ios::trunc);
    if (!File)
        return "Cannot create file \"" + FileName + "\". " + std::strerror(errno);
    for (const std::string& Line : Lines)
        File << Line << "\r\n";
    // Closing flushes the buffer, so the check after it also catches errors that surface only
    // then.
    File.close();
    if (!File)
        return "Cannot write file \"" + FileName + "\".";
    return {};
}
