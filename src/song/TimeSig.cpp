#include "song/TimeSig.h"

#include "song/TextUtil.h"

namespace {

int32_t TwoDigits(std::string_view Text, std::size_t Pos)
{
    if (Text.size() != 4)
        return 0;
    const int32_t Value = StrToIntNaN(Text.substr(Pos, 2));
    return Value == NotANumber ? 0 : Value;
}

} // namespace

int32_t TimeSigUpper(std::string_view Text)
{
    return TwoDigits(Text, 0);
}

int32_t TimeSigLower(std::string_view Text)
{
    return TwoDigits(Text, 2);
}

std::string TimeSigDisplayText(std::string_view Text)
{
    std::string Result = std::to_string(TimeSigUpper(Text)) + "/" + std::to_string(TimeSigLower(Text));
    Result.resize(5, ' ');
    return Result;
}
