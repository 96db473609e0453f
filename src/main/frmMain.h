#pragma once
// The main window: it builds and places the panels and menus, routes their signals, switches
// the instrument pages, and runs the start-up and the close. The handlers keep their names as
// short slots that call the class owning their area: the song file commands (TSongFileCommands),
// the start-up and close (TStartUp), Play MIDI (TMidiPlayController), the animated instrument
// (TAnimatedPlayController), the editor group (TEditorGroup), the song's value labels
// (TSongLabels) and the bar commands (TBarCommands). Each area reaches the window only through
// its host interface (declared in the area's header, implemented by a nested class of the window
// in frmMain<Area>*.cpp) and is handed the song document (TSongDocument), the playback owner
// (TSongPlayback), the prompts and the dialogs (TDialogSeam) as it needs them; the control locks
// (TControlLocks) stay here.
//
// A new area of behaviour is a class of its own in this folder with a host of its own, made in
// the constructor beside the others; a new panel is a class of its own too (see TMixerPanel):
// the window makes it in CreateControls, places it, and hands it the locks with its AddLocks. A
// new dialog is one method of TDialogSeam and one slot here.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QStringList>

#include "dialogs/Audition.h"
#include "main/AnimatedPlayController.h"
#include "main/BarCommands.h"
#include "main/CommandMenus.h"
#include "main/ControlLocks.h"
#include "main/DrumsPanel.h"
#include "main/EditorGroup.h"
#include "main/FindReplace.h"
#include "main/MainLogic.h"
#include "main/MainMenus.h"
#include "main/MenuKeys.h"
#include "main/MidiPlayController.h"
#include "main/NoteEntryPanel.h"
#include "main/Settings.h"
#include "main/SongDocument.h"
#include "main/SongEditor.h"
#include "main/SongFileCommands.h"
#include "main/SongLabels.h"
#include "main/SongPlayback.h"
#include "main/StartUp.h"
#include "main/UserPrompts.h"
#include "song/InstrumentDisplay.h"
#include "song/InstrumentInput.h"
#include "song/InstrumentLines.h"
#include "song/SongFile.h"
#include "song/SongGenerator.h"
#include "song/TabStorage.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
struct TMainLayout;
class QToolButton;
class QWidget;
class THintSwitch;
class TInstrumentView;
struct TInstrumentDisplay;
class TAnimatePanel;
class TDialogSeam;
class TEditorCommands;
class TfrmChordCalc;
struct TChordCalcRequest;
struct TChordDat;
class TMidiClock;
class TMidiData;
class TMidiOutputPort;
class TMidiPlayer;
class TMidiPosition;
class TMidiTimer;
class TMidiPlayController;
class TSongFileCommands;
class TStartUp;
class TAnimatedPlayController;
class TBarCommands;
class TEditorGroup;
class TSongLabels;
class TMidiPlayPanel;
class TMixerPanel;
class TNoteEntryPanel;
class TPlaySettingsPanel;
class TTrackOutputs;
class TPosDisplay;
class TTimeDisplay;
class TAnimatedHost;
class TSongDocument;
class TSongPlayback;
class TStatusPanels;

// Where the window keeps what outlives it and whom it asks; tests put their own in.
struct TMainWindowSetup {
    QStringList Arguments;                 // the command line, program name first
    QString SettingsFile;                  // empty: the user's configuration folder
    std::shared_ptr<TUserPrompts> Prompts; // empty: real message boxes and file dialogs
    std::shared_ptr<TDialogSeam> Dialogs;  // empty: the real dialogs
    TSettingsFolders Folders;              // empty: the current and the documents folder
    bool ConfigureDevices = true;          // false: keep the device factory a test put in place
    // The player's clock and timer; both empty: the steady clock and a timer thread.
    std::shared_ptr<TMidiClock> Clock;
    std::shared_ptr<TMidiTimer> Timer;
    // One wait of a playing song's loop; empty: wait a few milliseconds for the window's
    // events. Tests move their fake clock on and tick their timer here.
    std::function<void()> PlayWait;
    // The instrument list and page limit; empty and 0: the build's own. A test sets up a
    // "Drums" page this way.
    std::string InstrumentList;
    int32_t TabLimit = 0;
};

