// The main window's side of the chord calculator: opening it for the current page, taking its
// lines into the editor and sounding its chords.

#include <QSpinBox>

#include "chords/ChordCalcLogic.h"
#include "dialogs/DialogSeam.h"
#include "dialogs/frmChordCalc.h"
#include "main/MainLogic.h"
#include "main/PlaySettingsPanel.h"
#include "main/SongEditor.h"
#include "main/frmMain.h"
#include "midi/MidiOutput.h"
#include "midi/MidiTimer.h"
#include "song/InstrumentLines.h"

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

} // namespace

TfrmChordCalc& TfrmMain::ChordCalc()
{
    if (FChordCalc)
        return *FChordCalc;
    TFormulaMessages Messages;
    FChordCalc = new TfrmChordCalc(LoadChordFormulas(FOptions.WorkDir.toStdString(), Messages), this);
    FChordCalc->setWindowTitle(Q(std::string(ChordCalcCaption)));
    // What loading the formulas has to say comes in one box.
    std::string Said;
    for (const std::string& Message : Messages)
        Said += (Said.empty() ? "" : "\n") + Message;
    if (!Said.empty())
        FPrompts->Message(this, Q(Said));
    TChordCalcHooks& Hooks = FChordCalc->Hooks;
    Hooks.InsertLines = [this](const std::vector<std::string>& Lines) { InsertChordLines(Lines); };
    Hooks.PlayChord = [this](const TChordDat& Chord) { PlayCalculatorChord(Chord); };
    Hooks.PickKey = [this]() -> std::optional<std::string> {
        const std::optional<int> Key =
            FDialogs->SelectKey(FChordCalc, "Single Click To Select Key For Chord");
        if (!Key || KeyName(*Key).empty())
            return std::nullopt;
        return std::string(KeyName(*Key));
    };
    Hooks.PickChordType = [this]() -> std::optional<std::string> {
        const std::optional<TChordTypeChoice> Choice = FDialogs->SelectChordType(FChordCalc);
        if (!Choice)
            return std::nullopt;
        // The piano chord display reads the row of the type picked last, wherever it was picked.
        FChordTypeIndex = Choice->Row;
        return std::string(ChordTypeName(Choice->Number));
    };
    Hooks.PickDuration = [this]() -> std::optional<std::string> {
        ChooseNoteDuration(1, QStringLiteral("Select Current Note Duration"));
        return FDurationToken;
    };
    Hooks.Notify = [this](TChordCalcNotice Kind, const std::string& Text) {
        QString Shown = Q(Text);
        Shown.replace(u'\r', u'\n');
        if (Kind == TChordCalcNotice::Error)
            FPrompts->Error(FChordCalc, Shown);
        else
            FPrompts->Message(FChordCalc, Shown);
    };
    return *FChordCalc;
}

TChordCalcRequest TfrmMain::ChordCalcRequest() const
{
    TChordCalcRequest Request;
    Request.Page = CurrentPage();
    Request.Voicings = Pages().FTabVoicings[static_cast<size_t>(Pages().FCurrentTab - 1)];
    Request.DurationToken = FDurationToken;
    Request.DotID = FOptions.DotID;
    Request.TuningText = GetTuningDisplayText(CurrentPage()).toStdString();
    Request.FingerReachItem = CurrentPage().DefaultFingerReach;
    return Request;
}

void TfrmMain::LabelAdvancedChordOptionsClick()
{
    // A piano page has its own chord dialog.
    if (CurrentPage().Kind == "Piano") {
        ShowPianoChordDialog();
        return;
    }
    TfrmChordCalc& Calc = ChordCalc();
    const TChordCalcAnswer Answer = FDialogs->ChordCalculator(Calc, ChordCalcRequest());
    TTabStorage& Page = CurrentPage();
    Page.ChordRoot = Answer.ChordRoot;
    Page.ChordType = Answer.ChordType;
    Page.ChordPosition = Answer.ChordPosition;
    Page.ChordFingerReach = Answer.ChordFingerReach;
    Pages().FTabVoicings[static_cast<size_t>(Pages().FCurrentTab - 1)] = Answer.Voicings;
    FOptions.DotID = Answer.DotID;
    if (!IsDrumsPage())
        RichEdit1->setFocus();
}

void TfrmMain::ResetChordCalc()
{
    if (FChordCalc)
        FChordCalc->ResetFromTab(ChordCalcRequest());
}

void TfrmMain::InsertChordLines(const std::vector<std::string>& Lines)
{
    // Each line goes in ahead of the caret's line, so the caret stays on it and the lines keep
    // the list's order above it.
    const TEditorUndoStep Step(*RichEdit1);
    for (const std::string& Line : Lines)
        RichEdit1->InsertLine(CaretLine(), Q(Line));
    MarkModified();
}

void TfrmMain::PlayCalculatorChord(const TChordDat& Chord)
{
    const TTabStorage& Page = CurrentPage();
    OutputPort().SetPatch(Page.Bank, Page.Patch, Page.Channel);
    // The chord sounds its time on the play clock while the calculator keeps answering.
    SoundFretNotes(Page, LiveSound(), Chord.Pitches, ChordPlayMs, true, -1, -1);
}
