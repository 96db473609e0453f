/*
 * Finds playable fingerings by placing chord tones on strings one at a time and testing the
 * fingering after each placement. CalculateChords spells the tone orders, SearchVoicings runs them
 * at each position, and one TVoicingWalk carries the set of fingerings already found through the
 * whole run, so overlapping positions and orders add nothing twice. Notes are compared as pitch
 * classes counted from E, and sets of strings or pitches are bit masks. Results grow in place; a
 * cancelled search keeps the lines it had but leaves Count at 0.
 */
#include "chords/VoicingSearch.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "song/TextUtil.h"

namespace {

constexpr std::array<const char*, 12> SharpNames = {
    "E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#"};
// Half steps of each open string above the lowest one when its tuning value is 24.
constexpr std::array<int32_t, 6> StringOffsets = {0, 5, 10, 15, 19, 24};
// The drone string's open note sounds where the full-length string's fifth fret would.
constexpr int32_t DroneOffset = 5;

bool TwoOrMore(uint32_t Strings)
{
    // Subtracting 1 and masking clears the lowest set bit, so anything left means a second string:
    // 0b0110 leaves 0b0100, while 0 and 0b0100 leave nothing.
    return (Strings & (Strings - 1)) != 0;
}

int32_t Mod12(int64_t V)
{
    // The remainder takes the sign of V, so -3 % 12 is -3 and is lifted to 9.
    const int64_t R = V % 12;
    return static_cast<int32_t>(R < 0 ? R + 12 : R);
}

// The walk's view of one tone order: pitch classes instead of names.
struct TOrderPitches {
    std::array<int32_t, 13> Pitch{};
    int32_t Count = 0;
    uint32_t ToneMask = 0; // pitch classes every voicing must sound
    bool AllNamed = true;  // false when a tone has no (known) note name
};

// Holds references to the request, control and result, which must outlive it. Enumerate resets the
// tones and the trial fingering at each call, while Seen and the result carry on from call to
// call.
class TVoicingWalk {
public:
    TVoicingWalk(const TVoicingRequest& R, const TSearchControl& C, TVoicingResult& Out)
        : Req(R), Control(C), Result(Out)
    {
        N = std::clamp(R.Strings, 0, 6);
        Full = (1u << N) - 1;
        OpenNotes = BuildOpenStringNotes(R.Tuning, N);
        RootPitch = SharpNotePitch(SharpRoot(Trim(R.Root)));
        SharpRootText = SharpRoot(Trim(R.Root));
        KeyPrefix = Trim(R.Root) + " " + Trim(R.Type);
        MelodyOn = !R.MelodyNote.empty() || R.MelodyBoxChecked;
        MelodyPitch = SharpNotePitch(R.MelodyNote);
        Seen.reserve(4096);
    }

    bool Cancelled() const { return Control.Cancel && Control.Cancel->load(std::memory_order_relaxed); }

