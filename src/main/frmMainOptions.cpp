// The main window's options command, its Help menu, the desktop's text editor and the song
// information table.

#include <QCoreApplication>
#include <QListWidget>
#include <QTabWidget>

#include "dialogs/DesktopLinks.h"
#include "dialogs/DialogSeam.h"
#include "main/DrumsPanel.h"
#include "main/OptionsCommand.h"
#include "main/SongEditor.h"
#include "main/SongPlayback.h"
#include "main/frmMain.h"
#include "midi/MidiDevice.h"
#include "song/Mixer.h"

void TfrmMain::Options1Click()
{
    // The preview callback changes the live editor while the dialog is still open, so its font and
    // palette are copied first; a cancelled dialog puts these copies back.
    const QFont Font = RichEdit1->font();
    const QPalette Palette = RichEdit1->palette();
    const std::optional<TOptionsAnswer> Answer = FDialogs->Options(
        this, OptionsRequestFrom(FOptions, MidiOutputDeviceNames()),
        [this](int Size, int Style, bool Black) { PreviewEditorFont(*RichEdit1, Size, Style, Black); },
        [this] { FPlayback->StopSound(); });
    if (!Answer) {
        RichEdit1->setFont(Font);
        RichEdit1->setPalette(Palette);
        return;
    }
    std::string Error;
    // The move comes before storing because the device it returns, not the one asked for, goes
    // into the options. An error is shown but does not end the command, so the other answers are
    // still stored.
    const int32_t Device = MoveToOutputDevice(OutputPort(), TrackOutputs(), Answer->MidiDevice, Error);
    if (!Error.empty())
        FPrompts->Error(this, QString::fromStdString(Error));
    FMidiDeviceValid = StoreOptionsAnswer(FOptions, *Answer, Device);
    // Must follow StoreOptionsAnswer, as the hint setting is read back from FOptions.
    if (Answer->StoreSettings) {
        ApplyEditorFont();
        SetHintsEnabled(FOptions.ShowHints);
    }
    ShowLineOnInstrument(CaretLine());
}

void TfrmMain::OnlineHelpSite1Click()
{
    const QString Error = FDialogs->OpenHelpPage(QCoreApplication::applicationDirPath());
    if (!Error.isEmpty())
        FPrompts->Error(this, Error);
}

void TfrmMain::YouTubeSite1Click()
{
    const QString Error = FDialogs->OpenUrl(VideoChannelAddress);
    if (!Error.isEmpty())
        FPrompts->Error(this, Error);
}

void TfrmMain::About1Click()
{
    // The dialog gets OpenUrl's error text as the callback's result, so no prompt is raised here.
    FDialogs->About(
        this, FProductTitle, FVersion, [this](const QString& Address) { return FDialogs->OpenUrl(Address); });
}

void TfrmMain::NewNotepad1Click()
{
    const QString Error = FDialogs->StartTextEditor();
    if (!Error.isEmpty())
        FPrompts->Error(this, Error);
}

void TfrmMain::ShowMixerSummary()
{
    // Writes the editor's text back before the rows are built from the pages. FCurrentTab counts
    // from 1 and the store from 0, so tab 3 is stored as index 2.
    StoreEditorToInstrument(Pages().FCurrentTab - 1);
    const TMixerSummaryRequest Request{MixerSummaryRows(Pages(), DrumsPanel->ListBoxDrumPatterns->count()),
        Pages().FCurrentTab, FOptions.ShowMixerAfterFileOpen};
    const TMixerSummaryAnswer Answer = FDialogs->MixerSummary(this, Request);
    FOptions.ShowMixerAfterFileOpen = Answer.ShowMixerAfterFileOpen;
    // A page outside 1..Count, such as 0, leaves the current tab alone, while the show-after-open
    // choice above is kept either way. Page 3 becomes tab index 2.
    if (Answer.ChosenPage >= 1 && Answer.ChosenPage <= Pages().Count)
        PageControl1->setCurrentIndex(Answer.ChosenPage - 1);
}
