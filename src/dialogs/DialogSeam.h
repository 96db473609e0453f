#pragma once
// The one way the main window reaches its dialogs. Each dialog has one virtual call here: it
// takes the values the dialog edits and answers the chosen ones, or nullopt when the dialog
// was left any way but OK. The default implementation shows the real dialog; window tests
// derive from this class and script the answers.
//
// Adding a dialog: its class goes in its own pair of files in this folder with a plain-values
// API (`static std::optional<T> Ask(QWidget* Owner, ...)`); here one virtual method whose
// default body calls it; in the window one slot that calls the method and writes the answer
// back.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QString>

#include "dialogs/frmFind.h"
#include "dialogs/frmMixerSummary.h"
#include "dialogs/frmOptions.h"

class QWidget;

class TDialogSeam {
public:
    TDialogSeam();
    virtual ~TDialogSeam();
    TDialogSeam(const TDialogSeam&) = delete;
    TDialogSeam& operator=(const TDialogSeam&) = delete;

    // The song's tempo in beats a minute; the window takes 1..500 and ignores anything else.
    virtual std::optional<int> EnterTempo(QWidget* Owner, int Tempo);
    // The time signature as its stored "%.02d%.02d" text (upper, then lower).
    virtual std::optional<std::string> EnterTimeSignature(QWidget* Owner, const std::string& TimeSignature);

    // Find, Replace and Go To Line keep their phrases, options and number from one use to the
    // next, and Find and Replace share their phrase. Selected is the editor's selected text.
    virtual std::optional<TFindRequest> Find(QWidget* Owner, const QString& Selected);
    virtual std::optional<TReplaceRequest> Replace(QWidget* Owner, const QString& Selected);
    // A line number 1..Count.
    virtual std::optional<int> GoToLine(QWidget* Owner, int Count);
    // The typed line; empty for every way out but OK.
    virtual QString InputSingleLine(
        QWidget* Owner, const QString& Caption, const QString& Text, bool FilterInput, int LengthLimit);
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

private:
    struct TShown;
    std::unique_ptr<TShown> FShown;
};
