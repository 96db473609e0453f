/*
 * Replaces the program's dialogs in window tests, so that code which would wait for a user gets
 * its answer at once. A test fills the script queues before it triggers an action; a typical call
 * then stores what it was handed and takes the front entry of its own queue. Queues are
 * independent of one another, so only the order within one kind of dialog matters. Where a dialog
 * has work to do while it is open, such as the options or the chord calculator, a callback from
 * the test runs between the showing and the answer.
 */
#pragma once
// Answers the window's dialogs from a script and remembers the values each was handed.

#include <QCoreApplication>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

#include "dialogs/DialogSeam.h"
#include "dialogs/frmChordCalc.h"
#include "dialogs/frmMicroManage.h"
#include "dialogs/frmSelectPianoChord.h"
#include "dialogs/frmTab.h"
#include "song/NoteMath.h"

class TScriptedDialogs : public TDialogSeam {
public:
    // nullopt (Cancel) once a script runs out.
    std::deque<std::optional<int>> Tempos;
    // An entry of nullopt scripts a Cancel at that point, which lets a test place a Cancel between
    // two real answers.
    std::deque<std::optional<std::string>> TimeSignatures;
    // The values are stored before the answer is looked up, so a cancelled call leaves its entry
    // here too.
    std::vector<int> HandedTempos;
    std::vector<std::string> HandedTimeSignatures;
    std::deque<std::optional<std::string>> NoteDurations;
    std::vector<std::string> NoteDurationCaptions;
    std::deque<std::optional<std::string>> SeveralDurationsAnswers;
    std::vector<std::string> SeveralDurationsLines;
    // Drives the calculator between its showing and its answer; empty: shown and closed at once.
    std::function<void(TfrmChordCalc& Calc)> ChordCalc;
    // Holds a copy of the request for each call, so a test can inspect it after the calculator has
    // been hidden.
    std::vector<TChordCalcRequest> HandedChordCalcs;
    // The style the tablature window is left in; the one it opened in once the script runs out.
    std::deque<int32_t> TabModes;
    std::vector<TTabViewRequest> HandedTablatures;
    std::vector<TNoteMathReport> HandedNoteMath;
    std::deque<std::optional<int>> Keys;
    std::vector<std::string> HandedKeyCaptions;
    std::deque<std::optional<TChordTypeChoice>> ChordTypes;
    // The answer type is not wrapped in an optional, so a scripted "no choice" is a default-made
    // TScaleTypeAnswer rather than nullopt.
    std::deque<TScaleTypeAnswer> ScaleTypes; // no choice once it runs out
    std::deque<std::optional<std::string>> Tunings;
    std::vector<TTuningRequest> HandedTunings;
    std::deque<std::optional<TPatchChoice>> Patches;
    std::vector<TPatchRequest> HandedPatches;
    std::deque<std::string> Lines; // the single-line input: empty once the script runs out
    std::vector<std::string> HandedCaptions;
    // Auditions the script asks for while a dialog is "open", as a user clicking would.
    std::vector<TAuditionNote> Auditions;
    std::deque<std::optional<TFindRequest>> Finds;
    std::deque<std::optional<TReplaceRequest>> Replaces;
    std::deque<std::optional<int>> LineNumbers;
    QStringList HandedSelections;
    std::vector<int> HandedLineCounts;
    // The options dialog: each step runs with the live preview and the panic button the
    // window handed in, then answers; no step at all answers Cancel.
    struct TOptionsStep {
        // Both callbacks arrive by reference to the parameters of the running Options call. A step
        // that wants to use them after it returns must copy them.
        std::function<void(TfrmOptions::TFontPreview&, std::function<void()>&)> WhileOpen;
        std::optional<TOptionsAnswer> Answer;
    };
    std::deque<TOptionsStep> OptionsSteps;
    std::vector<TOptionsRequest> HandedOptions;
    std::deque<TMixerSummaryAnswer> MixerSummaries;
    std::vector<TMixerSummaryRequest> HandedMixerSummaries;
    int AboutBoxes = 0;
    QString AboutTitle, AboutVersion;
    // Kept after About returns, so that a test can follow a link later. Whatever the callback
    // refers to must still exist at that time.
    std::function<QString(const QString&)> AboutLinks;
    // What went to the desktop, and the error each answers (empty: it worked).
    QStringList OpenedUrls, HelpFolders;
    int TextEditorStarts = 0;
    // One text answers OpenUrl, OpenHelpPage and StartTextEditor alike, and it stays in force
    // until the test changes it.
    QString DesktopError;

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

