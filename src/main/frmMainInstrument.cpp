// The main window's drawn instrument: the page's view, clicks on the neck and the keys turned
// into line edits and sounded, the hover names, the window's proportions and the tool tips.

#include <algorithm>
#include <cstddef>
#include <utility>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMargins>
#include <QPushButton>
#include <QResizeEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "main/AnimatePanel.h"
#include "main/MixerPanel.h"
#include "main/NoteEntryPanel.h"
#include "main/PlaySettingsPanel.h"
#include "main/StatusPanels.h"
#include "main/frmMain.h"
#include "midi/MidiOutput.h"
#include "song/InstrumentDisplay.h"
#include "song/InstrumentInput.h"
#include "song/InstrumentLines.h"
#include "song/TabLine.h"
#include "song/Tuning.h"
#include "views/HintSwitch.h"
#include "views/InstrumentView.h"
#include "views/MainLayout.h"
#include "views/NeckLayout.h"
#include "views/PosDisplay.h"
#include "views/TimeDisplay.h"

namespace {

// Every button other than right and middle counts as a left click, so extra mouse buttons act like
// the left one.
TClickButton ClickButton(Qt::MouseButton Button)
{
    if (Button == Qt::RightButton)
        return TClickButton::Right;
    if (Button == Qt::MiddleButton)
        return TClickButton::Middle;
    return TClickButton::Left;
}

} // namespace

// Builds the neck and keyboard view, wires its mouse signals to the handlers below and registers
// the controls whose tool tips can be switched. The note, play and mixer panels must already
// exist, because the table below reads their members without checking the panels themselves.
void TfrmMain::CreateInstrument()
{
    PaintBoxInstrument = new TInstrumentView(PanelBottom);
    // The view is given the address of the window's own display state, so the handlers below
    // change markers there and then ask the view to repaint.
    PaintBoxInstrument->SetDisplay(&FInstrumentDisplay);
    connect(PaintBoxInstrument, &TInstrumentView::NeckMouseDown, this, &TfrmMain::Shape1MouseDown);
    connect(PaintBoxInstrument, &TInstrumentView::NeckMouseUp, this, [this] { Shape1MouseUp(); });
    connect(PaintBoxInstrument, &TInstrumentView::NeckHover, this, &TfrmMain::Shape1MouseMove);
    connect(PaintBoxInstrument, &TInstrumentView::KeyMouseDown, this, &TfrmMain::Shape2MouseDown);
    connect(PaintBoxInstrument, &TInstrumentView::KeyHover, this, &TfrmMain::Shape2MouseMove);

    // The listed controls, under the names the hints setting knows them by.
    FHints = new THintSwitch(this);
    const std::pair<const char*, QWidget*> Hinted[] = {{"chkTriplet", PanelNoteButtons->chkTriplet},
        {"chkDotted", PanelNoteButtons->chkDotted}, {"btnRest", PanelNoteButtons->btnRest},
        {"btnWholeNote", PanelNoteButtons->DurationButtons[0]},
        {"btnHalfNote", PanelNoteButtons->DurationButtons[1]},
        {"btnQuarterNote", PanelNoteButtons->DurationButtons[2]},
        {"btnEighthNote", PanelNoteButtons->DurationButtons[3]},
        {"btnSixteenthNote", PanelNoteButtons->DurationButtons[4]},
        {"btnThirtySecondNote", PanelNoteButtons->DurationButtons[5]},
        {"btnSixtyFourthNote", PanelNoteButtons->DurationButtons[6]},
        {"LabelOneTimeNoteSelector", PanelNoteButtons->LabelOneTimeNoteSelector},
        {"LabelSave", PanelNoteButtons->LabelSave}, {"PosDisplay1", grpPlaySettings->PosDisplay1},
        {"TimeDisplay1", grpPlaySettings->TimeDisplay1}, {"BitBtnPlayArrangement", BitBtnPlayArrangement},
        {"lblTempo", grpVLXPlay->lblTempo}, {"LabelTimeSigLabel", grpVLXPlay->LabelTimeSigLabel},
        {"LabelSigUpper", grpVLXPlay->LabelSigUpper}, {"LabelSlash", grpVLXPlay->LabelSlash},
        {"LabelSigLower", grpVLXPlay->LabelSigLower}, {"chkLoopAll", grpVLXPlay->chkLoopAll},
        {"chkMetronome", grpPlaySettings->chkMetronome}, {"chkCountIn", grpPlaySettings->chkCountIn},
        {"UpDownCountInbars", grpPlaySettings->UpDownCountInbars},
        {"lblTranspose", grpPlaySettings->lblTranspose}, {"UpDownSongKey", grpPlaySettings->UpDownSongKey},
        {"UpDownMixerVolume", GroupBoxMixer->UpDownMixerVolume},
        {"CheckBoxMuteInstrument", GroupBoxMixer->CheckBoxMuteInstrument},
        {"CheckBoxSoloInstrument", GroupBoxMixer->CheckBoxSoloInstrument},
        {"lblVolume", GroupBoxMixer->lblVolume},
        {"labelinstrumentdelay", GroupBoxMixer->labelinstrumentdelay},
        {"UpDownMixerDelay", GroupBoxMixer->UpDownMixerDelay},
        {"Labeltranspose", GroupBoxMixer->Labeltranspose}, {"UpDownMixerKey", GroupBoxMixer->UpDownMixerKey},
        {"LabelChannel", GroupBoxMixer->LabelChannel},
        {"UpDownMixerChannel", GroupBoxMixer->UpDownMixerChannel},
        {"LabelBalance", GroupBoxMixer->LabelBalance},
        {"LabelBalancePosition", GroupBoxMixer->LabelBalancePosition},
        {"TrackBarMixerBalance", GroupBoxMixer->TrackBarMixerBalance},
        {"LabelSelectPatch", GroupBoxMixer->LabelSelectPatch}, {"LabelScale", GroupBoxMixer->LabelScale},
        {"LblScaleKey", GroupBoxMixer->LblScaleKey}, {"lblScaleType", GroupBoxMixer->lblScaleType},
        {"LabelSelectTuning", GroupBoxMixer->LabelSelectTuning}, {"btnPlayVLX", grpVLXPlay->btnPlayVLX},
        {"grpVLXPlay", grpVLXPlay}};
    for (const auto& [Name, Control] : Hinted) {
        // A control that its panel did not create is passed over, so the table may list one that
        // is absent.
        if (Control == nullptr)
            continue;
        // A name the control already has is kept; the table's name fills in only where there is
        // none.
        if (Control->objectName().isEmpty())
            Control->setObjectName(QString::fromLatin1(Name));
        FHints->Add(Control);
    }
    // Controls that come later join by name once they are there.
    FHints->AddNamed(this, HintedControlNames);
}

