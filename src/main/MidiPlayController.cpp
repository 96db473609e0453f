#include "main/MidiPlayController.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include "main/AnimatePanel.h"
#include "main/DrumsPanel.h"
#include "main/MidiPlayPanel.h"
#include "main/PlayMidi.h"
#include "main/PlaySettingsPanel.h"
#include "main/frmMain.h"
#include "midi/MidiData.h"
#include "midi/MidiIterator.h"
#include "midi/MidiPlayer.h"
#include "midi/TrackOutputs.h"
#include "views/InstrumentView.h"
#include "views/PosDisplay.h"
#include "views/TimeDisplay.h"

namespace {

const QString PlayCaption = QStringLiteral("Play MIDI");
const QString StopCaption = QStringLiteral("Stop");

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

} // namespace

TSongBuildSettings TMidiPlayController::BuildSettings() const
{
    TSongBuildSettings s;
    s.Tempo = W.Song().Tempo;
    s.TimeSignature = W.Song().TimeSignature;
    s.SongKey = W.grpPlaySettings->UpDownSongKey->value();
    s.Metronome = W.grpPlaySettings->chkMetronome->isChecked();
    s.CountIn = W.grpPlaySettings->chkCountIn->isChecked();
    s.CountInBars = W.grpPlaySettings->CountInBarsBox();
    s.DrumPatternCount = static_cast<int32_t>(W.DrumArea().Items.size());
    return s;
}

void TMidiPlayController::SetPlayCaption(bool Playing)
{
    W.BitBtnPlayArrangement->setText(Playing ? StopCaption : PlayCaption);
    W.BitBtnPlayArrangement->setStyleSheet(Playing ? QStringLiteral("color: red; font-weight: bold;")
                                                   : QStringLiteral("color: green; font-weight: bold;"));
}

void TMidiPlayController::PlacePlayPanel()
{
    if (W.GroupBoxMIDIPlay)
        W.GroupBoxMIDIPlay->Place(&W);
}

void TMidiPlayController::ShowPlaybackPanel(bool On)
{
    if (On) {
        W.GroupBoxMIDIPlay->setTitle(QString());
        PlacePlayPanel();
        W.GroupBoxMIDIPlay->show();
        W.GroupBoxMIDIPlay->raise();
        W.PaintBoxInstrument->hide();
    } else {
        W.GroupBoxMIDIPlay->hide();
        W.PaintBoxInstrument->show();
    }
}