    // Walks one tone order at position value P; returns the voicings it added.
    int32_t Enumerate(const TCFormula& Order, int64_t P)
    {
        Tones = {};
        Tones.Count = std::clamp(Order.Count, 0, 13);
        for (int32_t T = 0; T < Tones.Count; ++T) {
            const int32_t Pc = SharpNotePitch(Trim(Order.Notes[static_cast<std::size_t>(T)]));
            Tones.Pitch[static_cast<std::size_t>(T)] = Pc;
            // A tone without a known name makes CheckChordTones refuse every fingering of this
            // order.
            if (Pc < 0)
                Tones.AllNamed = false;
            else
                Tones.ToneMask |= 1u << Pc;
        }
        if (Tones.Count == 0)
            Tones.AllNamed = false;
        CurrentOrder = &Order;

        std::array<std::array<int32_t, 13>, 6> Candidates{};
        for (int32_t T = 0; T < Tones.Count; ++T) {
            const auto Frets = FindToneFrets(Tones.Pitch[static_cast<std::size_t>(T)], Req.IncludeOpen,
                OpenNotes, N, Req.Reach, P, Req.ShortFifthString);
            for (int32_t K = 0; K < N; ++K)
                Candidates[static_cast<std::size_t>(K)][static_cast<std::size_t>(T)] =
                    Frets[static_cast<std::size_t>(K)];
        }

        // The voicing under test is never reset: each step changes one string and keeps the rest.
        Frets.fill(-1);
        ToneOf.fill(-1);
        PitchBit.fill(0);
        int32_t Added = 0;
        // Each round of A opens one more string, and within it the tones are tried on strings 0 to
        // A. Because earlier frets stay put, repeating the same placements Reach times can meet
        // different neighbours and so give new fingerings.
        for (int32_t A = 0; A < N; ++A) {
            int32_t Hits = 0;
            for (int32_t Rep = 0; Rep < Req.Reach; ++Rep) {
                for (int32_t T = 0; T < Tones.Count; ++T) {
                    for (int32_t K = 0; K <= A; ++K) {
                        if (Cancelled())
                            return Added;
                        const int32_t F =
                            Candidates[static_cast<std::size_t>(K)][static_cast<std::size_t>(T)];
                        if (F == -1)
                            continue;
                        // The first usable fret of each A round is counted but not placed; with
                        // Reach above 1, the next Rep places it.
                        if (++Hits == 1)
                            continue;
                        Frets[static_cast<std::size_t>(K)] = F;
                        ToneOf[static_cast<std::size_t>(K)] = T;
                        const int32_t Pc = Tones.Pitch[static_cast<std::size_t>(T)];
                        PitchBit[static_cast<std::size_t>(K)] = Pc >= 0 ? 1u << Pc : 0;
                        // The drone has no frets 1 to 4, so such a placement silences the string
                        // instead of leaving its previous fret.
                        if (Req.ShortFifthString && K == 0 && F >= 1 && F <= 4) {
                            Frets[0] = -1;
                            ToneOf[0] = -1;
                            PitchBit[0] = 0;
                        }
                        Added += TestStepAndVariants();
                    }
                }
            }
        }
        return Added;
    }

private:
    // The voicing of this step, then with the two and the three lowest strings unplayed, then
    // with each string alone unplayed. A variant that leaves the same strings sounding as one
    // already tested in this step is the same voicing and could not be added again.
    int32_t TestStepAndVariants()
    {
        uint32_t Sounding = 0;
        for (int32_t K = 0; K < N; ++K)
            if (Frets[static_cast<std::size_t>(K)] != -1)
                Sounding |= 1u << K;
        // Nine slots are enough: three fixed variants plus one for each of at most six strings.
        // With strings 2 to 5 sounding, dropping the three lowest and dropping string 2 both leave
        // 0b111000, so the second is skipped.
        std::array<uint32_t, 9> Tested{};
        int32_t TestedCount = 0;
        int32_t Added = 0;
        auto Try = [&](uint32_t Unplayed) {
            const uint32_t S = Sounding & ~Unplayed;
            for (int32_t I = 0; I < TestedCount; ++I)
                if (Tested[static_cast<std::size_t>(I)] == S)
                    return;
            Tested[static_cast<std::size_t>(TestedCount++)] = S;
            if (TryAdd(S))
                ++Added;
        };
        Try(0);
        Try(0b11);
        Try(0b111);
        for (int32_t M = 0; M < N; ++M)
            Try(1u << M);
        return Added;
    }

    int32_t StringPitch(int32_t K) const
    {
        const int32_t Tone = ToneOf[static_cast<std::size_t>(K)];
        return Tone < 0 ? -1 : Tones.Pitch[static_cast<std::size_t>(Tone)];
    }

    // The note a string sounds at its fret, from the tuning (the drone's open note included).
    int32_t SoundingPitch(int32_t K) const
    {
        const int32_t F = Frets[static_cast<std::size_t>(K)];
        const int32_t Drone = Req.ShortFifthString && K == 0 && F == 0 ? DroneOffset : 0;
        return Mod12(int64_t(OpenNotes[static_cast<std::size_t>(K)]) + F + Drone);
    }

