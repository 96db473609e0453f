/*
 * Forwards the main window's calls to the real dialogs, the desktop functions and the chord
 * calculator handed in, and passes their answers back. Some dialogs live on the stack for one
 * call; others are kept between calls, among them the five behind the guarded pointers of TShown.
 * Find and Replace copy the phrase into each other's edit after each run, so HeldFind and
 * HeldReplace read the same phrase afterwards.
 */
#include "dialogs/DialogSeam.h"

#include <QLineEdit>
#include <QPointer>

#include "dialogs/DesktopLinks.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmChordCalc.h"
#include "dialogs/frmEnterTempo.h"
#include "dialogs/frmEnterTimeSig.h"
#include "dialogs/frmInputSingleLine.h"
#include "dialogs/frmMicroManage.h"
#include "dialogs/frmNoteMath.h"
#include "dialogs/frmNoteSelect.h"
#include "dialogs/frmSelectChordType.h"
#include "dialogs/frmSelectKey.h"
#include "dialogs/frmSelectPianoChord.h"
#include "dialogs/frmSelectScaleType.h"
#include "dialogs/frmTab.h"

// The dialogs are made on first use and kept, so what the user typed is there next time. The
// window owns them as their parent; the pointers notice when it is gone.
struct TDialogSeam::TShown {
    QPointer<Tfrmfind> Find;
    QPointer<TfrmReplace> Replace;
    QPointer<TfrmEnterNumber> GoToLine;
    QPointer<TfrmOptions> Options;
    QPointer<TfrmMixerSummary> MixerSummary;
};

namespace {

// Builds the dialog on the first call, and again when the QPointer has gone null because the owner
// deleted it. Owner matters only when a dialog is built: a later call with another owner gets the
// existing dialog under its first parent.
template <class T> T* Made(QPointer<T>& Dialog, QWidget* Owner)
{
    if (!Dialog)
        Dialog = new T(Owner);
    return Dialog;
}

} // namespace

// Constructor and destructor stand in this file because TShown is complete only here, and a
// unique_ptr needs the complete type to delete what it holds.
TDialogSeam::TDialogSeam() : FShown(std::make_unique<TShown>()) { }

TDialogSeam::~TDialogSeam()
{
    // A dialog that went with its window reads as null here, and deleting null does nothing. One
    // that is still alive leaves its parent's child list as it is deleted, so the window does not
    // delete it a second time.
    for (QObject* Dialog : std::initializer_list<QObject*>{
             FShown->Find, FShown->Replace, FShown->GoToLine, FShown->Options, FShown->MixerSummary})
        delete Dialog;
}

std::optional<int> TDialogSeam::EnterTempo(QWidget* Owner, int Tempo)
{
    TFrmEnterTempo Dialog(Owner);
    return Dialog.Run(Tempo);
}

std::optional<std::string> TDialogSeam::EnterTimeSignature(QWidget* Owner, const std::string& TimeSignature)
{
    if (!FTimeSig)
        FTimeSig = std::make_unique<TfrmEnterTimeSig>(Owner);
    return FTimeSig->Run(TimeSignature);
}

std::optional<std::string> TDialogSeam::SelectTuning(
    QWidget* Owner, const TTuningRequest& Request, TAudition Audition)
{
    TfrmSelectTuning Dialog(Owner);
    return Dialog.Run(Request, std::move(Audition));
}

std::optional<TPatchChoice> TDialogSeam::SelectPatch(
    QWidget* Owner, const TPatchRequest& Request, TAudition Audition)
{
    TfrmSelectPatch Dialog(Owner);
    return Dialog.Run(Request, std::move(Audition));
}

std::optional<TDrumChoice> TDialogSeam::SelectDrum(
    QWidget* Owner, const TDrumRequest& Request, TAudition Audition)
{
    TfrmSelectDrum Dialog(Owner);
    return Dialog.Run(Request, std::move(Audition));
}

std::optional<std::string> TDialogSeam::NoteDuration(QWidget* Owner, const std::string& Caption)
{
    return TfrmNoteSelect::Ask(Owner, QString::fromStdString(Caption));
}

std::optional<std::string> TDialogSeam::SeveralDurations(
    QWidget* Owner, const TSeveralDurationsRequest& Request)
{
    return TFrmMicroManage::Ask(Owner, Request);
}