// The view switches its own hints apart from the other controls. The named controls are looked up
// again before the switch is set, so one created since the last call follows the same setting.
void TfrmMain::SetHintsEnabled(bool On)
{
    PaintBoxInstrument->SetHintsEnabled(On);
    FHints->AddNamed(this, HintedControlNames);
    FHints->SetEnabled(On);
}

void TfrmMain::FocusEditor()
{
    // On a drums page the editor's group is hidden, so the focus stays where it is.
    if (!IsDrumsPage())
        RichEdit1->setFocus();
}

// A drums page shows its own groups and no instrument; every other page shows its neck or keys.
void TfrmMain::PaintBoxInstrumentPaint()
{
    // Nothing is painted here: the view gets the current width and page, is shown or hidden, and
    // is then asked for a repaint. Call it after a change of page or playback state so the view
    // does not keep showing the former one.
    PaintBoxInstrument->SetMainWindowWidth(width());
    PaintBoxInstrument->SetPage(&CurrentPage());
    // MIDI playback hides the instrument on every page, not just on drums pages.
    PaintBoxInstrument->setVisible(!IsDrumsPage() && !PlayingMidi());
    PaintBoxInstrument->update();
}

void TfrmMain::resizeEvent(QResizeEvent* Event)
{
    QMainWindow::resizeEvent(Event);
    FormResize();
}

