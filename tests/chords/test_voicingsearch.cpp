/*
 * Runs the chord voicing search from request to result and checks what it lists. Request fills in
 * a TVoicingRequest, CalculateChords turns it and the formula table into Lines and Keys that match
 * index by index, and SplitKey takes a key apart so that frets, notes and degrees can be checked
 * string by string. Sounded works out the notes again from the tuning, without relying on the
 * names in the key. The rules for the fret window are also tested on their own, through
 * PositionValue and FindToneFrets.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "chords/VoicingSearch.h"
#include "song/TextUtil.h"

namespace {

constexpr std::string_view GuitarTuning = "242424242424";
constexpr std::string_view MandolinTuning = "242445434139";
constexpr std::string_view BanjoTuning = "242728292946";

const TChordFormulaTable& Table()
{
    // Built at the first call and then shared by the tests, so the reference stays valid between
    // them.
    static const TChordFormulaTable T(BuiltInChordFormulas.begin(), BuiltInChordFormulas.end());
    return T;
}

// Turns on open strings and unplayed inside strings, which widens the search. A test that needs
// strict fret limits has to switch IncludeOpen off again.
TVoicingRequest Request(std::string Root, std::string Type, std::string Position, int32_t Strings,
    int32_t Reach, std::string_view Tuning = GuitarTuning)
{
    TVoicingRequest R;
    R.Root = std::move(Root);
    R.Type = std::move(Type);
    R.Position = std::move(Position);
    R.Strings = Strings;
    R.Reach = Reach;
    R.IncludeOpen = true;
    R.AllowInsideUnplayed = true;
    R.Tuning = StringTuningFromSlots(Tuning);
    return R;
}

// The fields of a key line after the name: n frets, n notes, n degrees.
struct TKeyFields {
    std::vector<int32_t> Frets;
    std::vector<std::string> Notes, Degrees;
};

TKeyFields SplitKey(const std::string& Key, int32_t N)
{
    std::vector<std::string> Fields;
    std::string Field;
    for (char C : Key) {
        if (C == ',') {
            Fields.push_back(Trim(Field));
            Field.clear();
        } else {
            Field += C;
        }
    }
    // No comma follows the last field, so it is still waiting in Field when the loop ends.
    Fields.push_back(Trim(Field));
    TKeyFields K;
    EXPECT_EQ(Fields.size(), static_cast<size_t>(1 + 3 * N)) << Key;
    for (int32_t I = 0; I < N && 1 + 3 * I < static_cast<int32_t>(Fields.size()); ++I) {
        K.Frets.push_back(StrToIntNaN(Fields[static_cast<size_t>(1 + I)]));
        K.Notes.push_back(Fields[static_cast<size_t>(1 + N + I)]);
        K.Degrees.push_back(Fields[static_cast<size_t>(1 + 2 * N + I)]);
    }
    return K;
}

// Counted in half steps from E, the same zero the open string notes use, so a sum modulo 12 can
// index it directly.
const char* const Names[12] = {"E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#"};

// What a string really sounds at a fret: the drone's open string sounds five half steps above
// the note its tuning names.
std::string Sounded(const TVoicingRequest& R, int32_t String, int32_t Fret)
{
    const auto Open = BuildOpenStringNotes(R.Tuning, R.Strings);
    const int32_t Drone = R.ShortFifthString && String == 0 && Fret == 0 ? 5 : 0;
    // Guitar string 1 is open at 5, so fret 3 gives 8, which is C.
    return Names[(Open[static_cast<size_t>(String)] + Fret + Drone) % 12];
}

} // namespace

TEST(VoicingSearch, GuitarCMajorAtTheNut)
{
    TVoicingRequest R = Request("C", "Major", "0", 6, 4);
    // Only voicings whose lowest sounding string plays C remain, which is why all four start at
    // fret 3 of string 1 and leave string 0 silent.
    R.RootOnLowest = true;
    const TVoicingResult Res = CalculateChords(R, Table());
    const std::vector<std::string> Lines = {
        "C Major, x,  3,  2,  0,  x,  x,  Q",
        "C Major, x,  3,  2,  0,  1,  x,  Q",
        "C Major, x,  3,  2,  0,  1,  0,  Q",
        "C Major, x,  3,  2,  0,  1,  3,  Q",
    };
    EXPECT_EQ(Res.Lines, Lines);
    ASSERT_EQ(Res.Keys.size(), 4u);
    // A silent string is x in a line but -1 in a key, with an empty note and an empty degree, so
    // the number of fields stays the same.
    EXPECT_EQ(Res.Keys[2], "C Major, -1, 3, 2, 0, 1, 0, , C, E, G, C, E, , 1, 3, 5, 1, 3");
    EXPECT_EQ(Res.Count, 4);
    EXPECT_EQ(Res.RunningTotal, 4);
    EXPECT_FALSE(Res.Stopped);
    EXPECT_TRUE(Res.Warning.empty());
}

TEST(VoicingSearch, FretWindow)
{
    const auto Open = BuildOpenStringNotes(StringTuningFromSlots(GuitarTuning), 6);
    EXPECT_EQ(Open, (std::array<int32_t, 6>{0, 5, 10, 15, 19, 24}));
    // Pitch classes from E: C = 8, G = 3, E = 0.
    struct TCase {
        std::string Position;
        int32_t Pitch;
        int32_t Reach;
        bool IncludeOpen;
        std::array<int32_t, 6> Frets; // lowest string first
    };
    // A position P above 1 with reach 4 covers frets P to P+3, while 0 and 1 both cover 0 to 4. At
    // position 0, C is fret 3 on string 1 (5+3 = 8) and fret 1 on string 4 (19+1 = 20, which is 8
    // modulo 12); string 3 would need fret 5 and stays at -1. Fret 0 is found there even without
    // IncludeOpen, because it lies inside the window.
    const TCase Cases[] = {
        {"0", 8, 4, false, {-1, 3, -1, -1, 1, -1}},
        {"1", 8, 4, false, {-1, 3, -1, -1, 1, -1}},
        {"5", 8, 4, false, {8, -1, -1, 5, -1, 8}},   // frets 5..8
        {"4", 8, 4, false, {-1, -1, -1, 5, -1, -1}}, // fret 3 counts as 15 there
        {"7", 3, 4, true, {-1, 10, -1, 0, 8, -1}},   // the open G string at any position
        {"7", 3, 4, false, {-1, 10, -1, -1, 8, -1}},
        {"0", 0, 4, false, {0, -1, 2, -1, -1, 0}},
        {"12", 0, 4, false, {12, -1, 14, -1, -1, 12}},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(FindToneFrets(C.Pitch, C.IncludeOpen, Open, 6, C.Reach, PositionValue(C.Position)), C.Frets)
            << C.Position << " pitch " << C.Pitch;
    // The value is the position less one but not below 0, so 0 and 1 give the same window.
    EXPECT_EQ(PositionValue("0"), 0);
    EXPECT_EQ(PositionValue("1"), 0);
    EXPECT_EQ(PositionValue("11"), 10);
    // A pitch of -1 matches no string, even with open strings allowed.
    EXPECT_EQ(FindToneFrets(-1, true, Open, 6, 4, 0), (std::array<int32_t, 6>{-1, -1, -1, -1, -1, -1}));
}

TEST(VoicingSearch, PositionNotANumberFindsNothingAndNeverOverflows)
{
    const auto Open = BuildOpenStringNotes(StringTuningFromSlots(GuitarTuning), 6);
    // NotANumber is widened to 64 bits before 1 is taken off, so the expected value cannot wrap
    // around.
    EXPECT_EQ(PositionValue("abc"), int64_t(NotANumber) - 1);
    EXPECT_EQ(FindToneFrets(8, false, Open, 6, 8, PositionValue("abc")),
        (std::array<int32_t, 6>{-1, -1, -1, -1, -1, -1}));
    TVoicingRequest R = Request("C", "Major", "abc", 6, 8);
    // Open strings count at any position, so they could still give voicings here; without them the
    // result depends on the window alone.
    R.IncludeOpen = false;
    EXPECT_TRUE(CalculateChords(R, Table()).Lines.empty());
}

TEST(VoicingSearch, EveryVoicingLiesInItsWindow)
{
    struct TCase {
        std::string Position;
        int32_t Low, High;
    };
    const TCase Cases[] = {{"0", 0, 4}, {"1", 0, 4}, {"5", 5, 8}, {"9", 9, 12}};
    for (const TCase& C : Cases) {
        TVoicingRequest R = Request("G", "7", C.Position, 6, 4);
        // An open string may sound outside the window, and its fret 0 would break the lower limits
        // of 5 and 9.
        R.IncludeOpen = false;
        const TVoicingResult Res = CalculateChords(R, Table());
        // Without this the loop below would pass on an empty result.
        ASSERT_FALSE(Res.Keys.empty()) << C.Position;
        for (const std::string& Key : Res.Keys)
            for (int32_t F : SplitKey(Key, 6).Frets)
                if (F != -1) {
                    EXPECT_GE(F, C.Low) << Key;
                    EXPECT_LE(F, C.High) << Key;
                }
    }
    EXPECT_EQ(CalculateChords(Request("G", "7", "0", 6, 4), Table()).Lines,
        CalculateChords(Request("G", "7", "1", 6, 4), Table()).Lines);
}

// Every listed voicing sounds each tone of its type, names the notes its strings really sound, and
// is listed once. Types whose degrees share a pitch class (2 and 9, 6 and 13) used to list one
// fingering once per degree name.
TEST(VoicingSearch, EachFingeringOnceWithTheNotesItSounds)
{
    struct TCase {
        std::string Root, Type, Position;
        int32_t Strings, Reach;
        std::string_view Tuning;
        bool ShortFifth;
        size_t Lines;
    };
    // A Lines value of 0 means that the number of voicings is not checked, only that there are
    // some.
    const TCase Cases[] = {
        {"C", "Sus2", "ALL", 6, 4, GuitarTuning, false, 230},
        {"C", "13(6)", "ALL", 6, 4, GuitarTuning, false, 0},
        {"G", "Major", "ALL", 4, 5, MandolinTuning, false, 0},
        {"G", "Major", "ALL", 5, 4, BanjoTuning, true, 0},
        {"D", "7", "ALL", 5, 5, BanjoTuning, true, 0},
    };
    for (const TCase& C : Cases) {
        TVoicingRequest R = Request(C.Root, C.Type, C.Position, C.Strings, C.Reach, C.Tuning);
        R.ShortFifthString = C.ShortFifth;
        const TVoicingResult Res = CalculateChords(R, Table());
        ASSERT_FALSE(Res.Lines.empty()) << C.Type;
        if (C.Lines) {
            EXPECT_EQ(Res.Lines.size(), C.Lines) << C.Type;
        }
        std::set<std::vector<int32_t>> Fingerings;
        for (const std::string& Key : Res.Keys) {
            const TKeyFields K = SplitKey(Key, C.Strings);
            // Only the frets go into the set, so the same fingering under other degree names
            // counts as a repeat.
            EXPECT_TRUE(Fingerings.insert(K.Frets).second) << "listed twice: " << Key;
            for (int32_t S = 0; S < C.Strings; ++S) {
                const int32_t F = K.Frets[static_cast<size_t>(S)];
                if (F == -1)
                    continue;
                EXPECT_EQ(K.Notes[static_cast<size_t>(S)], Sounded(R, S, F)) << Key;
                if (C.ShortFifth && S == 0) {
                    // The short string starts at the fifth fret: open it sounds as fret 5 would,
                    // five half steps above its tuning note, so 0 and frets from 5 up are possible
                    // but 1 to 4 are not.
                    EXPECT_FALSE(F >= 1 && F <= 4) << Key;
                }
            }
        }
    }
}

TEST(VoicingSearch, MelodyNoteOnTheHighestString)
{
    TVoicingRequest R = Request("C", "Major", "ALL", 4, 5, MandolinTuning);
    // The count without a melody note, kept as the measure for the filtered searches below.
    const size_t All = CalculateChords(R, Table()).Lines.size();
    R.MelodyNote = "E";
    // Melody strings count from 1 at the highest string, while the fields of a key start at the
    // lowest. On four strings, melody string 1 is index 3 and melody string 2 is index 2.
    R.MelodyString = 1;
    const TVoicingResult Res = CalculateChords(R, Table());
    ASSERT_FALSE(Res.Keys.empty());
    EXPECT_LT(Res.Keys.size(), All);
    for (const std::string& Key : Res.Keys) {
        const TKeyFields K = SplitKey(Key, 4);
        // Has to stop the test here, since a fret of -1 would make Sounded name a note nobody
        // plays.
        ASSERT_NE(K.Frets[3], -1) << Key;
        EXPECT_EQ(Sounded(R, 3, K.Frets[3]), "E") << Key;
    }
    // Melody string 2: the string below the highest plays it and the highest stays silent.
    R.MelodyString = 2;
    for (const std::string& Key : CalculateChords(R, Table()).Keys) {
        const TKeyFields K = SplitKey(Key, 4);
        EXPECT_EQ(K.Notes[2], "E") << Key;
        EXPECT_EQ(K.Frets[3], -1) << Key;
    }
    // A melody string outside 1..n-2 filters nothing.
    R.MelodyString = 3;
    EXPECT_EQ(CalculateChords(R, Table()).Lines.size(), All);
}

TEST(VoicingSearch, TooManyTonesForTheStrings)
{
    struct TCase {
        std::string Type;
        bool NoRoot;
        bool Finds;
        std::string_view Warning;
    };
    const TCase Cases[] = {
        {"7b9/#5", false, false, NoCalcWarning}, // five tones on four strings
        {"7b9/#5", true, true, ""},              // the root's place holds a copy of another tone
        {"Maj13", true, false, NoCalcWarningNoRoot},
        {"Major", false, true, ""},
    };
    for (const TCase& C : Cases) {
        TVoicingRequest R = Request("C", C.Type, "ALL", 4, 5, MandolinTuning);
        R.NoRoot = C.NoRoot;
        const TVoicingResult Res = CalculateChords(R, Table());
        EXPECT_EQ(!Res.Lines.empty(), C.Finds) << C.Type;
        EXPECT_EQ(Res.Warning, C.Warning) << C.Type;
    }
}

TEST(VoicingSearch, NoRootLeavesAnOrderWithoutTheRootAlone)
{
    TVoicingRequest R = Request("C", "", "0", 6, 4);
    // The formula has no degree 1, so NoRoot finds nothing to take out and both searches must list
    // the same lines.
    R.UserFormula = "3-5-b7";
    const TVoicingResult Plain = CalculateChords(R, Table());
    R.NoRoot = true;
    const TVoicingResult Without = CalculateChords(R, Table());
    // Makes sure the comparison below is not between two empty lists.
    EXPECT_FALSE(Plain.Lines.empty());
    EXPECT_EQ(Without.Lines, Plain.Lines);
}

TEST(VoicingSearch, UserFormulaLines)
{
    TVoicingRequest R = Request("Db", "   1-3-5", "0", 4, 5, MandolinTuning);
    R.UserFormula = "1-3-5";
    const TVoicingResult Res = CalculateChords(R, Table());
    ASSERT_FALSE(Res.Lines.empty());
    for (size_t I = 0; I < Res.Lines.size(); ++I) {
        // A line has the root in its sharp spelling and a blank where the type would stand; the
        // key keeps the root as requested, followed by the type without its leading blanks.
        // Searching backwards from position 0 tests for the start of the text.
        EXPECT_EQ(Res.Lines[I].rfind("C# ,", 0), 0u) << Res.Lines[I];
        EXPECT_EQ(Res.Keys[I].rfind("Db 1-3-5, ", 0), 0u) << Res.Keys[I];
    }
}

TEST(VoicingSearch, DurationTokenAsStored)
{
    TVoicingRequest R = Request("C", "Major", "0", 6, 4);
    R.RootOnLowest = true;
    // The token goes in unchanged, with its leading blank, so two blanks stand between the last
    // comma and the dot.
    R.DurationToken = " .Q";
    const TVoicingResult Res = CalculateChords(R, Table());
    ASSERT_FALSE(Res.Lines.empty());
    EXPECT_EQ(Res.Lines[0], "C Major, x,  3,  2,  0,  x,  x,  .Q");
}

TEST(VoicingSearch, StopKeepsWhatWasFound)
{
    std::atomic<bool> Cancel = false;
    int32_t Reports = 0;
    TSearchControl Control;
    Control.Cancel = &Cancel;
    // Sets the flag from inside the search at the first report that has voicings to show. Reports
    // stays at 1 only if that is the very first report and the search makes no other after seeing
    // the flag.
    Control.Progress = [&](int32_t Total) {
        ++Reports;
        if (Total > 0)
            Cancel = true;
    };
    const TVoicingResult Res = CalculateChords(Request("C", "Major", "ALL", 6, 4), Table(), Control);
    EXPECT_TRUE(Res.Stopped);
    // A stopped search leaves Count at 0; how many voicings it has is told by RunningTotal, which
    // equals the number of lines.
    EXPECT_EQ(Res.Count, 0);
    EXPECT_FALSE(Res.Lines.empty());
    EXPECT_EQ(Res.Lines.size(), Res.Keys.size());
    EXPECT_EQ(static_cast<int32_t>(Res.Lines.size()), Res.RunningTotal);
    EXPECT_EQ(Reports, 1);
    const TVoicingResult Whole = CalculateChords(Request("C", "Major", "ALL", 6, 4), Table());
    EXPECT_LT(Res.Lines.size(), Whole.Lines.size());
    // What was found before the stop is the beginning of the full list, in the same order.
    EXPECT_TRUE(std::equal(Res.Lines.begin(), Res.Lines.end(), Whole.Lines.begin()));
}

TEST(VoicingSearch, NothingToSearch)
{
    // An unknown type gives an empty result without a warning, so the warning text alone does not
    // tell that nothing was searched.
    const TVoicingResult Unknown = CalculateChords(Request("C", "No such type", "0", 6, 4), Table());
    EXPECT_TRUE(Unknown.Lines.empty());
    EXPECT_EQ(Unknown.Count, 0);
    EXPECT_TRUE(Unknown.Warning.empty());
    // "minor" is a type of its own; the match ignores case.
    EXPECT_EQ(CalculateChords(Request("A", "MINOR", "0", 6, 4), Table()).Lines,
        CalculateChords(Request("A", "minor", "0", 6, 4), Table()).Lines);
}

TEST(VoicingSearch, RootOnLowestString)
{
    // Fewer than four strings: every voicing fails the root test.
    TVoicingRequest R = Request("C", "Major", "ALL", 3, 5, "242424242424");
    R.RootOnLowest = true;
    EXPECT_TRUE(CalculateChords(R, Table()).Lines.empty());
    R = Request("G", "Major", "ALL", 4, 5, MandolinTuning);
    // Request builds a new object, so the option set above is gone and has to be set again.
    R.RootOnLowest = true;
    for (const std::string& Key : CalculateChords(R, Table()).Keys) {
        const TKeyFields K = SplitKey(Key, 4);
        // Strings are stored lowest first, so the first fret other than -1 belongs to the lowest
        // sounding string. With x, 3, 2, 0 that is index 1.
        const auto Lowest = std::find_if(K.Frets.begin(), K.Frets.end(), [](int32_t F) { return F != -1; });
        ASSERT_NE(Lowest, K.Frets.end());
        EXPECT_EQ(K.Notes[static_cast<size_t>(Lowest - K.Frets.begin())], "G") << Key;
    }
}

TEST(VoicingSearch, FlatRootsAreSearchedAsSharps)
{
    EXPECT_EQ(SharpRoot("Eb"), "D#");
    EXPECT_EQ(SharpRoot("Bb"), "A#");
    // The flat sign must be a small b: "EB" is no flat and comes back unchanged.
    EXPECT_EQ(SharpRoot("EB"), "EB");
    const TVoicingResult Res = CalculateChords(Request("Bb", "Major", "0", 4, 5, MandolinTuning), Table());
    ASSERT_FALSE(Res.Lines.empty());
    // The search and its lines use A#, while the key keeps the requested Bb.
    EXPECT_EQ(Res.Lines[0].rfind("A# Major,", 0), 0u);
    EXPECT_EQ(Res.Keys[0].rfind("Bb Major, ", 0), 0u);
}
