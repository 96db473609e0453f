/*
 * Takes a song from the button press to its end in one blocking call: PlaySong locks the window,
 * builds the song, chooses the range and plays it, while the host handles events inside the waits.
 * A second press therefore enters PlaySong again while the first call is still running; it stops
 * the sound, and the first call cleans up. Once the play panel is up, the first call leaves
 * through Finish, which gives back the lock, the cursor, the caption and the state. A failed build
 * ends earlier and undoes its own steps.
 */
#include "main/MidiPlayController.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "main/MidiPlayPanel.h"
#include "main/PlayMidi.h"
#include "main/PlaySettingsPanel.h"
#include "main/SongDocument.h"
#include "main/SongPlayback.h"
#include "main/UserPrompts.h"
#include "midi/MidiData.h"
#include "midi/MidiIterator.h"
#include "midi/MidiPlayer.h"
#include "midi/TrackOutputs.h"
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

TMidiPlayController::TMidiPlayController(TMidiPlayHost& Host, TSongDocument& Document,
    TSongPlayback& Playback, TUserPrompts& Prompts, QPushButton& Button, TPlaySettingsPanel& Settings,
    TMidiPlayPanel& Panel)
    : FHost(Host), FDocument(Document), FPlayback(Playback), FPrompts(Prompts), FButton(Button),
      FSettings(Settings), FPanel(Panel)
{
    SetPlayCaption(false);
}

TSongBuildSettings TMidiPlayController::BuildSettings() const
{
    TSongBuildSettings s;
    s.Tempo = FDocument.Song().Tempo;
    s.TimeSignature = FDocument.Song().TimeSignature;
    s.SongKey = FSettings.UpDownSongKey->value();
    s.Metronome = FSettings.chkMetronome->isChecked();
    s.CountIn = FSettings.chkCountIn->isChecked();
    s.CountInBars = FSettings.CountInBarsBox();
    // Counts the whole pattern list, selected or not: flags of false, true, false give 3.
    s.DrumPatternCount = static_cast<int32_t>(FHost.SelectedDrumPatterns().size());
    return s;
}

void TMidiPlayController::SetPlayCaption(bool Playing)
{
    FButton.setText(Playing ? StopCaption : PlayCaption);
    FButton.setStyleSheet(Playing ? QStringLiteral("color: red; font-weight: bold;")
                                  : QStringLiteral("color: green; font-weight: bold;"));
}

void TMidiPlayController::PlacePlayPanel()
{
    FPanel.Place(FPanel.window());
}

void TMidiPlayController::ShowPlaybackPanel(bool On)
{
    if (On) {
        FPanel.setTitle(QString());
        PlacePlayPanel();
        FPanel.show();
        FPanel.raise();
        FHost.CoverInstrument(true);
    } else {
        FPanel.hide();
        FHost.CoverInstrument(false);
    }
}

void TMidiPlayController::ButtonMouseDown(Qt::MouseButton Button)
{
    if (Button == Qt::RightButton)
        PlaySong(false);
    else if (Button == Qt::LeftButton)
        PlaySong(true);
    else
        return;
    // PlaySong returns only when the song has ended, so for the press that starts one the focus
    // moves after the playing. Other buttons return above and leave the focus alone.
    FHost.FocusEditor();
}