    // The first sounding string among indexes 0 to 3 decides, and string 0 is passed over on a
    // five-string page. No sounding string there, a page of fewer than four strings or an unknown
    // root gives false.
    bool LowestStringHasRoot(uint32_t S) const
    {
        if (!TwoOrMore(S) || N < 4)
            return false;
        for (int32_t K = 0; K < 4; ++K) {
            if (K == 0 && N == 5)
                continue;
            if (S & (1u << K))
                return RootPitch >= 0 && SoundingPitch(K) == RootPitch;
        }
        return false;
    }

    bool CheckChordTones(uint32_t S) const
    {
        if (!Req.AllowInsideUnplayed) {
            // Isolates the lowest sounding string; all strings from there up must sound. With six
            // strings, 0b111100 gives 0b100 and passes, but 0b110100 has a gap and fails.
            const uint32_t Lowest = S & (~S + 1);
            if (S != (Full & ~(Lowest - 1)))
                return false;
        }
        if (Req.RootOnLowest && !LowestStringHasRoot(S))
            return false;
        if (!Tones.AllNamed)
            return false;
        uint32_t Heard = 0;
        // The subtraction makes a mask of all ones for a sounding string and 0 for a silent one,
        // so unplayed strings add no pitch.
        for (std::size_t K = 0; K < 6; ++K)
            Heard |= PitchBit[K] & (0u - ((S >> K) & 1u));
        return (Heard & Tones.ToneMask) == Tones.ToneMask;
    }

    bool MelodyPasses(uint32_t S) const
    {
        if (!MelodyOn)
            return true;
        const int32_t M = Req.MelodyString;
        // A melody string outside 1 to N - 2 switches the test off.
        if (M < 1 || M > N - 2)
            return true;
        // Converts the count from the top into a string index: with six strings, 2 gives 4. String
        // 5 must then be silent, which CheckChordTones permits only with AllowInsideUnplayed.
        const int32_t H = N - M;
        if (!(S & (1u << H)) || MelodyPitch < 0 || StringPitch(H) != MelodyPitch)
            return false;
        return (S >> (H + 1)) == 0;
    }

    bool TryAdd(uint32_t S)
    {
        if (!TwoOrMore(S))
            return false;
        if (!CheckChordTones(S))
            return false;
        if (!MelodyPasses(S))
            return false;
        // One fingering is one voicing: the frets alone decide, whatever degree names a tone.
        uint64_t Key = 0;
        for (int32_t K = 0; K < N; ++K) {
            const int32_t F = (S & (1u << K)) ? Frets[static_cast<std::size_t>(K)] : -1;
            // One byte per string, holding fret + 1 so that unplayed becomes 0. Frets stay below
            // 24, so each fits, and six strings use 48 bits.
            Key = (Key << 8) | static_cast<uint8_t>(F + 1);
        }
        // Recorded after the tests have passed, because frets refused under one tone order may be
        // accepted under another with different tones.
        if (!Seen.insert(Key).second)
            return false;
        AppendLines(S);
        return true;
    }

    // Adds one entry to Lines and one to Keys, which keeps them parallel. The key is the prefix,
    // then N frets, N notes and N degrees; a silent string has fret -1 and empty note and degree
    // fields, so each list keeps its places. Three strings can give "C Major, -1, 3, 2, , C, E, ,
    // 1, 3".
    void AppendLines(uint32_t S)
    {
        std::string Line = SharpRootText + " " + Trim(CurrentOrder->Symbol) + ",";
        std::string KeyLine = KeyPrefix;
        std::string NotesPart, DegreesPart;
        for (int32_t K = 0; K < N; ++K) {
            const bool Plays = (S & (1u << K)) != 0;
            const int32_t F = Plays ? Frets[static_cast<std::size_t>(K)] : -1;
            if (K > 0)
                Line += ", ";
            if (F == -1) {
                Line += " x";
            } else {
                char Cell[16];
                std::snprintf(Cell, sizeof Cell, "%2d", F);
                Line += Cell;
            }
            KeyLine += ", " + std::to_string(F);
            const int32_t Tone = Plays ? ToneOf[static_cast<std::size_t>(K)] : -1;
            NotesPart += ", ";
            DegreesPart += ", ";
            if (Tone >= 0) {
                NotesPart += Trim(CurrentOrder->Notes[static_cast<std::size_t>(Tone)]);
                DegreesPart += Trim(CurrentOrder->Degrees[static_cast<std::size_t>(Tone)]);
            }
        }
        Line += ", " + Req.DurationToken;
        Result.Lines.push_back(std::move(Line));
        Result.Keys.push_back(KeyLine + NotesPart + DegreesPart);
    }

