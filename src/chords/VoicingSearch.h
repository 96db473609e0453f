#pragma once
// The voicing search: every fingering of a chord on a fretted page inside a fret window, found by
// a greedy walk over each tone order of the chord. The results are a visible line per voicing
// (ready for the editor) and a key line that names it and feeds the chord diagram.
//
// String index 0 is the lowest string of the page, n - 1 the highest; string index i is tab slot
// 5 - i. The search runs on any thread: it polls a cancel flag and reports a running count.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chords/ChordBox.h"
#include "chords/ChordFormulas.h"

struct TVoicingRequest {
    std::string Root;     // as chosen: "C", "C#", "Db", ...
    std::string Type;     // type name, or a user chord's label
    std::string Position; // "ALL", "0" .. "11"
    int32_t Strings = 0;  // 3..6
    int32_t Reach = 4;    // 1..8
    bool RootOnLowest = false;
    bool IncludeOpen = false;
    bool AllowInsideUnplayed = false;
    bool NoRoot = false;
    std::string UserFormula;       // a user chord's degree list; empty for a built-in type
    std::string MelodyNote;        // note the melody string must sound; "" for none
    int32_t MelodyString = -1;     // 1 = highest string; -1 for none
    bool MelodyBoxChecked = false; // the standard mode's melody box, which turns the test on too
    bool StopAtFirst = false;
    TStringTuning Tuning{24, 24, 24, 24, 24, 24}; // per string index
    bool ShortFifthString = false;                // string index 0 is a drone without frets 1 to 4
    std::string DurationToken = " Q";
};

struct TVoicingResult {
    std::vector<std::string> Lines; // visible lines
    std::vector<std::string> Keys;  // key lines, parallel to Lines
    int32_t Count = 0;              // key lines at a normal end; 0 when stopped or without tone orders
    int32_t RunningTotal = 0;       // voicings added so far, as the progress shows it
    bool Stopped = false;
    bool TooManyTones = false;
    std::string Warning;       // to show at the end (lines separated by "\r"); empty for none
    TFormulaMessages Messages; // from spelling the formula (unknown degree names)
};

// Progress: the running total after each tone order.
struct TSearchControl {
    const std::atomic<bool>* Cancel = nullptr;
    std::function<void(int32_t Total)> Progress;
};

inline constexpr std::string_view NoCalcWarningNoRoot =
    "Can not calculate this chord using the current settings.\rTry creating a user-defined chord with fewer "
    "scale degrees in it.";
inline constexpr std::string_view NoCalcWarning =
    "Can not calculate this chord using the current settings.\rTry the \"Don't use a root\" option. \rIf all "
    "else fails, you can create a user-defined chord with fewer scale degrees in it.";

// Position value of a position list item other than "ALL": "0" and "1" both give 0, "k" gives
// k - 1; a text that is not a number gives a window beyond every fret.
int64_t PositionValue(std::string_view Position);

// The open note of each string index, in half steps above E (not negative).
std::array<int32_t, 6> BuildOpenStringNotes(const TStringTuning& Tuning, int32_t Strings);

// The fret (or -1) per string index at which each string plays a note of pitch class Pitch
// (0 = E) inside the window of position value P. A negative Pitch has no fret.
std::array<int32_t, 6> FindToneFrets(int32_t Pitch, bool IncludeOpen, const std::array<int32_t, 6>& OpenNotes,
    int32_t Strings, int32_t Reach, int64_t P, bool ShortFifthString = false);

// The search over given tone orders.
TVoicingResult SearchVoicings(
    const TVoicingRequest& Request, std::span<const TCFormula> Orders, const TSearchControl& Control = {});

// The tone orders of the request's chord: the user degree list's when there is one, else every
// row of the type in Table; both spelled from the sharp root.
TCFArray ChordToneOrders(
    const TVoicingRequest& Request, const TChordFormulaTable& Table, TFormulaMessages* Messages = nullptr);

// The whole search of the calculator: the chord's tone orders, then SearchVoicings. No tone order
// gives an empty result without a message.
TVoicingResult CalculateChords(
    const TVoicingRequest& Request, const TChordFormulaTable& Table, const TSearchControl& Control = {});

// "Eb", "Db", "Gb", "Ab", "Bb" (exactly) as sharps; any other text unchanged.
std::string SharpRoot(std::string_view Root);

// Pitch class of a sharp note name (0 = "E"), -1 for anything else.
int32_t SharpNotePitch(std::string_view Name);