// Measures the current widgets, lets LayOutMainWindow work out the proportions, and applies them
// as margins and size limits, not as fixed positions. Qt's layouts still do the placing, so a
// widget can end up larger than its computed share when its contents need it.
void TfrmMain::FormResize()
{
    // Resize events can arrive while the window is still being built, before there is anything to
    // lay out.
    if (PaintBoxInstrument == nullptr || centralWidget() == nullptr)
        return;
    TMainLayoutInput In;
    In.FW = width();
    In.FH = height();
    In.ClientW = PanelTop->width();
    In.ClientH = centralWidget()->height();
    // A hidden mixer takes no room. For a visible one the preferred height is used, not the
    // present one, which depends on the layout being worked out.
    In.MixerHeight = GroupBoxMixer->isVisible() ? GroupBoxMixer->sizeHint().height() : 0;
    In.MidiPlayWidth = grpMIDIPlay->width();
    In.NoteButtonsWidth = PanelNoteButtons->width();
    In.NoteButtonsHeight = PanelNoteButtons->height();
    In.StatusTop = EditorStatusTop;
    In.StatusHeight = StatusBarRichEdit->sizeHint().height();
    In.EditorLeft = RichEdit1->x();
    In.Advanced = PanelNoteButtons->CheckBoxAdvancedMode->isChecked();
    In.NeckMinHeight = NeckMinBoxHeight;
    const TMainLayout L = LayOutMainWindow(In);
    PlaceEditor(L, In.Advanced);

    // The top panel takes half the height, but never less than its controls need. Only its
    // greatest height is set: a fixed one would keep the window from getting smaller again.
    PanelTop->setMaximumHeight(std::max(L.PanelTop.Height, PanelTop->minimumSizeHint().height()));
    if (QLayout* Top = PanelTop->layout()) {
        // The right margin is what remains beyond the editor's right edge: a panel 1000 wide with
        // the editor ending at 980 gets 20. An editor reaching past the panel gives 0, not a
        // negative margin.
        Top->setContentsMargins(L.MidiPlay.Left, 0, std::max(0, In.ClientW - L.Editor.Right()), 0);
        // Integer division: a window 1200 wide gets a spacing of 3, and one narrower than 400 gets
        // none.
        Top->setSpacing(In.FW / 400);
    }
    if (QLayout* Bottom = PanelBottom->layout())
        Bottom->setContentsMargins(
            L.PageControl.Left - 4, 0, std::max(0, In.FW / 66 - L.PageControl.Left), 0);
    if (QWidget* Sheet = PaintBoxInstrument->parentWidget(); Sheet != nullptr && Sheet->layout() != nullptr)
        Sheet->layout()->setContentsMargins(L.PaintBox.Left, 0, 0, 2);
    // The limit stays at one pixel or more even if the computed width is zero or negative.
    PaintBoxInstrument->setMaximumWidth(std::max(1, L.PaintBox.Width));
    // However small the window, every string stays tall enough to click; the window's least
    // size follows from it.
    PaintBoxInstrument->setMinimumHeight(NeckMinBoxHeight);
    // The upper limit never falls below the minimum set just before, so the two cannot contradict
    // each other.
    PaintBoxInstrument->setMaximumHeight(std::max(L.PaintBox.Height, NeckMinBoxHeight));
    // The pages keep room for the playback panel, and for the neck and the mixer in full.
    PageControl1->setMinimumHeight(std::max(PageControlMinHeight, PageControl1->minimumSizeHint().height()));
    GroupBoxMixer->setMaximumWidth(std::max(1, L.Mixer.Width));
    // Comes last so that the view takes over the new window width and repaints within the new
    // limits.
    PaintBoxInstrumentPaint();
}

void TfrmMain::PlaceEditor(const TMainLayout& L, bool Advanced)
{
    // The group's frame reserves no rows of its own: the editor's column places the status bars
    // and the editor from the group's top and bottom edges.
    const QMargins Frame = grpEditor->contentsMargins();
    // Only top and bottom are cleared; left and right are written back as read, so repeated
    // resizing does not add up.
    grpEditor->setContentsMargins(Frame.left(), 0, Frame.right(), 0);
    auto* Row = qobject_cast<QBoxLayout*>(grpEditor->layout());
    // The group's layout must be a row whose first two items are layouts: the note buttons'
    // column, then the editor's. The second must itself be a box layout, since the cast below
    // takes it as one. With any other structure the rest of the placing is skipped.
    if (Row == nullptr || Row->count() < 2 || Row->itemAt(0)->layout() == nullptr ||
        Row->itemAt(1)->layout() == nullptr)
        return;
    const QMargins M = Row->contentsMargins();
    Row->setContentsMargins(M.left(), 0, M.right(), 0);
    Row->itemAt(0)->layout()->setContentsMargins(0, std::max(0, L.NoteButtons.Top), 0, 0);
    // With Advanced Mode the editor starts under the upper status bar and the lower one follows
    // it; otherwise the editor has the column alone.
    auto* Column = static_cast<QBoxLayout*>(Row->itemAt(1)->layout());
    // The space left under the editor and, in Advanced Mode, under its lower status bar. With a
    // group height of 400, an editor bottom at 370 and a bar of 20, that is 10 in Advanced Mode
    // and 30 without it.
    const int Below = L.Editor.Height - L.RichEdit.Bottom() - (Advanced ? L.StatusBottom.Height : 0);
    Column->setSpacing(0);
    Column->setContentsMargins(
        0, Advanced ? L.StatusRichEdit.Top : L.RichEdit.Top, 0, std::max(0, Below));
}

