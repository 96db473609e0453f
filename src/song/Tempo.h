#pragma once
// The rules of the tempo dialog's edit, as plain functions over its text. A song tempo is 1..500
// quarter notes a minute.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int32_t MinTempo = 1;
inline constexpr int32_t MaxTempo = 500;

// The edit's text read as a whole number, or nullopt.
std::optional<int32_t> TempoTextValue(std::string_view Text);

// After a key is released: more than three characters become "500", then nothing becomes "1".
std::string TempoTextAfterKey(std::string Text);

// After any change: a non-zero whole number is written plainly ("007" -> "7"); zero and
// non-numbers stay as typed.
std::string TempoTextNormalized(std::string Text);

// Up and Down step by one inside 1..500; outside it the value stays.
int32_t TempoStepUp(int32_t Tempo);
int32_t TempoStepDown(int32_t Tempo);
// Half truncates (1 becomes 0); Double counts a non-number as -1 and clamps to 1..500.
int32_t TempoHalf(int32_t Tempo);
int32_t TempoDouble(std::string_view Text);

// What OK answers: the text read as a whole number (-1 when it is none), clamped to 1..500.
int32_t TempoResult(std::string_view Text);