    const TVoicingRequest& Req;
    const TSearchControl& Control;
    TVoicingResult& Result;
    int32_t N = 0;
    uint32_t Full = 0;
    std::array<int32_t, 6> OpenNotes{};
    int32_t RootPitch = -1;
    std::string SharpRootText;
    std::string KeyPrefix;
    bool MelodyOn = false;
    int32_t MelodyPitch = -1;
    std::unordered_set<uint64_t> Seen;
    TOrderPitches Tones;
    // Borrowed for the length of one Enumerate call; SearchVoicings may pass a temporary that is
    // gone afterwards.
    const TCFormula* CurrentOrder = nullptr;
    std::array<int32_t, 6> Frets{};
    std::array<int32_t, 6> ToneOf{};
    std::array<uint32_t, 6> PitchBit{}; // the pitch class each string plays, as a bit
};

// Without a root the root's place holds a copy of another tone, so chords with more tones than
// strings can still be played. An order without the root degree stays as it is.
TCFormula WithoutRoot(const TCFormula& Order)
{
    TCFormula Out = Order;
    const int32_t Count = std::clamp(Order.Count, 0, 13);
    for (int32_t T = 0; T < Count; ++T) {
        if (Trim(Order.Degrees[static_cast<std::size_t>(T)]) != "1")
            continue;
        // Takes the second tone when the root comes first, otherwise the first. Count stays the
        // same: 1-3-5-b7 becomes 3-3-5-b7, which needs three different pitches instead of four.
        const std::size_t From = T == 0 ? 1 : 0;
        Out.Notes[static_cast<std::size_t>(T)] = Order.Notes[From];
        Out.Degrees[static_cast<std::size_t>(T)] = Order.Degrees[From];
        break;
    }
    return Out;
}

} // namespace

std::string SharpRoot(std::string_view Root)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> Flats = {
        {{"Eb", "D#"}, {"Db", "C#"}, {"Gb", "F#"}, {"Ab", "G#"}, {"Bb", "A#"}}};
    for (const auto& [Flat, Sharp] : Flats)
        if (Root == Flat)
            return std::string(Sharp);
    return std::string(Root);
}

int32_t SharpNotePitch(std::string_view Name)
{
    for (std::size_t I = 0; I < SharpNames.size(); ++I)
        if (Name == SharpNames[I])
            return static_cast<int32_t>(I);
    return -1;
}

int64_t PositionValue(std::string_view Position)
{
    const int64_t K = StrToIntNaN(Trim(Position));
    return K > 0 ? K - 1 : K;
}

std::array<int32_t, 6> BuildOpenStringNotes(const TStringTuning& Tuning, int32_t Strings)
{
    std::array<int32_t, 6> Open{};
    for (int32_t I = 0; I < 6; ++I) {
        int32_t V = Tuning[static_cast<std::size_t>(I)] - 24 + StringOffsets[static_cast<std::size_t>(I)];
        // Raises the used strings by octaves: a lowest string tuned to 22 gives -2, then 10, which
        // is D.
        if (I < Strings)
            while (V < 0)
                V += 12;
        Open[static_cast<std::size_t>(I)] = V;
    }
    return Open;
}