class TfrmMain : public QMainWindow, public TMainMenus, public TCommandMenus, public TDrumsHost {
    Q_OBJECT

public:
    explicit TfrmMain(TMainWindowSetup Setup, QWidget* Parent = nullptr);
    ~TfrmMain() override;

    // Editor line access; lines count from 0, line breaks count two characters.
    int CaretLine() const { return RichEdit1->CaretLine(); }
    int LastSelectedLine() const { return RichEdit1->LastSelectedLine(); }
    bool GetSelectedLineRange(int& First, int& Last) const
    {
        return RichEdit1->GetSelectedLineRange(First, Last);
    }
    void SelectLines(int A, int B) { RichEdit1->SelectLines(A, B); }
    void GotoEditorLine(int N, bool Scroll) { RichEdit1->GotoEditorLine(N, Scroll); }
    int FirstVisibleLine() const { return RichEdit1->FirstVisibleLine(); }
    void ScrollToFirstVisibleLine(int N) { RichEdit1->ScrollToFirstVisibleLine(N); }
    void LoadEditorFromInstrument(int Index);
    void StoreEditorToInstrument(int Index);
    void SelectEditorLine(int Line, bool UseLine);

    // The song document.
    void NewSong1Click() { ResetSong(true); }
    void OpenSong1Click() { FSongFiles->Open(); }
    void SaveSong1Click() { FSongFiles->Save(); }
    void SaveSongAs1Click() { FSongFiles->SaveAs(); }
    void LabelSaveClick() { FSongFiles->LabelSave(); }
    void lblTempoClick() { FSongLabels->Tempo(); }
    void LabelSigUpperClick() { FSongLabels->TimeSignature(); }
    // The mixer's tuning and sound labels.
    void LabelSelectTuningClick() { FSongLabels->Tuning(); }
    void LabelSelectPatchClick() { FSongLabels->Patch(); }

    // The scale on the instrument: the key and type labels open their pickers and show the
    // chosen scale, "Scale:" shows it again (the right button clears it).
    void LblScaleKeyClick() { FSongLabels->ScaleKey(); }
    void lblScaleTypeClick() { FSongLabels->ScaleType(); }
    void LabelScaleClick() { ShowScale(); }
    void ShowScale();
    // False when the save question was cancelled.
    bool ResetSong(bool AskSave) { return FSongFiles->ResetSong(AskSave); }
    // Opens a recent song by its path (as stored, never a menu caption).
    void OpenRecentSong(const QString& Path) { FSongFiles->OpenRecent(Path); }
    // Reads a song file as Open does: the file first, then the reset, then its lines and
    // header values. False (nothing changed) when the file can't be read.
    bool ReadSongFile(const QString& Path) { return FSongFiles->ReadSongFile(Path); }

    // Start-up and shutdown.
    void FormActivate() { FStartUp->Activate(); }
    void OpenDroppedFiles(const QStringList& Paths) { FSongFiles->OpenDropped(Paths); }
    bool FormCloseQuery() { return FStartUp->CloseQuery(); }
    void FormClose() { FStartUp->Close(); }
    void FormKeyDown(int Key);
    void ApplyAdvancedMode();
    void CheckBoxAdvancedModeClick();
    void NewUntitledDocument() { FSongFiles->NewUntitled(); }
    void ResetSongState() { FSongFiles->ResetSongState(); }
    void Exit1Click() { close(); }

    // Instrument pages, and the controls locked while something plays (the table in
    // ControlLocks says which). EnableEditing is Play MIDI's lock, EnableForInstrumentPlay
    // the animated instrument's and EnableForDrumPlay the drum grid's.
    bool PageControl1Changing();
    void PageControl1Change();
    void EnableEditing(bool On) { LockControls(On ? TPlayState::Idle : TPlayState::Midi); }
    void EnableForDrumPlay(bool On) { LockControls(On ? TPlayState::Idle : TPlayState::DrumGrid); }
    void EnableForInstrumentPlay(bool On) { LockControls(On ? TPlayState::Idle : TPlayState::Animated); }
    void LockControls(TPlayState Running);
    void SelectDurationButton(int32_t Code);
    int GetDurationIndex() const { return PanelNoteButtons->GetDurationIndex(); }

