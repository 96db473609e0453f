#include "dialogs/DialogSeam.h"

#include <QLineEdit>
#include <QPointer>

#include "dialogs/DesktopLinks.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmInputSingleLine.h"

// The dialogs are made on first use and kept, so what the user typed is there next time. The
// window owns them as their parent; the pointers notice when it is gone.
struct TDialogSeam::TShown {
    QPointer<Tfrmfind> Find;
    QPointer<TfrmReplace> Replace;
    QPointer<TfrmEnterNumber> GoToLine;
    QPointer<TfrmInputSingleLine> SingleLine;
    QPointer<TfrmOptions> Options;
    QPointer<TfrmMixerSummary> MixerSummary;
};

namespace {

template <class T> T* Made(QPointer<T>& Dialog, QWidget* Owner)
{
    if (!Dialog)
        Dialog = new T(Owner);
    return Dialog;
}

} // namespace

TDialogSeam::TDialogSeam() : FShown(std::make_unique<TShown>()) { }

TDialogSeam::~TDialogSeam()
{
    for (QObject* Dialog : std::initializer_list<QObject*>{FShown->Find, FShown->Replace, FShown->GoToLine,
             FShown->SingleLine, FShown->Options, FShown->MixerSummary})
        delete Dialog;
}

// The tempo and time signature dialogs are not built yet; until they are, the labels that
// open them change nothing.
std::optional<int> TDialogSeam::EnterTempo(QWidget*, int)
{
    return std::nullopt;
}

std::optional<std::string> TDialogSeam::EnterTimeSignature(QWidget*, const std::string&)
{
    return std::nullopt;
}

std::optional<TFindRequest> TDialogSeam::Find(QWidget* Owner, const QString& Selected)
{
    Tfrmfind* Dialog = Made(FShown->Find, Owner);
    std::optional<TFindRequest> Answer = Dialog->Run(Selected);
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

std::optional<int> TDialogSeam::GoToLine(QWidget* Owner, int Count)
{
    return Made(FShown->GoToLine, Owner)->Run(Count);
}

QString TDialogSeam::InputSingleLine(
    QWidget* Owner, const QString& Caption, const QString& Text, bool FilterInput, int LengthLimit)
{
    return Made(FShown->SingleLine, Owner)->Run(Caption, Text, FilterInput, LengthLimit);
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
    TfrmAbout Box(ProductTitle, Version, Owner);
    Box.Run(std::move(OpenLink));
}

QString TDialogSeam::OpenUrl(const QString& Address)
{
    return OpenDesktopUrl(Address);
}

QString TDialogSeam::OpenHelpPage(const QString& ProgramFolder)
{
    return ::OpenHelpPage(ProgramFolder);
}

QString TDialogSeam::StartTextEditor()
{
    return ::StartTextEditor();
}