void TfrmMain::PutClickLines(const std::vector<std::string>& Before, const std::vector<std::string>& After)
{
    std::size_t Head = 0;
    while (Head < Before.size() && Head < After.size() && Before[Head] == After[Head])
        ++Head;
    std::size_t Tail = 0;
    // The tail may not reach into lines already counted in the head, which also keeps the unsigned
    // subtractions below from wrapping. For A, A becoming A, Head is 1 and Tail stays 0, so
    // exactly one line is deleted.
    while (Tail < Before.size() - Head && Tail < After.size() - Head &&
        Before[Before.size() - 1 - Tail] == After[After.size() - 1 - Tail])
        ++Tail;
    const int First = static_cast<int>(Head);
    const std::size_t Old = Before.size() - Head - Tail, New = After.size() - Head - Tail;
    // A click's lines (the note line and the empty line after it) are one step for undo.
    const TEditorUndoStep Step(*RichEdit1);
    for (std::size_t I = 0; I < std::min(Old, New); ++I)
        RichEdit1->PutLine(First + static_cast<int>(I), LineText(After[Head + I]));
    // The index stays the same on each pass, because every deletion moves the following lines up
    // by one.
    for (std::size_t I = New; I < Old; ++I)
        RichEdit1->DeleteLine(First + static_cast<int>(New));
    // Runs upwards, so each new line lands directly after the one inserted before it.
    for (std::size_t I = Old; I < New; ++I)
        RichEdit1->InsertLine(First + static_cast<int>(I), LineText(After[Head + I]));
}

// Sounds the pitches with the current page's settings through the live output. Both calls from the
// neck handler pass false for Pump, so the handler carries on only with its own explicit repaints.
void TfrmMain::SoundFretPitches(const std::array<int32_t, 6>& Pitches, uint32_t Ms, bool Pump)
{
    SoundFretNotes(CurrentPage(), LiveSound(), Pitches, static_cast<int32_t>(Ms), Pump, -1, -1);
}

void TfrmMain::SoundPianoLine(const std::string& Line, uint32_t Ms)
{
    // The window keeps running while the line sounds; the editor takes no typing meanwhile, so
    // the click's caret line cannot go stale under it.
    const bool WasReadOnly = RichEdit1->isReadOnly();
    // The earlier state is remembered and put back afterwards, so an editor that was read-only
    // before the sound stays so.
    RichEdit1->setReadOnly(true);
    PlayPianoLine(FInstrumentDisplay, CurrentPage(), LiveSound(), Line, static_cast<int32_t>(Ms), -1, -1);
    RichEdit1->setReadOnly(WasReadOnly);
}

// Tells the neck and key handlers whether to go on and change lines; true comes back for Edit
// alone. An ignored click leaves the focus untouched, while the remaining actions change no lines
// but hand the focus back to the editor.
bool TfrmMain::ClickEdits(TClickAction Action)
{
    if (Action == TClickAction::Edit)
        return true;
    if (Action == TClickAction::Ignore)
        return false;
    // Ctrl with the left button opens the duration picker as it was opened last.
    if (Action == TClickAction::DurationDialog)
        ChooseNoteDuration(FNoteSelectMode, FNoteSelectCaption);
    FocusEditor();
    return false;
}