std::string TDialogSeam::InputSingleLine(
    QWidget* Owner, const std::string& Caption, const std::string& Text, bool FilterInput, int LengthLimit)
{
    TfrmInputSingleLine Dialog(Owner);
    return Dialog.Run(QString::fromStdString(Caption), QString::fromStdString(Text), FilterInput, LengthLimit)
        .toStdString();
}

TChordCalcAnswer TDialogSeam::ChordCalculator(TfrmChordCalc& Calc, const TChordCalcRequest& Request)
{
    return Calc.Run(Request);
}

int32_t TDialogSeam::ShowTablature(QWidget* Owner, const TTabViewRequest& Request)
{
    return TfrmTab::Show(Owner, Request);
}

void TDialogSeam::ShowNoteMath(QWidget* Owner, const TNoteMathReport& Report)
{
    TfrmNoteMath::Show(Owner, Report);
}

std::optional<TFindRequest> TDialogSeam::Find(QWidget* Owner, const QString& Selected)
{
    Tfrmfind* Dialog = Made(FShown->Find, Owner);
    std::optional<TFindRequest> Answer = Dialog->Run(Selected);
    // Builds Replace, unshown, if it does not exist yet, so a phrase typed in Find waits there at
    // its first showing. The copy is made whichever way Find was left: after a cancelled search
    // for "Am", Replace still holds "Am".
    Made(FShown->Replace, Owner)->Edit1->setText(Dialog->Edit1->text());
    return Answer;
}

std::optional<TReplaceRequest> TDialogSeam::Replace(QWidget* Owner, const QString& Selected)
{
    TfrmReplace* Dialog = Made(FShown->Replace, Owner);
    std::optional<TReplaceRequest> Answer = Dialog->Run(Selected);
    Made(FShown->Find, Owner)->Edit1->setText(Dialog->Edit1->text());
    return Answer;
}

TFindRequest TDialogSeam::HeldFind() const
{
    // Asking does not build the dialog: one not yet made, or gone with its window, answers a
    // default request.
    return FShown->Find ? FShown->Find->Request() : TFindRequest{};
}

TReplaceRequest TDialogSeam::HeldReplace() const
{
    return FShown->Replace ? FShown->Replace->Request() : TReplaceRequest{};
}

std::optional<int> TDialogSeam::GoToLine(QWidget* Owner, int Count)
{
    return Made(FShown->GoToLine, Owner)->Run(Count);
}

std::optional<TOptionsAnswer> TDialogSeam::Options(QWidget* Owner, const TOptionsRequest& Request,
    TfrmOptions::TFontPreview Preview, std::function<void()> Panic)
{
    return Made(FShown->Options, Owner)->Run(Request, std::move(Preview), std::move(Panic));
}

TMixerSummaryAnswer TDialogSeam::MixerSummary(QWidget* Owner, const TMixerSummaryRequest& Request)
{
    return Made(FShown->MixerSummary, Owner)->Run(Request);
}

void TDialogSeam::About(QWidget* Owner, const QString& ProductTitle, const QString& Version,
    std::function<QString(const QString&)> OpenLink)
{
    // The box is built anew for each call, so title and version are the ones passed this time.
    TfrmAbout Box(ProductTitle, Version, Owner);
    Box.Run(std::move(OpenLink));
}

QString TDialogSeam::OpenUrl(const QString& Address)
{
    return OpenDesktopUrl(Address);
}

QString TDialogSeam::OpenHelpPage(const QString& ProgramFolder)
{
    // The leading :: picks the free function. Without it the name would find this method, which
    // would call itself without end; the same holds for StartTextEditor below.
    return ::OpenHelpPage(ProgramFolder);
}

QString TDialogSeam::StartTextEditor()
{
    return ::StartTextEditor();
}

std::optional<int> TDialogSeam::SelectKey(QWidget* Owner, const std::string& Caption)
{
    return TFrmSelectKey::Ask(Owner, QString::fromStdString(Caption));
}

std::optional<TChordTypeChoice> TDialogSeam::SelectChordType(QWidget* Owner)
{
    return TfrmSelectChordType::Ask(Owner);
}

TScaleTypeAnswer TDialogSeam::SelectScaleType(QWidget* Owner)
{
    return TfrmSelectScaleType::Ask(Owner);
}

void TDialogSeam::SelectPianoChord(QWidget* Owner, TPianoChordHost& Host, int Top)
{
    if (!FPianoChord)
        FPianoChord = std::make_unique<TfrmSelectPianoChord>(Owner);
    FPianoChord->Run(Host, Top);
}