    // Editor events and the Edit menu.
    void RichEdit1SelectionChange() { FEditorGroup->SelectionChange(); }
    void RichEdit1Change() { FEditorGroup->TextChange(); }
    void RichEdit1KeyDown(int Key, const QString& Text) { FEditorGroup->KeyDown(Key, Text); }
    void EditMenuEditorClick() { FEditorGroup->EditMenuShown(); }
    void Undo1Click() { EditorCommand(TEditCommand::Undo); }
    void Cut1Click() { EditorCommand(TEditCommand::Cut); }
    void Copy1Click() { EditorCommand(TEditCommand::Copy); }
    void Paste1Click() { EditorCommand(TEditCommand::Paste); }
    void Delete1Click() { EditorCommand(TEditCommand::Delete); }
    void SelectAll1Click() { EditorCommand(TEditCommand::SelectAll); }
    void SelectNone1Click() { EditorCommand(TEditCommand::SelectNone); }
    void SelectToTop1Click() { EditorCommand(TEditCommand::SelectToTop); }
    void SelectToBottom1Click() { EditorCommand(TEditCommand::SelectToBottom); }
    void MarkModified() override;
    // Runs an Edit command on the editor and shows what it changed.
    void EditorCommand(TEditCommand Command) { FEditorGroup->Command(Command); }
    // Find, Replace, Find Next (what FindMode says) and Go To Line; the popup's entries run the
    // same (frmMainSearch.cpp).
    void Find1Click();
    void Replace1Click();
    void FindNext1Click();
    void GoToLine1Click();
    TFindMode FindMode() const { return FFind.Mode; }

    // Options, help and the desktop's text editor (frmMainOptions.cpp).
    void Options1Click();
    void OnlineHelpSite1Click();
    void YouTubeSite1Click();
    void About1Click();
    void NewNotepad1Click();
    // The song information table; no menu opens it. A chosen page is switched to as a click
    // on its tab would (refused while something plays).
    void ShowMixerSummary();

    // The editor commands: the duration controls, the rest and inserted lines, the duration
    // picker, transposing, reordering, one note of a chord, clearing, duplicating and several
    // durations for one line (frmMainCommands.cpp).
    void ApplyDuration(const std::string& OverrideToken);
    void UpdateRestGlyph(const std::string& Token);
    void InsertLineAtCursor(const std::string& Text);
    void DurationClick();
    void DurationKeyClick(int Index); // F5 .. F11
    void chkDottedClick();
    void chkTripletClick();
    void btnRestClick();
    void NoteDurationSelectorCtrlRMB1Click();
    void OnetimeNoteDurationforSelection1Click();
    // The right button in the editor with Ctrl (the current duration) or Shift (applied once).
    void EditorDurationClick(bool Current);
    void LabelOneTimeNoteSelectorClick();
    void N123Click(int Steps); // Transpose Higher
    void N124Click(int Steps); // Transpose Lower
    void ReverseTheOrderOfLines1Click();
    void RandomizeTheOrderOfLines1Click();
    void KeepOnlyTheHighestNoteInChords1Click();
    void KeepOnlyTheLowestNoteInChords1Click();
    void ClearNotesFromLine1Click();
    void Duplicate3Click();
    void SelectAllandDuplicate3Click();
    void labelDuplicateSelectionClick();
    void labelNewLineClick();
    void DeleteLine1Click();
    void CopyLine1Click();
    void ClearEditor2Click();
    void InsertDirectiveClick(int Item); // VOLUME2 .. TEMPO1, a TDirectiveItem
    void MicroManageLine2Click();
    TEditorCommands& Commands();
    int NoteSelectMode() const { return FNoteSelectMode; }