// Handles a press on the neck: the click's state decides whether it edits, NeckClick changes a
// copy of the lines, the difference goes into the editor, and the note is then shown and sounded.
// Slot and Fret index the marker table directly, so the view must send only positions that exist
// in it.
void TfrmMain::Shape1MouseDown(
    int Slot, int Fret, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, bool ScaleCell)
{
    TClickState State;
    State.Playing = AnyPlayback();
    State.ScaleRestrictor = FOptions.ScaleRestrictor;
    State.ScaleShown = FInstrumentDisplay.FNeckShowsScale;
    State.OnScale = ScaleCell;
    State.Button = ClickButton(Button);
    State.Ctrl = Modifiers.testFlag(Qt::ControlModifier);
    if (!ClickEdits(NeckClickAction(State)))
        return;
    TTabStorage& Page = CurrentPage();
    // The page's sound is selected on its channel before anything plays, so the click is heard
    // with this page's instrument.
    OutputPort().SetPatch(Page.Bank, Page.Patch, Page.Channel);
    TNoteMarker& Marker =
        FInstrumentDisplay.FNoteMarkers[static_cast<std::size_t>(Slot)][static_cast<std::size_t>(Fret)];
    // Read before the marker is changed below, because NeckClick needs to know whether the note
    // was already showing when it was clicked.
    const bool WasShown = Marker.Shown;
    // Two copies are needed: NeckClick edits Lines in place, and Before stays as it was for the
    // comparison in PutClickLines.
    const std::vector<std::string> Before = EditorLines();
    std::vector<std::string> Lines = Before;
    const TInstrumentClick R =
        NeckClick(Lines, CaretLine(), Page, FDurationToken, Slot, Fret, State.Button, WasShown, Song().Tempo);
    PutClickLines(Before, Lines);
    // A stop request left from earlier must not carry over into the sound this click starts.
    FStopRequest = false;
    // Every marker change is drawn at once: the sounding below keeps the window from painting.
    if (State.Button == TClickButton::Left) {
        Marker = TNoteMarker{true, InstrumentColors::White};
        PaintBoxInstrument->repaint();
        // The caret moves before the sound starts, and a length of zero leaves nothing selected.
        RichEdit1->SetSelection(RichEdit1->LineStart(R.CaretLine), 0);
        if (R.SoundMs > 0)
            SoundFretPitches(R.Pitches, static_cast<uint32_t>(R.SoundMs), false);
        // The white marker lasts only as long as the sound; the markers are then hidden and the
        // neck is drawn again.
        HideFretMarkers(FInstrumentDisplay, Page);
        PaintBoxInstrument->repaint();
    } else {
        // The caret line was edited in place: the neck shows what it holds now, the clicked note
        // white, and nothing where the click took a note out.
        const std::size_t Edited = static_cast<std::size_t>(R.NoteLine);
        // If NoteLine lies outside the edited lines, an empty text is shown in place of reading
        // past the end.
        ShowClickedLine(FInstrumentDisplay, Page, Edited < Lines.size() ? Lines[Edited] : std::string(), Slot,
            Fret, Song().Tempo);
        PaintBoxInstrument->repaint();
        if (R.SoundMs > 0) {
            // The sounding line is selected while it plays, and the selection then moves on to the
            // caret line. Without a sound, only the caret is set.
            SelectEditorLine(R.NoteLine, true);
            SoundFretPitches(R.Pitches, static_cast<uint32_t>(R.SoundMs), false);
            SelectEditorLine(R.CaretLine, true);
        } else {
            RichEdit1->SetSelection(RichEdit1->LineStart(R.CaretLine), 0);
        }
    }
    FocusEditor();
    // Reached by every click that was let through as an edit, with or without a sound.
    MarkModified();
    ShowEditorPosition(CaretLine());
}

void TfrmMain::Shape1MouseUp()
{
    // Repaints the editor's text area at once, without waiting for the next paint event.
    RichEdit1->viewport()->repaint();
}

// Shows the note under the mouse in the status bar and as the view's hint. Piano and drums pages
// return first, leaving the stored hover values and the status text unchanged.
void TfrmMain::Shape1MouseMove(int Slot, int Fret)
{
    const TTabStorage& Page = CurrentPage();
    if (Page.Kind == "Piano" || Page.Kind == "Drums")
        return;
    FHoverNoteName = QString::fromStdString(NeckHoverName(Page, Slot, Fret));
    // Slots count from 0 but strings from 1, so slot 0 is reported as string 1.
    FHoverString = Slot + 1;
    FHoverFret = Fret;
    StatusBarBottom->SetPanelText(4, FHoverNoteName);
    PaintBoxInstrument->SetHoverHint(
        QString::fromStdString(NeckHint(FHoverNoteName.toStdString(), Slot + 1, Fret)));
}