std::array<int32_t, 6> FindToneFrets(int32_t Pitch, bool IncludeOpen, const std::array<int32_t, 6>& OpenNotes,
    int32_t Strings, int32_t Reach, int64_t P, bool ShortFifthString)
{
    std::array<int32_t, 6> Frets{-1, -1, -1, -1, -1, -1};
    if (Pitch < 0)
        return Frets;
    for (int32_t K = 0; K < std::clamp(Strings, 0, 6); ++K) {
        const int32_t I = Mod12(int64_t(Pitch) - OpenNotes[static_cast<std::size_t>(K)]);
        // Above position 0, a tone at or below P is looked for an octave higher. With P 10 and
        // Reach 4, I = 2 becomes fret 14 and fits, while I = 10 becomes 22 and does not.
        const int64_t C = P > 0 && I <= P ? I + 12 : I;
        bool OpenSounds = C == 0 || C == 12;
        bool FretZeroSounds = C == 0;
        if (ShortFifthString && K == 0) {
            // The drone's open string sounds the note of fret 5, not the note its tuning names.
            OpenSounds = I == DroneOffset;
            FretZeroSounds = OpenSounds && P <= 0;
        }
        auto& Fret = Frets[static_cast<std::size_t>(K)];
        // Open strings win here even when the window lies far up the neck; without IncludeOpen,
        // fret 0 needs a position value of 0 or below.
        if (IncludeOpen && OpenSounds)
            Fret = 0;
        else if (FretZeroSounds && P <= 0 && 0 <= P + Reach)
            Fret = 0;
        else if (C != 0 && P <= C && C <= P + Reach)
            Fret = static_cast<int32_t>(C);
    }
    return Frets;
}

TVoicingResult SearchVoicings(
    const TVoicingRequest& Request, std::span<const TCFormula> Orders, const TSearchControl& Control)
{
    TVoicingResult Result;
    if (Orders.empty())
        return Result;
    std::vector<int64_t> Positions;
    if (Trim(Request.Position) == "ALL")
        for (int64_t P = 0; P <= 11; ++P)
            Positions.push_back(P);
    else
        Positions.push_back(PositionValue(Request.Position));

    TVoicingWalk Walk(Request, Control, Result);
    enum class TEnd { Normal, Stopped, FirstFound };
    const TEnd End = [&] {
        for (const int64_t P : Positions) {
            if (Walk.Cancelled())
                return TEnd::Stopped;
            for (const TCFormula& Given : Orders) {
                if (Walk.Cancelled())
                    return TEnd::Stopped;
                if (Request.Strings < Given.Count)
                    Result.TooManyTones = true;
                const int32_t Added = Walk.Enumerate(Request.NoRoot ? WithoutRoot(Given) : Given, P);
                Result.RunningTotal += Added;
                if (Control.Progress)
                    Control.Progress(Result.RunningTotal);
                if (Walk.Cancelled())
                    return TEnd::Stopped;
                // Checked after a whole tone order, so the result can hold more than one voicing.
                if (Request.StopAtFirst && Added > 0)
                    return TEnd::FirstFound;
            }
        }
        return TEnd::Normal;
    }();
    if (End == TEnd::Stopped) {
        Result.Stopped = true;
        return Result;
    }
    Result.Count = static_cast<int32_t>(Result.Keys.size());
    // The warning needs a search that ran to its end, found nothing and met an order with more
    // tones than strings.
    if (End == TEnd::Normal && Result.Lines.empty() && Result.TooManyTones)
        Result.Warning = std::string(Request.NoRoot ? NoCalcWarningNoRoot : NoCalcWarning);
    return Result;
}

TCFArray ChordToneOrders(
    const TVoicingRequest& Request, const TChordFormulaTable& Table, TFormulaMessages* Messages)
{
    const std::string Root = SharpRoot(Trim(Request.Root));
    if (!Request.UserFormula.empty())
        return UserFormulaToneOrders(Root, Request.UserFormula, Messages);
    return ExpandBuiltInFormulas(Table, Root, Trim(Request.Type), Messages);
}

TVoicingResult CalculateChords(
    const TVoicingRequest& Request, const TChordFormulaTable& Table, const TSearchControl& Control)
{
    TFormulaMessages Messages;
    const TCFArray Orders = ChordToneOrders(Request, Table, &Messages);
    TVoicingResult Result = SearchVoicings(Request, Orders, Control);
    // Set after the search because SearchVoicings returns a fresh result.
    Result.Messages = std::move(Messages);
    return Result;
}
