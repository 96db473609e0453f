#pragma once
// The one way the main window reaches its dialogs. Each dialog has one virtual call here: it
// takes the values the dialog edits and answers the chosen ones, or nullopt when the dialog
// was left any way but OK. The default implementation shows the real dialog; window tests
// derive from this class and script the answers.
//
// Adding a dialog: its class goes in its own pair of files in this folder with a plain-values
// API; here one virtual method whose default body calls it; in the window one slot that calls
// the method and writes the answer back.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "chords/PickerTables.h"
#include "dialogs/Audition.h"
#include "dialogs/frmFind.h"
#include "dialogs/frmMixerSummary.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmSelectDrum.h"
#include "dialogs/frmSelectPatch.h"
#include "dialogs/frmSelectTuning.h"

class QWidget;
struct TSeveralDurationsRequest;
class TfrmChordCalc;
struct TChordCalcAnswer;
struct TChordCalcRequest;
struct TNoteMathReport;
struct TTabViewRequest;
class TfrmEnterTimeSig;
class TfrmSelectPianoChord;
class TPianoChordHost;

class TDialogSeam {
public:
    TDialogSeam();
    virtual ~TDialogSeam();

    // The song's tempo in beats a minute; the window takes 1..500 and ignores anything else.
    virtual std::optional<int> EnterTempo(QWidget* Owner, int Tempo);
    // The time signature as its stored "%.02d%.02d" text (upper, then lower).
    virtual std::optional<std::string> EnterTimeSignature(QWidget* Owner, const std::string& TimeSignature);
    // The note duration picker under Caption: the chosen token with its leading blank (" .H").
    virtual std::optional<std::string> NoteDuration(QWidget* Owner, const std::string& Caption);
    // Several durations for one line: the rebuilt line.
    virtual std::optional<std::string> SeveralDurations(
        QWidget* Owner, const TSeveralDurationsRequest& Request);
    // The chord calculator for the current page. The window keeps one calculator for the whole
    // program (it keeps its lists between showings) and hands it in; every way out answers the
    // page's chord state.
    virtual TChordCalcAnswer ChordCalculator(TfrmChordCalc& Calc, const TChordCalcRequest& Request);
    // The tablature window; answers the style it was left in (0 drawn, 1 text).
    virtual int32_t ShowTablature(QWidget* Owner, const TTabViewRequest& Request);
    // The note math report; it only shows.
    virtual void ShowNoteMath(QWidget* Owner, const TNoteMathReport& Report);
    // The page's new twelve-digit tuning.
    virtual std::optional<std::string> SelectTuning(
        QWidget* Owner, const TTuningRequest& Request, TAudition Audition);
    // A sound for the page, or an "*Instrument" line to insert.
    virtual std::optional<TPatchChoice> SelectPatch(
        QWidget* Owner, const TPatchRequest& Request, TAudition Audition);
    // A line of text: the answer on OK, empty for every other way out.
    virtual std::string InputSingleLine(QWidget* Owner, const std::string& Caption, const std::string& Text,
        bool FilterInput, int LengthLimit);
    // A percussion key; no window command opens it in this build.
    virtual std::optional<TDrumChoice> SelectDrum(
        QWidget* Owner, const TDrumRequest& Request, TAudition Audition);

    // Find, Replace and Go To Line keep their phrases, options and number from one use to the
    // next, and Find and Replace share their phrase. Selected is the editor's selected text.
    virtual std::optional<TFindRequest> Find(QWidget* Owner, const QString& Selected);
    virtual std::optional<TReplaceRequest> Replace(QWidget* Owner, const QString& Selected);
    // What the two dialogs hold now, whichever way they were left: Find Next searches with it.
    // Empty phrases before their first showing.
    virtual TFindRequest HeldFind() const;
    virtual TReplaceRequest HeldReplace() const;
    // A line number 1..Count.
    virtual std::optional<int> GoToLine(QWidget* Owner, int Count);
    // Preview shows the font on the editor while the dialog is open; Panic silences everything.
    virtual std::optional<TOptionsAnswer> Options(QWidget* Owner, const TOptionsRequest& Request,
        TfrmOptions::TFontPreview Preview, std::function<void()> Panic);
    virtual TMixerSummaryAnswer MixerSummary(QWidget* Owner, const TMixerSummaryRequest& Request);
    // OpenLink opens the box's links and answers an error text.
    virtual void About(QWidget* Owner, const QString& ProductTitle, const QString& Version,
        std::function<QString(const QString&)> OpenLink);

    // What the window hands to the desktop; each answers an error text, empty when it worked.
    virtual QString OpenUrl(const QString& Address);
    virtual QString OpenHelpPage(const QString& ProgramFolder);
    virtual QString StartTextEditor();

    // The key picker with Caption as its title: the chosen key number 1..12 (KeyName names it).
    virtual std::optional<int> SelectKey(QWidget* Owner, const std::string& Caption);
    // The chord type picker: the chosen label's number 1..45 and its formula table row.
    virtual std::optional<TChordTypeChoice> SelectChordType(QWidget* Owner);
    // The scale type picker: the chosen scale type text, or no choice; ClearScale when "Clear
    // Scale" was pressed, which the window answers by clearing its scale display.
    virtual TScaleTypeAnswer SelectScaleType(QWidget* Owner);

    // The piano chord dialog over the window's keyboard and editor; it answers nothing. Top is
    // the main window's top: the dialog shows 30 pixels below it.
    virtual void SelectPianoChord(QWidget* Owner, TPianoChordHost& Host, int Top);

private:
    // Kept between shows: the last key and chord type.
    std::unique_ptr<TfrmSelectPianoChord> FPianoChord;
    // Kept between shows: a denominator it cannot show keeps the previous choice.
    std::unique_ptr<TfrmEnterTimeSig> FTimeSig;
    // Find, Replace, Go To Line, the options and the song information, made on first use.
    struct TShown;
    std::unique_ptr<TShown> FShown;
};
