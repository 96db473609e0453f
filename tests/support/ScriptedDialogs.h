#pragma once
// Answers the window's dialogs from a script and remembers the values each was handed.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/DialogSeam.h"

class TScriptedDialogs : public TDialogSeam {
public:
    // nullopt (Cancel) once a script runs out.
    std::deque<std::optional<int>> Tempos;
    std::deque<std::optional<std::string>> TimeSignatures;
    std::vector<int> HandedTempos;
    std::vector<std::string> HandedTimeSignatures;
    std::deque<std::optional<int>> Keys;
    std::vector<std::string> HandedKeyCaptions;
    std::deque<std::optional<TChordTypeChoice>> ChordTypes;
    std::deque<TScaleTypeAnswer> ScaleTypes; // no choice once it runs out
    std::deque<std::optional<std::string>> Tunings;
    std::vector<TTuningRequest> HandedTunings;
    std::deque<std::optional<TPatchChoice>> Patches;
    std::vector<TPatchRequest> HandedPatches;
    std::deque<std::string> Lines; // the single-line input: empty once the script runs out
    std::vector<std::string> HandedCaptions;
    // Auditions the script asks for while a dialog is "open", as a user clicking would.
    std::vector<TAuditionNote> Auditions;

    std::optional<int> EnterTempo(QWidget*, int Tempo) override
    {
        HandedTempos.push_back(Tempo);
        return Next(Tempos);
    }
    std::optional<std::string> EnterTimeSignature(QWidget*, const std::string& TimeSignature) override
    {
        HandedTimeSignatures.push_back(TimeSignature);
        return Next(TimeSignatures);
    }
    std::optional<int> SelectKey(QWidget*, const std::string& Caption) override
    {
        HandedKeyCaptions.push_back(Caption);
        return Next(Keys);
    }
    std::optional<TChordTypeChoice> SelectChordType(QWidget*) override { return Next(ChordTypes); }
    TScaleTypeAnswer SelectScaleType(QWidget*) override
    {
        if (ScaleTypes.empty())
            return {};
        TScaleTypeAnswer Answer = ScaleTypes.front();
        ScaleTypes.pop_front();
        return Answer;
    }

    std::optional<std::string> SelectTuning(
        QWidget*, const TTuningRequest& Request, TAudition Audition) override
    {
        HandedTunings.push_back(Request);
        Audit(Audition);
        return Next(Tunings);
    }
    std::optional<TPatchChoice> SelectPatch(
        QWidget*, const TPatchRequest& Request, TAudition Audition) override
    {
        HandedPatches.push_back(Request);
        Audit(Audition);
        return Next(Patches);
    }

    std::string InputSingleLine(QWidget*, const std::string& Caption, const std::string&, bool, int) override
    {
        HandedCaptions.push_back(Caption);
        if (Lines.empty())
            return {};
        std::string Line = Lines.front();
        Lines.pop_front();
        return Line;
    }

private:
    void Audit(const TAudition& Audition)
    {
        if (Audition)
            for (const TAuditionNote& Note : Auditions)
                Audition(Note);
        Auditions.clear();
    }

    template <class T> static std::optional<T> Next(std::deque<std::optional<T>>& Script)
    {
        if (Script.empty())
            return std::nullopt;
        std::optional<T> Answer = Script.front();
        Script.pop_front();
        return Answer;
    }
};
