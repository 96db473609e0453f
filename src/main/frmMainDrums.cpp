// The main window's "Drums" pages: the drums panel in the place of the editor and the instrument,
// the drum Edit menu, and what the panel asks of the window.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/DialogSeam.h"
#include "main/AnimatePanel.h"
#include "main/MixerPanel.h"
#include "main/PlaySettingsPanel.h"
#include "main/frmMain.h"
#include "midi/MidiTimer.h"
#include "song/SongFile.h"
#include "song/TimeSig.h"
#include "views/InstrumentView.h"

// The window creates the drums panel and hands itself over as the panel's host, so the panel comes
// back here for the time signature, the tempo, prompts, locking and timed waiting. The panel has
// to be created before the drum menu, whose entries are connected straight to it. While a pattern
// plays, FStopRequest and the panel's own Playing() together decide whether waiting goes on.
void TfrmMain::CreateDrumControls()
{
    DrumsPanel = new TDrumsPanel(FDrumArea, *this, PanelBottom);
    DrumsPanel->hide();
}

void TfrmMain::CreateDrumMenu()
{
    // Each row ties a caption to a panel slot; a row with a null caption stands for a separator.
    struct TEntry {
        const char* Caption;
        void (TDrumsPanel::*Slot)();
    };
    const TEntry Entries[] = {
        {"Cu&t", &TDrumsPanel::Cut3Click},
        {"&Copy", &TDrumsPanel::Copy3Click},
        {"&Paste", &TDrumsPanel::Paste3Click},
        {"&Delete", &TDrumsPanel::Delete3Click},
        {nullptr, nullptr},
        {"Select &All", &TDrumsPanel::SelectAll3Click},
        {"Select &One", &TDrumsPanel::SelectNone3Click},
        {"Se&lect To Top", &TDrumsPanel::SelectToTop3Click},
        {"Select To &Bottom", &TDrumsPanel::SelectToBottom3Click},
        {nullptr, nullptr},
        {"D&uplicate", &TDrumsPanel::Duplicate1Click},
        {"&Select All And Duplicate", &TDrumsPanel::SelectAllandDuplicate1Click},
        {"Ne&w Pattern", &TDrumsPanel::NewPattern1Click},
        {"Re&name", &TDrumsPanel::Rename3Click},
        {"Clear All &Drums", &TDrumsPanel::ClearAllDrums1Click},
    };
    EditMenuDrums->setTitle(QStringLiteral("&Edit"));
    for (const TEntry& E : Entries) {
        if (!E.Caption)
            EditMenuDrums->addSeparator();
        else
            EditMenuDrums->addAction(QString::fromLatin1(E.Caption), DrumsPanel, E.Slot);
    }
}

void TfrmMain::ShowDrumsPage(bool Drums)
{
    // A drums page shows its patterns in the place of the editor and the instrument.
    DrumsPanel->setVisible(Drums);
    grpEditor->setVisible(!Drums);
    PaintBoxInstrument->setVisible(!Drums);
    // Editor lines and the animated instrument have nothing to play on a drums page.
    for (QAction* Entry : {PlayFromEditorBookmarkF41, PlayFromCursor1, PlayAnimatedInstrument1})
        Entry->setEnabled(!Drums);
}

// The labels on screen are the source here: 6 and 8 in them are formatted as one signature. A
// label that holds no number counts as 0.
std::string TfrmMain::TimeSignature() const
{
    return FormatTimeSignature(
        grpVLXPlay->LabelSigUpper->text().toInt(), grpVLXPlay->LabelSigLower->text().toInt());
}

int32_t TfrmMain::Tempo() const
{
    return Song().Tempo;
}

void TfrmMain::ShowDrumMessage(TDrumMessageKind Kind, const std::string& Text)
{
    if (Kind == TDrumMessageKind::Error)
        FPrompts->Error(this, QString::fromStdString(Text));
    else
        FPrompts->Message(this, QString::fromStdString(Text));
}

bool TfrmMain::ConfirmYesNo(const std::string& Text)
{
    return FPrompts->ConfirmYesNo(this, QString::fromStdString(Text)) == TPromptAnswer::Yes;
}

std::string TfrmMain::AskLine(const std::string& Caption, const std::string& Initial, int32_t LengthLimit)
{
    return FDialogs->InputSingleLine(this, Caption, Initial, true, LengthLimit);
}

void TfrmMain::ShowTimeSignature(const std::string& TimeSig)
{
    grpVLXPlay->LayOutTimeSignature(TimeSigUpper(TimeSig), TimeSigLower(TimeSig));
}

void TfrmMain::LockForDrumPlay(bool Playing)
{
    FPlayback->SetState(Playing ? TPlayState::DrumGrid : TPlayState::Idle);
    LockControls(Playing ? TPlayState::DrumGrid : TPlayState::Idle);
    DrumsPanel->GroupBoxDrumPatterns->setEnabled(!Playing);
    DrumsPanel->GroupBoxPatternProperties->setEnabled(!Playing);
    if (!Playing)
        GroupBoxMixer->setEnabled(true);
    // Both when the grid starts and when it ends, the count-in follows the selected patterns.
    OfferCountInForPatterns(FDrumArea.SelectedCount());
}

void TfrmMain::OfferCountInForPatterns(int32_t SelectedCount)
{
    // A count-in only makes sense before a single bar; with any other choice it is switched off.
    grpPlaySettings->OfferCountIn(SelectedCount == 1);
}

void TfrmMain::PatternListMouseUp(int32_t SelectedCount)
{
    grpVLXPlay->btnPlayVLX->setText(QStringLiteral("Play"));
    BitBtnPlayArrangement->setText(QStringLiteral("Play MIDI"));
    OfferCountInForPatterns(SelectedCount);
}

// Returns true when the deadline came while the drums were still playing, and false when they were
// stopped. Messages are pumped while waiting, so that a click on a stop control can get through. A
// deadline already past returns at once, without pumping.
bool TfrmMain::WaitUntil(int64_t DeadlineMs)
{
    while (!FStopRequest && DrumsPanel->Playing() && NowMs() < DeadlineMs)
        PumpMessages();
    // The loop can end for any of three reasons, so the two stop conditions are tested again to
    // tell a stop from a reached deadline.
    return !FStopRequest && DrumsPanel->Playing();
}

// Deadlines for WaitUntil must be reckoned from this clock. A clock given in the setup takes
// precedence; otherwise one steady clock, created at the first such call, serves all later ones.
int64_t TfrmMain::NowMs() const
{
    static const TSteadyMidiClock Steady;
    return FSetup.Clock ? FSetup.Clock->NowMs() : Steady.NowMs();
}