    // Song playback. PlayMidiSong stops a song that plays, else builds the song and plays it
    // (the whole song, or with WholeSong false the selected lines) and returns when it has
    // ended; meanwhile it keeps the window running.
    void BitBtnPlayArrangementMouseDown(Qt::MouseButton Button) { FMidiPlay->ButtonMouseDown(Button); }
    void PlayMidiSong(bool WholeSong) { FMidiPlay->PlaySong(WholeSong); }
    void StopMidiPlayback() { FMidiPlay->Stop(); }
    void TimerMidiPositionTimer() { FMidiPlay->PositionTimer(); }
    void ShowEditorPosition(int Line) { FEditorGroup->ShowPosition(Line); }
    // What runs, as the playback holds it.
    bool PlayingMidi() const { return FPlayback->PlayingMidi(); }
    bool PlayingAnimated() const { return FPlayback->PlayingAnimated(); }
    bool PlayingDrumGrid() const { return FPlayback->PlayingDrumGrid(); }

    // The chord calculator of the mixer's "Chord Calculator" label; made at its first use and
    // kept for the program's life, so its lists stay between showings.
    void LabelAdvancedChordOptionsClick();
    // The piano chord dialog, in the calculator's place on a "Piano" page.
    void ShowPianoChordDialog();
    TfrmChordCalc* ChordCalculatorWindow() const { return FChordCalc; }
    // The animated instrument: each line is selected in the editor, shown on the instrument
    // and sounded for its duration. PlayEditorLines stops a playback that runs (the button
    // reads "Stop"), else plays all lines, or from the first selected line with FromCursor.
    void PlayEditorLines(bool FromCursor) { FAnimatedPlay->PlayLines(FromCursor); }
    // How the playback ended; after a bad fretted line that line stays selected.
    TAnimatedOutcome PlayStopAnimated(bool AllLines) { return FAnimatedPlay->PlayStop(AllLines); }
    void btnPlayVLXMouseDown(Qt::MouseButton Button);
    void PlayAll1Click() { PlayEditorLines(false); }
    void PlayFromCursor1Click() { PlayEditorLines(true); }
    void PlayFromCursor11Click();
    void PlayAnimatedInstrument1Click();
    void Play2Click();
    void SetEditorMarker2Click() { FAnimatedPlay->SetBookmark(); }
    void LabelSetBookmarkClick() { FAnimatedPlay->SetBookmarkLabel(); }
    void LabelPlayfromBookmarkClick() { FAnimatedPlay->PlayFromBookmarkLabel(); }
    void JumptoEditorMarkerCtrl092Click() { FAnimatedPlay->JumpToBookmark(); }
    void PlayFromEditorBookmarkF41Click() { FAnimatedPlay->PlayFromBookmark(); }
    // After a caret move: the editor's key-up gives the key (PreviewKeyCode) and source 2, its
    // mouse-up key 0 and the button (0 left, 1 right, 2 middle). The line sounds for the caret
    // keys and the left button, and is shown on the instrument; a single note is named in
    // panel 4 of the bottom status bar.
    void PreviewCurrentLine(int Key, bool Shift, int Source);
    // What the drawn instrument shows.
    const TInstrumentDisplay& InstrumentDisplay() const { return FInstrumentDisplay; }
    TInstrumentDisplay& InstrumentDisplay() { return FInstrumentDisplay; }

    // The exports of the File menu.
    void SaveMidiOfSong1Click() { FSongFiles->SaveMidi(); }
    void TextFile1Click() { FSongFiles->SaveText(); }