// The keyboard's counterpart to the neck handler, with the same path from click state to edited
// copy to editor. It sounds the text of the note line instead of a set of pitches, and it guards
// against a second click, because the window keeps handling events while the line sounds.
void TfrmMain::Shape2MouseDown(int Key, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers)
{
    // Keys count from 1 up to and including PianoKeyCount; anything else would index outside the
    // keys meant here.
    if (Key < 1 || Key > PianoKeyCount)
        return;
    const int32_t Note = FInstrumentDisplay.FPianoKeys[static_cast<std::size_t>(Key)].Note;
    TClickState State;
    State.Playing = AnyPlayback();
    State.ScaleRestrictor = FOptions.ScaleRestrictor;
    State.ScaleShown = FInstrumentDisplay.FKeysShowScale;
    State.OnScale = ScaleAllowsKeyClick(FInstrumentDisplay, Key, true, true);
    // Tells KeyClickAction that an earlier key click is still being handled, as happens when a key
    // is pressed during the sound.
    State.KeyClickBusy = PianoKeyClickBusy;
    State.Button = ClickButton(Button);
    State.Ctrl = Modifiers.testFlag(Qt::ControlModifier);
    if (!ClickEdits(KeyClickAction(State)))
        return;
    TTabStorage& Page = CurrentPage();
    OutputPort().SetPatch(Page.Bank, Page.Patch, Page.Channel);
    // Set before the edit and cleared only after the sound. A return added in between would have
    // to clear it too, or later key clicks would still be reported as busy.
    PianoKeyClickBusy = true;
    const std::vector<std::string> Before = EditorLines();
    std::vector<std::string> Lines = Before;
    const TInstrumentClick R =
        KeyClick(Lines, CaretLine(), Page, FDurationToken, Note, State.Button, Song().Tempo);
    PutClickLines(Before, Lines);
    // The keys show the edited line before it sounds; once the sound is over they are set again
    // from the caret line.
    ShowLineOnInstrument(R.NoteLine);
    FStopRequest = false;
    // Taken from the edited copy, and empty if the line number lies outside it.
    const std::string NoteLine = static_cast<std::size_t>(R.NoteLine) < Lines.size()
        ? Lines[static_cast<std::size_t>(R.NoteLine)]
        : "";
    // A left click moves the caret to its new line before sounding. The other buttons select the
    // note line while it sounds and the caret line afterwards; if there is nothing to sound, they
    // leave the selection alone.
    if (State.Button == TClickButton::Left) {
        RichEdit1->SetSelection(RichEdit1->LineStart(R.CaretLine), 0);
        if (R.SoundMs > 0)
            SoundPianoLine(NoteLine, static_cast<uint32_t>(R.SoundMs));
    } else if (R.SoundMs > 0) {
        SelectEditorLine(R.NoteLine, true);
        SoundPianoLine(NoteLine, static_cast<uint32_t>(R.SoundMs));
        SelectEditorLine(R.CaretLine, true);
    }
    PianoKeyClickBusy = false;
    // The caret line is read afresh here, since the selection may have moved since the click
    // began.
    ShowLineOnInstrument(CaretLine());
    FocusEditor();
    MarkModified();
    ShowEditorPosition(CaretLine());
}

// Names the key under the mouse in the same status panel the neck uses. It does so only on piano
// pages and for keys in range, so other calls leave the last text standing.
void TfrmMain::Shape2MouseMove(int Key)
{
    if (CurrentPage().Kind != "Piano" || Key < 1 || Key > PianoKeyCount)
        return;
    const int32_t Note = FInstrumentDisplay.FPianoKeys[static_cast<std::size_t>(Key)].Note;
    const std::string Name = KeyHoverName(Note);
    StatusBarBottom->SetPanelText(4, QString::fromStdString(Name));
    PaintBoxInstrument->SetHoverHint(QString::fromStdString(KeyHint(Name, Note)));
}