    std::optional<std::string> NoteDuration(QWidget*, const std::string& Caption) override
    {
        NoteDurationCaptions.push_back(Caption);
        return Next(NoteDurations);
    }
    std::optional<std::string> SeveralDurations(QWidget*, const TSeveralDurationsRequest& Request) override
    {
        SeveralDurationsLines.push_back(Request.Line);
        return Next(SeveralDurationsAnswers);
    }
    // Works on the real calculator form instead of a queue: Begin loads the request, pending
    // events are handled, the test's callback acts on the form, and the form itself supplies the
    // answer.
    TChordCalcAnswer ChordCalculator(TfrmChordCalc& Calc, const TChordCalcRequest& Request) override
    {
        HandedChordCalcs.push_back(Request);
        Calc.Begin(Request);
        QCoreApplication::processEvents(); // the first search of an empty page
        if (ChordCalc)
            ChordCalc(Calc);
        // Copied before the form is hidden, so nothing that hiding does can alter the result.
        const TChordCalcAnswer Answer = Calc.Answer();
        Calc.hide();
        return Answer;
    }
    int32_t ShowTablature(QWidget*, const TTabViewRequest& Request) override
    {
        HandedTablatures.push_back(Request);
        // With no script the style from the request goes back unchanged, as if the user had looked
        // and closed the window.
        if (TabModes.empty())
            return Request.TabMode;
        const int32_t Mode = TabModes.front();
        TabModes.pop_front();
        return Mode;
    }
    void ShowNoteMath(QWidget*, const TNoteMathReport& Report) override { HandedNoteMath.push_back(Report); }
    std::optional<std::string> SelectTuning(
        QWidget*, const TTuningRequest& Request, TAudition Audition) override
    {
        HandedTunings.push_back(Request);
        // The auditions sound before the answer is taken, in the order a user would cause them:
        // listen first, then choose or cancel.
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

    // The real single-line input, for tests that type into it.
    bool RealSingleLine = false;
    std::string InputSingleLine(
        QWidget* Owner, const std::string& Caption, const std::string& Text, bool Filter, int Limit) override
    {
        HandedCaptions.push_back(Caption);
        // The caption is recorded in both modes. In real mode the base class handles the input and
        // the Lines queue is left untouched, so its entries remain for later scripted calls.
        if (RealSingleLine)
            return TDialogSeam::InputSingleLine(Owner, Caption, Text, Filter, Limit);
        if (Lines.empty())
            return {};
        std::string Line = Lines.front();
        Lines.pop_front();
        return Line;
    }
    std::optional<TFindRequest> Find(QWidget*, const QString& Selected) override
    {
        HandedSelections << Selected;
        std::optional<TFindRequest> Answer = Next(Finds);
        // A Find answer replaces the whole held find request but only the phrase of the held
        // replace request. After a Replace and then a Find for "Q", HeldReplace returns the
        // earlier replace settings with "Q" as the phrase.
        if (Answer) {
            HeldFindRequest = *Answer;
            HeldReplaceRequest.Phrase = Answer->Phrase; // the two share their phrase
        }
        return Answer;
    }
    std::optional<TReplaceRequest> Replace(QWidget*, const QString& Selected) override
    {
        HandedSelections << Selected;
        std::optional<TReplaceRequest> Answer = Next(Replaces);
        if (Answer) {
            HeldReplaceRequest = *Answer;
            // The mirror of Find: the other fields of the held find request keep their values.
            HeldFindRequest.Phrase = Answer->Phrase;
        }
        return Answer;
    }
    // A scripted Cancel leaves what the dialogs held before.
    TFindRequest HeldFind() const override { return HeldFindRequest; }
    TReplaceRequest HeldReplace() const override { return HeldReplaceRequest; }
    // Public, so a test can preset what the dialogs hold without scripting a Find or Replace
    // first.
    TFindRequest HeldFindRequest;
    TReplaceRequest HeldReplaceRequest;
    std::optional<int> GoToLine(QWidget*, int Count) override
    {
        HandedLineCounts.push_back(Count);
        return Next(LineNumbers);
    }
    std::optional<TOptionsAnswer> Options(QWidget*, const TOptionsRequest& Request,
        TfrmOptions::TFontPreview Preview, std::function<void()> Panic) override
    {
        HandedOptions.push_back(Request);
        if (OptionsSteps.empty())
            return std::nullopt;
        // Copied, not referenced, because pop_front destroys the entry. Removing it before
        // WhileOpen runs also means that a callback which adds steps, or opens the options again,
        // finds the queue already moved on.
        TOptionsStep Step = OptionsSteps.front();
        OptionsSteps.pop_front();
        if (Step.WhileOpen)
            Step.WhileOpen(Preview, Panic);
        return Step.Answer;
    }
    TMixerSummaryAnswer MixerSummary(QWidget*, const TMixerSummaryRequest& Request) override
    {
        HandedMixerSummaries.push_back(Request);
        if (MixerSummaries.empty())
            return {0, Request.ShowMixerAfterFileOpen};
        TMixerSummaryAnswer Answer = MixerSummaries.front();
        MixerSummaries.pop_front();
        return Answer;
    }
    void About(QWidget*, const QString& ProductTitle, const QString& Version,
        std::function<QString(const QString&)> OpenLink) override
    {
        ++AboutBoxes;
        AboutTitle = ProductTitle;
        AboutVersion = Version;
        AboutLinks = std::move(OpenLink);
    }
    QString OpenUrl(const QString& Address) override
    {
        // Nothing is opened: the address is noted and the scripted result returned, so a test run
        // leaves the desktop alone.
        OpenedUrls << Address;
        return DesktopError;
    }
    QString OpenHelpPage(const QString& ProgramFolder) override
    {
        HelpFolders << ProgramFolder;
        return DesktopError;
    }
    QString StartTextEditor() override
    {
        ++TextEditorStarts;
        return DesktopError;
    }

    // Drives the piano chord dialog's host as a user would; empty: closed at once.
    std::function<void(TPianoChordHost& Host)> PianoChord;
    void SelectPianoChord(QWidget*, TPianoChordHost& Host, int) override
    {
        if (PianoChord)
            PianoChord(Host);
    }

private:
    // Plays the scripted notes through the callback the window handed in. An empty callback skips
    // the playing, since calling an empty std::function would throw.
    void Audit(const TAudition& Audition)
    {
        if (Audition)
            for (const TAuditionNote& Note : Auditions)
                Audition(Note);
        // Cleared even when there was no callback, so one list serves one dialog; a second tuning
        // or patch dialog is silent unless the test fills the list again.
        Auditions.clear();
    }

    // Takes the next answer from a script. With the queue {5, nullopt} the calls give 5, then a
    // scripted Cancel, then nullopt for as long as the queue stays empty.
    template <class T> static std::optional<T> Next(std::deque<std::optional<T>>& Script)
    {
        std::optional<T> Answer;
        if (!Script.empty()) {
            // Swapping moves the answer out without a copy; the entry left behind is empty and is
            // removed next.
            Answer.swap(Script.front());
            Script.pop_front();
        }
        return Answer;
    }
};