void TMidiPlayController::PlaySong(bool WholeSong)
{
    if (FPlayback.PlayingMidi()) {
        // The call that started the song is still in its waiting loop; it sees the stop.
        Stop();
        SetPlayCaption(false);
        FHost.KeepEditorText(false);
        return;
    }
    // Returns before the lock, the state and the cursor are taken, so there is nothing to undo.
    if (FPlayback.Any())
        return;

    FHost.LockForMidiPlay(true);
    const bool drumsPage = FHost.DrumsPage();
    const std::vector<bool> patterns = FHost.SelectedDrumPatterns();
    // Flags of false, false select the first pattern, false, true are left as they are, and an
    // empty list has nothing to select.
    if (drumsPage && !patterns.empty() && std::find(patterns.begin(), patterns.end(), true) == patterns.end())
        FHost.SelectFirstDrumPattern();
    FPlayback.SetState(TPlayState::Midi);
    SetPlayCaption(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TPlayEditorView view = FHost.EditorView();
    const std::vector<bool> modified = FDocument.ModifiedFlags();
    FHost.KeepEditorText(true);
    // The shown page's lines are the editor's; the range below is chosen over the same lines.
    const std::vector<std::string> lines = FHost.EditorLines();
    TTabPages& pages = FDocument.Pages();
    // FCurrentTab counts from 1, so tab 3 is stored at index 2. A value outside 1 to Count stores
    // nothing.
    if (pages.FCurrentTab >= 1 && pages.FCurrentTab <= pages.Count)
        pages.FTabLines[static_cast<size_t>(pages.FCurrentTab - 1)] = lines;
    const TBuildResult result =
        BuildSongMidi(FPlayback.Song(), pages, BuildSettings(), [this] { FPlayback.ReleaseSongStore(); });
    FDocument.RestoreModifiedFlags(modified);
    // The build replaced the editor's text; the song is as modified as it was.
    FHost.ShowModifiedMark();
    QWidget* owner = FButton.window();
    // Notices are shown after a successful build too; the message below belongs to a failed one.
    for (const std::string& notice : result.Notices)
        FPrompts.Message(owner, Q(notice));
    if (!result.Ok() && !result.Message.empty())
        FPrompts.Message(owner, Q(result.Message));

    if (!drumsPage)
        FHost.ShowEditorAgain(view);

    // The panel is not up and no sound has started, so Finish is not used here. The song is
    // emptied so that no half-built one remains, and the bad line is shown last, after the editor
    // and the window have been released.
    if (!result.Ok()) {
        FPlayback.Player().SetPlay(false);
        FPlayback.Song().New();
        FPlayback.Song().SetPPQN(192);
        QApplication::restoreOverrideCursor();
        SetPlayCaption(false);
        FPlayback.SetState(TPlayState::Idle);
        FHost.LockForMidiPlay(false);
        FHost.KeepEditorText(false);
        if (result.Status == TBuildStatus::BadLine)
            FHost.ShowBadLine(result.Page, result.Line);
        return;
    }

    const int32_t countIn = FSettings.CountInBars();
    FPlayback.PlayCountInBars = countIn;
    int32_t endBar = 0, endBeat = 0, endTick = 0;
    // The player goes to the end only to read the last bar for the panel; PlayPasses is given its
    // own start position below.
    FPlayback.Player().GotoEnd();
    FPlayback.Player().GetBarBeatTick(endBar, endBeat, endTick);
    FPanel.StartSong(MaxBarLabel(endBar, countIn));
    ShowPlaybackPanel(true);

    TPlayRangeRequest request;
    request.WholeSong = WholeSong;
    request.DrumsPage = drumsPage;
    request.Lines = lines;
    request.HasSelection = view.Selected;
    request.First = view.First;
    request.Last = view.Last;
    request.Tempo = FDocument.Song().Tempo;
    request.TimeSignature = FDocument.Song().TimeSignature;
    request.CountInBars = countIn;
    // Read again because SelectFirstDrumPattern may have changed the selection since the first
    // reading.
    const std::vector<bool> selected = FHost.SelectedDrumPatterns();
    for (size_t i = 0; i < selected.size(); ++i) {
        if (!selected[i])
            continue;
        // The old count is compared, so only the first selected pattern sets FirstPattern, while
        // LastPattern moves on with each one. Flags of false, true, false, true give a count of 2,
        // first 1 and last 3.
        if (request.SelectedPatterns++ == 0)
            request.FirstPattern = static_cast<int32_t>(i);
        request.LastPattern = static_cast<int32_t>(i);
    }
    const TPlayRange range = ChoosePlayRange(FPlayback.Song(), request);
    // Cuts the built song itself, not a copy; the next PlaySong builds it anew.
    if (!range.WholeSong)
        DropEventsFrom(FPlayback.Song(), range.EndTick);
    TMidiIterator start(&FPlayback.Song());
    start.SetPosition(range.StartTick);

    // Placed after the build, so an Esc pressed earlier does not end this song.
    FHost.ClearAbort();
    try {
        FPlayback.TrackOutputs().SetActive(true);
    } catch (const std::exception& e) {
        // The song cannot sound; the window must not stay locked with "Stop" on its button.
        Finish();
        // Comes after Finish, so the dialog opens over an unlocked window with the normal cursor.
        FPrompts.Error(owner, Q(e.what()));
        return;
    }
    // The second test catches an Esc pressed while the programs were loading.
    if (!FPlayback.PreloadSongPrograms([this] { FHost.WaitForEvents(); }) || FHost.Aborted()) {
        Finish();
        return;
    }
    FPlayback.PlayPasses(
        {start.Bar(), start.Beat(), start.Tick()}, range.EndTick, [this] { FHost.WaitForEvents(); },
        [this] {
            // Pending events are handled first, so an Esc or a change of Loop still in the queue
            // counts in the answer.
            QCoreApplication::processEvents();
            return FHost.LoopAll() && !FHost.Aborted();
        });
    Finish();
}

// Runs once for each PlaySong that got past the build: override cursors form a stack, and a second
// call would pop one that is not ours. After a press on Stop it stops the sound a second time, so
// StopSound has to bear repeated calls.
void TMidiPlayController::Finish()
{
    Stop();
    FPlayback.Player().SetPlay(false);
    QApplication::restoreOverrideCursor();
    SetPlayCaption(false);
    FPlayback.SetState(TPlayState::Idle);
    FHost.LockForMidiPlay(false);
    FHost.KeepEditorText(false);
    ShowPlaybackPanel(false);
}

// Leaves the state, the lock and the cursor alone; they belong to the PlaySong call that took
// them.
void TMidiPlayController::Stop()
{
    FPlayback.StopSound();
    FHost.ShowDrumGridIdle();
}

void TMidiPlayController::PositionTimer()
{
    TMidiPlayer& Player = FPlayback.Player();
    int32_t bar = 0, beat = 0, tick = 0;
    Player.GetBarBeatTick(bar, beat, tick);
    // While nothing plays, the displays and the panel keep what they last showed.
    if (!Player.Play())
        return;
    const TPositionTimerView v = PositionTimerView(bar, beat, tick, FPlayback.PlayCountInBars);
    FSettings.PosDisplay1->SetPosition(v.Bar, v.Beat, v.Tick);
    FSettings.TimeDisplay1->SetTime(Player.Time());
    FPanel.ShowPosition(v);
}