void TMidiPlayController::PumpMessages()
{
    if (W.FSetup.PlayWait) {
        W.FSetup.PlayWait();
        QCoreApplication::processEvents();
        return;
    }
    // Waits for the window's events, but never longer than a few milliseconds, so the end of
    // the range is seen soon without spinning the processor.
    QEventLoop wait;
    QTimer::singleShot(2, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec();
}

void TMidiPlayController::ButtonMouseDown(Qt::MouseButton Button)
{
    if (Button == Qt::RightButton)
        PlaySong(false);
    else if (Button == Qt::LeftButton)
        PlaySong(true);
    else
        return;
    if (!W.IsDrumsPage() && !W.FClosed)
        W.RichEdit1->setFocus();
}

void TMidiPlayController::PlaySong(bool WholeSong)
{
    TSongPlayback& Playback = W.Playback();
    TSongDocument& Document = W.Document();
    TSongEditor* Editor = W.RichEdit1;
    if (Playback.PlayingMidi()) {
        // The call that started the song is still in its waiting loop; it sees the stop.
        Stop();
        SetPlayCaption(false);
        Editor->setReadOnly(false);
        return;
    }
    if (Playback.Any())
        return;

    W.EnableEditing(false);
    TDrumArea& Drums = W.DrumArea();
    if (W.IsDrumsPage() && !Drums.Items.empty() && Drums.SelectedCount() == 0) {
        Drums.Selected[0] = true;
        W.DrumsPanel->Refresh();
    }
    Playback.SetState(TPlayState::Midi);
    SetPlayCaption(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TfrmMain::TEditorView view = W.SaveEditorView();
    const std::vector<bool> modified = Document.ModifiedFlags();
    Editor->setReadOnly(true);
    W.StoreEditorToInstrument(W.Pages().FCurrentTab - 1);
    const TBuildResult result = BuildSongMidi(
        Playback.Song(), W.Pages(), BuildSettings(), [&Playback] { Playback.ReleaseSongStore(); });
    Document.RestoreModifiedFlags(modified);
    // The build replaced the editor's text; the song is as modified as it was.
    W.ShowModifiedMark();
    for (const std::string& notice : result.Notices)
        W.FPrompts->Message(&W, Q(notice));
    if (!result.Ok() && !result.Message.empty())
        W.FPrompts->Message(&W, Q(result.Message));

    if (!W.IsDrumsPage()) {
        if (view.Top < Editor->Count())
            W.ScrollToFirstVisibleLine(view.Top);
        if (view.Selected)
            W.SelectLines(view.First, view.Last);
        QPalette text = Editor->palette();
        text.setColor(QPalette::Text, Qt::black);
        Editor->setPalette(text);
        W.ClearScaleDisplay();
    }

    if (!result.Ok()) {
        Playback.Player().SetPlay(false);
        Playback.Song().New();
        Playback.Song().SetPPQN(192);
        QApplication::restoreOverrideCursor();
        SetPlayCaption(false);
        Playback.SetState(TPlayState::Idle);
        W.EnableEditing(true);
        Editor->setReadOnly(false);
        if (result.Status == TBuildStatus::BadLine) {
            if (result.Page >= 1 && result.Page != W.Pages().FCurrentTab && result.Page <= W.Pages().Count)
                W.PageControl1->setCurrentIndex(result.Page - 1);
            if (result.Line >= 0 && result.Line < Editor->Count())
                W.SelectEditorLine(result.Line, true);
        }
        return;
    }

    const int32_t countIn = W.grpPlaySettings->CountInBars();
    Playback.PlayCountInBars = countIn;
    int32_t endBar = 0, endBeat = 0, endTick = 0;
    Playback.Player().GotoEnd();
    Playback.Player().GetBarBeatTick(endBar, endBeat, endTick);
    W.GroupBoxMIDIPlay->StartSong(MaxBarLabel(endBar, countIn));
    ShowPlaybackPanel(true);

    const std::vector<std::string> lines = W.EditorLines();
    TPlayRangeRequest request;
    request.WholeSong = WholeSong;
    request.DrumsPage = W.IsDrumsPage();
    request.Lines = lines;
    request.HasSelection = view.Selected;
    request.First = view.First;
    request.Last = view.Last;
    request.Tempo = W.Song().Tempo;
    request.TimeSignature = W.Song().TimeSignature;
    request.CountInBars = countIn;
    for (size_t i = 0; i < Drums.Selected.size(); ++i) {
        if (!Drums.Selected[i])
            continue;
        if (request.SelectedPatterns++ == 0)
            request.FirstPattern = static_cast<int32_t>(i);
        request.LastPattern = static_cast<int32_t>(i);
    }
    const TPlayRange range = ChoosePlayRange(Playback.Song(), request);
    if (!range.WholeSong)
        DropEventsFrom(Playback.Song(), range.EndTick);
    TMidiIterator start(&Playback.Song());
    start.SetPosition(range.StartTick);

    W.FAbortRequest = false;
    try {
        Playback.TrackOutputs().SetActive(true);
    } catch (const std::exception& e) {
        // The song cannot sound; the window must not stay locked with "Stop" on its button.
        Finish();
        W.FPrompts->Error(&W, Q(e.what()));
        return;
    }
    if (!Playback.PreloadSongPrograms([this] { PumpMessages(); }) || W.FAbortRequest || W.FClosed) {
        Finish();
        return;
    }
    Playback.PlayPasses(
        {start.Bar(), start.Beat(), start.Tick()}, range.EndTick, [this] { PumpMessages(); },
        [this] {
            QCoreApplication::processEvents();
            return W.grpVLXPlay->chkLoopAll->isChecked() && !W.FAbortRequest && !W.FClosed;
        });
    Finish();
}

void TMidiPlayController::Finish()
{
    Stop();
    W.Playback().Player().SetPlay(false);
    QApplication::restoreOverrideCursor();
    SetPlayCaption(false);
    W.Playback().SetState(TPlayState::Idle);
    W.EnableEditing(true);
    W.RichEdit1->setReadOnly(false);
    ShowPlaybackPanel(false);
}

void TMidiPlayController::Stop()
{
    W.Playback().StopSound();
    W.DrumsPanel->ShowPlayIdle();
}

void TMidiPlayController::PositionTimer()
{
    TMidiPlayer& Player = W.Playback().Player();
    int32_t bar = 0, beat = 0, tick = 0;
    Player.GetBarBeatTick(bar, beat, tick);
    if (!Player.Play())
        return;
    const TPositionTimerView v = PositionTimerView(bar, beat, tick, W.Playback().PlayCountInBars);
    W.grpPlaySettings->PosDisplay1->SetPosition(v.Bar, v.Beat, v.Tick);
    W.grpPlaySettings->TimeDisplay1->SetTime(Player.Time());
    W.GroupBoxMIDIPlay->ShowPosition(v);
}