    // Bars and the tablature: regrouping the editor text by bars (Esc stops it and leaves the
    // text), the note math report of the selected lines, and the tablature window.
    void GroupLinesByBars() { FBars->GroupLinesByBars(); }
    void ReformatLinesShiftCtrlF11Click();
    void labelgrouplinesbybarsClick();
    void NoteMathforSelectionAltRMB1Click() { FBars->NoteMath(); }
    void Tablature1Click() { FBars->Tablature(); }
    // A press in the editor: the right button with Alt groups the lines by bars.
    void RichEdit1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers);

    // Shows editor line Line on the instrument; false (the display cleared) for a blank, "*"
    // or bad line.
    bool ShowLineOnInstrument(int Line);
    // Waits Ms on the play clock, processing the window's messages with Pump; a stop request
    // ends it early. Always 0.
    int WaitMilliseconds(uint32_t Ms, bool Pump);
    // A call into a part of the window that comes later; it does nothing until that part is there.
    void ClearScaleDisplay();

    // The drawn instrument (frmMainInstrument.cpp): the page's view, clicks on the neck
    // (Shape1) and the keys (Shape2), the window's proportions and the tool tips.
    void PaintBoxInstrumentPaint();
    void Shape1MouseDown(
        int Slot, int Fret, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, bool ScaleCell);
    void Shape1MouseUp();
    void Shape1MouseMove(int Slot, int Fret);
    void Shape2MouseDown(int Key, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers);
    void Shape2MouseMove(int Key);
    void FormResize();
    void SetHintsEnabled(bool On);
    const QString& HoverNoteName() const { return FHoverNoteName; }
    int HoverString() const { return FHoverString; }
    int HoverFret() const { return FHoverFret; }

    // State the tests and the later parts read.
    const QString& ProductTitle() const { return FProductTitle; }
    const QString& CaptionTitle() const { return FCaptionTitle; }
    const QString& SongFileName() const { return FDocument->FileName(); }
    const TSongSettings& Song() const { return FDocument->Song(); }
    TSongSettings& Song() { return FDocument->Song(); }
    int CurrentTab() const { return Pages().FCurrentTab; }
    int TabCount() const { return Pages().Count; }
    TTabStorage& Tab(int Number) { return Pages().Page(Number); }
    const TTabStorage& Tab(int Number) const { return Pages().Page(Number); }
    TTabStorage& CurrentPage() { return Pages().Current(); }
    const TTabStorage& CurrentPage() const { return Pages().Current(); }
    // The editor lines of a page while another one is shown (0-based index).
    const std::vector<std::string>& TabLines(int Index) const { return Pages().FTabLines[Index]; }
    TSongDocument& Document() { return *FDocument; }
    TSongPlayback& Playback() { return *FPlayback; }
    TDialogSeam& Dialogs() { return *FDialogs; }
    const QString& ScaleDefinition() const { return FScaleDefinition; }
    const ProgramOptions& Options() const { return FOptions; }
    ProgramOptions& Options() { return FOptions; }
    const std::string& DurationToken() const { return FDurationToken; }
    bool StopRequest() const { return FStopRequest; }
    bool AbortRequest() const { return FAbortRequest; }
    bool Activated() const { return FStartUp->Activated(); }
    // The engine components of the playback. The output ports share devices, so anything
    // that activates ports goes through these, which first wait for the start-up's port opening.
    TMidiOutputPort& OutputPort() { return FPlayback->OutputPort(); }
    TTrackOutputs& TrackOutputs() { return FPlayback->TrackOutputs(); }
    TMidiData& MidiData() { return FPlayback->Song(); }
    TMidiPlayer& MidiPlayer() { return FPlayback->Player(); }
    TMidiPosition& Position() { return FPlayback->Position(); }
    TTabPages& Pages() { return FDocument->Pages(); }
    const TTabPages& Pages() const { return FDocument->Pages(); }

    // Controls, by the names the handlers use.
    QWidget* PanelTop = nullptr;
    QWidget* PanelBottom = nullptr;
    QGroupBox* grpMIDIPlay = nullptr;
    QPushButton* BitBtnPlayArrangement = nullptr;
    TPlaySettingsPanel* grpPlaySettings = nullptr;
    // Covers the instrument while a song plays.
    TMidiPlayPanel* GroupBoxMIDIPlay = nullptr;
    QTimer* TimerMidiPosition = nullptr;
    TAnimatePanel* grpVLXPlay = nullptr;
    QGroupBox* grpEditor = nullptr;
    TNoteEntryPanel* PanelNoteButtons = nullptr;
    TStatusPanels* StatusBarRichEdit = nullptr;
    TStatusPanels* StatusBarBottom = nullptr;
    TSongEditor* RichEdit1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    TInstrumentView* PaintBoxInstrument = nullptr;
    TMixerPanel* GroupBoxMixer = nullptr;
    // The patterns of "Drums" pages, shown in their place of the editor and the instrument.
    TDrumsPanel* DrumsPanel = nullptr;
    TDrumArea& DrumArea() { return FDrumArea; }

    // What the drums panel asks of the window (frmMainDrums.cpp).
    std::string TimeSignature() const override;
    int32_t Tempo() const override;
    void ShowDrumMessage(TDrumMessageKind Kind, const std::string& Text) override;
    bool ConfirmYesNo(const std::string& Text) override;
    std::string AskLine(const std::string& Caption, const std::string& Initial, int32_t LengthLimit) override;
    void ShowTimeSignature(const std::string& TimeSig) override;
    void LockForDrumPlay(bool Playing) override;
    void PatternListMouseUp(int32_t SelectedCount) override;
    bool WaitUntil(int64_t DeadlineMs) override;
    int64_t NowMs() const override;

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Building and placing: the controls, menus and instrument, the locks, the first state.
    void CreateControls();
    void CreateMenus();
    void CreateCommandMenus();
    void CreateInstrument();
    void CreateDrumControls();
    void CreateDrumMenu();
    void ConnectNoteEntry();
    void AddLocks();
    void InitializeMainForm();
    // The editor group's column as the layout places it, in either mode.
    void PlaceEditor(const TMainLayout& L, bool Advanced);

    // What the areas' hosts ask of the window (each host is a nested class in frmMain<Area>*.cpp).
    std::vector<std::string> EditorLines() const;
    void ClearEditor();
    void FocusEditor();
    void RefreshRecentMenu();
    void UpdateCaption();
    void ShowModifiedMark();
    void ShowTimeSignature();
    void ShowTempo();
    void ShowFindCommands();
    void ShowPhraseNotFound();
    // The save question of New, Open and the close; false when cancelled.
    bool AskSaveChanges();
    void ApplyEditorFont() { FEditorGroup->ApplyFont(FOptions); }
    void OpenOutputPort() { FStartUp->OpenOutputPort(); }
    bool IsDrumsPage() const;
    bool AnyPlayback() const { return FPlayback->Any(); }
    QString ProgramFolder() const;
    QString SettingsPath() const;
    // One wait of a playing loop: the window's events, the end of the range seen soon.
    void PumpMessages();
    struct TEditorView {
        int Top = 0, First = 0, Last = 0;
        bool Selected = false;
    };
    TEditorView SaveEditorView() const;
    void RestoreEditorView(const TEditorView& View);

    // The drawn instrument: clicks written as lines, and the lines sounded.
    // Writes the lines an instrument click gave back, touching only the lines it changed.
    void PutClickLines(const std::vector<std::string>& Before, const std::vector<std::string>& After);
    // Whether an instrument click goes on to write its note; the other actions run here.
    bool ClickEdits(TClickAction Action);
    // Sounds six written pitches by string slot (255 silent) of the page, or a piano line.
    void SoundFretPitches(const std::array<int32_t, 6>& Pitches, uint32_t Ms, bool Pump);
    void SoundPianoLine(const std::string& Line, uint32_t Ms);
    TLiveSound LiveSound();

    // The drums page: its panel in the editor's place, its menu and the count-in of patterns.
    void ShowDrumsPage(bool Drums);
    void OfferCountInForPatterns(int32_t SelectedCount);

    // The chord calculator and, on a "Piano" page, the piano chord dialog (frmMainChordCalc.cpp,
    // frmMainPianoChord.cpp).
    TfrmChordCalc& ChordCalc();
    // A song reset: the calculator, once made, goes back to its first mode and the page's state.
    void ResetChordCalc();
    TChordCalcRequest ChordCalcRequest() const;
    void InsertChordLines(const std::vector<std::string>& Lines);
    void PlayCalculatorChord(const TChordDat& Chord);
    class TPianoChordWindowHost;
    TfrmChordCalc* FChordCalc = nullptr; // owned as a child of the window

    // The editor commands and the duration controls (frmMainCommands.cpp).
    TDurationControls DurationControls() const;
    void ChooseNoteDuration(int Mode, const QString& Caption);
    std::unique_ptr<TEditorCommands> FCommands;
    // The picker's mode of its last opening: 1 current duration, 0 applied once.
    int FNoteSelectMode = 1;
    // A Ctrl+click on the instrument opens the picker as it was opened last.
    QString FNoteSelectCaption = QStringLiteral("Select Current Note Duration");
    std::string FDurationToken = " Q";

    // What the window was set up with, whom it asks, and the song and its playback.
    TMainWindowSetup FSetup;
    std::shared_ptr<TUserPrompts> FPrompts;
    std::shared_ptr<TDialogSeam> FDialogs;
    std::unique_ptr<TSongDocument> FDocument;
    std::unique_ptr<TSongPlayback> FPlayback;

    // The areas, each after the host the window gives it (so each goes before its host).
    // Play MIDI: the song built and played, its position timer and play panel.
    class TMidiPlayWindowHost;
    std::unique_ptr<TMidiPlayWindowHost> FMidiPlayHost;
    std::unique_ptr<TMidiPlayController> FMidiPlay;
    // The song file commands: open, recent, save, drops, the reset and the exports.
    class TSongFileWindowHost;
    std::unique_ptr<TSongFileWindowHost> FSongFileHost;
    std::unique_ptr<TSongFileCommands> FSongFiles;
    // The start-up and the close: settings, devices, the command line, the close question.
    class TStartUpWindowHost;
    std::unique_ptr<TStartUpWindowHost> FStartUpHost;
    std::unique_ptr<TStartUp> FStartUp;
    // The animated instrument: lines played one by one on the neck or keys, and bookmarks.
    class TAnimatedPlayWindowHost;
    std::unique_ptr<TAnimatedPlayWindowHost> FAnimatedPlayHost;
    std::unique_ptr<TAnimatedPlayController> FAnimatedPlay;
    // The animated player's view of the editor and the window.
    std::unique_ptr<TAnimatedHost> FAnimatedHost;
    // The bar commands: grouping by bars, the note math report and the tablature window.
    class TBarCommandsWindowHost;
    std::unique_ptr<TBarCommandsWindowHost> FBarCommandsHost;
    std::unique_ptr<TBarCommands> FBars;
    // The editor group: the editor's events, both status bars and the Edit menu's state.
    class TEditorGroupWindowHost;
    std::unique_ptr<TEditorGroupWindowHost> FEditorGroupHost;
    std::unique_ptr<TEditorGroup> FEditorGroup;
    // The song's value labels: tempo, time signature, tuning, sound and scale.
    class TSongLabelsWindowHost;
    std::unique_ptr<TSongLabelsWindowHost> FSongLabelsHost;
    std::unique_ptr<TSongLabels> FSongLabels;

    // What is locked while something plays, and the menu keys that stay live in plain mode.
    TControlLocks FLocks;
    TMenuKeys FMenuKeys{this};
    // The drum patterns of every "Drums" page.
    TDrumArea FDrumArea;

    // The window's own state: titles, the scale shown, the find phrase, the requests.
    QString FSongTitle;
    QString FVersion;
    QString FProductTitle;
    QString FCaptionTitle;
    QString FScaleDefinition;
    QString FScaleName;
    int FChordTypeIndex = 0;
    int FFretCount = 24;
    TInstrumentDisplay FInstrumentDisplay = NewInstrumentDisplay();
    ProgramOptions FOptions;
    TFindState FFind;
    bool FAbortRequest = false;
    bool FStopRequest = false;
    bool FBulkEdit = false;
    bool FMidiDeviceValid = false;
    bool FClosed = false;
    int InsertKeyCount = 0;

    // The instrument's hints and what the pointer hovers.
    THintSwitch* FHints = nullptr;
    int FHoverString = 0;
    int FHoverFret = 0;
    QString FHoverNoteName;
    bool PianoKeyClickBusy = false;
};
