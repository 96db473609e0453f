/*
 * Builds the fixed-width text table that sums up a song's pages, and reads a page number back out
 * of a row. Each row starts with its page number, because pages without content are left out and a
 * row's position does not tell its page.
 */
#include "song/Mixer.h"

#include "song/TextUtil.h"

// Values no branch names, 59 to 70 and anything outside 0 to 127, fall through to Center.
std::string GetTextValueFromBalance(int32_t Balance)
{
    if (Balance == 0)
        return "Full Left";
    if (Balance >= 1 && Balance <= 52)
        return "Left";
    if (Balance >= 53 && Balance <= 58)
        return "Left/Center";
    if (Balance >= 71 && Balance <= 76)
        return "Right/Center";
    if (Balance >= 77 && Balance <= 126)
        return "Right";
    if (Balance == 127)
        return "Full Right";
    return "Center";
}

std::string PadRight(std::string_view Text, size_t Width)
{
    std::string Out(Utf8LeftView(Text, Width));
    const size_t Chars = Utf8Length(Out);
    if (Chars < Width)
        Out.append(Width - Chars, ' ');
    return Out;
}

namespace {

std::string Columns(const std::string (&Texts)[9])
{
    // The widths add up to 79, and the blank after each column makes a row 88 characters long.
    static constexpr size_t Widths[9] = {2, 10, 4, 4, 4, 15, 5, 5, 30};
    std::string Line;
    for (size_t I = 0; I < 9; ++I)
        Line += PadRight(Texts[I], Widths[I]) + " ";
    return Line;
}

std::string NumberOrEmpty(int32_t Value)
{
    return Value == 0 ? std::string() : std::to_string(Value);
}

} // namespace

std::string MixerSummaryHeader()
{
    return Columns({"", "Tab", "Mute", "Vol", "Chan", "Balance", "Delay", "Trans", "Instrument"});
}

std::string MixerSummaryRow(int32_t Number, const TTabStorage& Page)
{
    // Channels are stored from 0 and shown from 1, so the drum channel 9 appears as 10.
    return Columns({std::to_string(Number), Page.Name, Page.Mute ? "X" : "", std::to_string(Page.Volume),
        std::to_string(Page.Channel + 1), GetTextValueFromBalance(Page.Balance), NumberOrEmpty(Page.Delay),
        NumberOrEmpty(Page.MixerKey), Page.Channel == 9 ? "Drums" : Page.PatchName});
}

std::vector<std::string> MixerSummaryRows(const TTabPages& Pages, int32_t DrumPatternCount)
{
    std::vector<std::string> Rows;
    for (int32_t N = 1; N <= Pages.Count; ++N) {
        const TTabStorage& Page = Pages.Page(N);
        const size_t Index = static_cast<size_t>(N - 1);
        // Pages count from 1 but FTabLines from 0, and the size test must come before the
        // indexing.
        const bool HasContent = Page.Kind == "Drums"
            ? DrumPatternCount > 0
            : Index < Pages.FTabLines.size() && !Pages.FTabLines[Index].empty();
        if (HasContent)
            Rows.push_back(MixerSummaryRow(N, Page));
    }
    return Rows;
}

int32_t MixerSummaryRowPage(std::string_view Row)
{
    // A row starting with "12 " gives 12; without a blank, find returns npos and the whole row is
    // read.
    const size_t Blank = Row.find(' ');
    const int32_t N = StrToIntNaN(Trim(Row.substr(0, Blank)));
    return N == NotANumber ? 0 : N;
}
