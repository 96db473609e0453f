#pragma once
// The main window: the song editor with its status bar and Edit menu, the song document
// (new, open, save), the instrument pages and the locking of controls during playback, and
// the program's start-up and shutdown. Handlers read their controls, call the plain
// functions of the song model and of MainLogic, and write the answers back.

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QMainWindow>
#include <QStringList>

#include "main/Settings.h"
#include "main/UserPrompts.h"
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
class QToolButton;
class QWidget;
class TMidiData;
class TMidiOutputPort;
class TMidiPlayer;
class TMidiPosition;
class TTrackOutputs;
class TPosDisplay;
class TTimeDisplay;
class TSongEditor;
class TStatusPanels;

// Where the window keeps what outlives it and whom it asks; tests put their own in.
struct TMainWindowSetup {
    QStringList Arguments;                 // the command line, program name first
    QString SettingsFile;                  // empty: the user's configuration folder
    std::shared_ptr<TUserPrompts> Prompts; // empty: real message boxes and file dialogs
    TSettingsFolders Folders;              // empty: the current and the documents folder
    bool ConfigureDevices = true;          // false: keep the device factory a test put in place
};

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(TMainWindowSetup setup, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Editor line access; lines count from 0, line breaks count two characters.
    int CaretLine() const;
    int LastSelectedLine() const;
    bool GetSelectedLineRange(int& first, int& last) const;
    void SelectLines(int a, int b);
    void GotoEditorLine(int n, bool scroll);
    int FirstVisibleLine() const;
    void ScrollToFirstVisibleLine(int n);
    void LoadEditorFromInstrument(int i);
    void StoreEditorToInstrument(int i);
    void SelectEditorLine(int line, bool useLine);

    // The song document.
    void NewSong1Click();
    void OpenSong1Click();
    void SaveSong1Click();
    void SaveSongAs1Click();
    void LabelSaveClick();
    void lblTempoClick();
    void LabelSigUpperClick();
    // False when the save question was cancelled.
    bool ResetSong(bool askSave);
    void OpenRecentSong(const QString& caption);
    // Reads a song file as Open does: the file first, then the reset, then its lines and
    // header values. False (nothing changed) when the file can't be read.
    bool ReadSongFile(const QString& path);

    // Start-up and shutdown.
    void FormActivate();
    void OpenDroppedFiles(const QStringList& paths);
    bool FormCloseQuery();
    void FormClose();
    void FormKeyDown(int key);
    void ApplyAdvancedMode();
    void CheckBoxAdvancedModeClick();
    void NewUntitledDocument();
    void ResetSongState();
    void Exit1Click();

    // Instrument pages.
    bool PageControl1Changing();
    void PageControl1Change();
    void EnableEditing(bool on);
    void EnableMixerControls(bool on);
    void EnableNoteEntryControls(bool on);
    void EnableSongPlayControls(bool on);
    void EnableForDrumPlay(bool on);
    void EnableForInstrumentPlay(bool on);
    void SelectDurationButton(int32_t code);
    int GetDurationIndex() const;

    // Editor events and the Edit menu.
    void RichEdit1SelectionChange();
    void RichEdit1Change();
    void RichEdit1KeyDown(int key, const QString& text);
    void EditMenuEditorClick();
    void Undo1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Delete1Click();
    void SelectAll1Click();
    void SelectNone1Click();
    void SelectToTop1Click();
    void SelectToBottom1Click();
    void MarkModified();

    // Song playback. PlayMidiSong stops a song that plays (the button reads "Stop"), else
    // builds the song and plays it (the whole song, or with wholeSong false the selected
    // lines) and returns when it has ended; meanwhile it keeps the window running.
    void BitBtnPlayArrangementMouseDown(Qt::MouseButton button);
    void PlayMidiSong(bool wholeSong);
    void StopMidiPlayback();
    void TimerMidiPositionTimer();
    void ShowEditorPosition(int line);
    void chkCountInClick();
    bool PlayingMidi() const { return FPlayingMidi; }

    // The exports of the File menu.
    void SaveMidiOfSong1Click();
    void TextFile1Click();

    // Calls into parts of the window that come later; each does the least that keeps the
    // callers right until its own part is there.
    bool ShowLineOnInstrument(int line);
    void ClearScaleDisplay();
    int WaitMilliseconds(uint32_t ms, bool pump);

    // State the tests and the later parts read.
    const QString& ProductTitle() const { return FProductTitle; }
    const QString& CaptionTitle() const { return FCaptionTitle; }
    const QString& SongFileName() const { return FSongFileName; }
    const TSongSettings& Song() const { return FSong; }
    TSongSettings& Song() { return FSong; }
    int CurrentTab() const { return FPages.FCurrentTab; }
    int TabCount() const { return FPages.Count; }
    TTabStorage& Tab(int number) { return FPages.Page(number); }
    const TTabStorage& Tab(int number) const { return FPages.Page(number); }
    TTabStorage& CurrentPage() { return FPages.Current(); }
    const TTabStorage& CurrentPage() const { return FPages.Current(); }
    // The editor lines of a page while another one is shown (0-based index).
    const std::vector<std::string>& TabLines(int index) const { return FPages.FTabLines[index]; }

    // The tempo and time signature dialogs come later; until they are set the labels do
    // nothing. The tempo dialog answers the tempo or 0 for Cancel, the time signature dialog
    // the new "%.02d%.02d" value or an empty text for Cancel.
    std::function<int(int)> FTempoDialog;
    std::function<std::string(const std::string&)> FTimeSignatureDialog;
    const ProgramOptions& Options() const { return FOptions; }
    ProgramOptions& Options() { return FOptions; }
    const std::string& DurationToken() const { return FDurationToken; }
    bool StopRequest() const { return FStopRequest; }
    bool AbortRequest() const { return FAbortRequest; }
    bool Activated() const { return FActivated; }
    // The engine components on the window. The output ports share devices, so anything that
    // activates ports goes through these, which first wait for the start-up's port opening.
    TMidiOutputPort& OutputPort();
    TTrackOutputs& TrackOutputs();
    TMidiData& MidiData() { return *MidiData1; }
    TMidiPlayer& MidiPlayer() { return *MidiPlayer1; }
    TMidiPosition& Position() { return *FPosition; }
    TTabPages& Pages() { return FPages; }

    // Controls, by the names the handlers use.
    QWidget* PanelTop = nullptr;
    QWidget* PanelBottom = nullptr;
    QGroupBox* grpMIDIPlay = nullptr;
    QPushButton* BitBtnPlayArrangement = nullptr;
    TPosDisplay* PosDisplay1 = nullptr;
    TTimeDisplay* TimeDisplay1 = nullptr;
    QGroupBox* grpPlaySettings = nullptr;
    // Covers the instrument while a song plays.
    QGroupBox* GroupBoxMIDIPlay = nullptr;
    QWidget* PanelBarBeat = nullptr;
    QLabel* LabelMIDIPlayBar = nullptr;
    QLabel* labelMIDIPlayMaxBar = nullptr;
    QLabel* LabelMIDIPlayBeat = nullptr;
    QTimer* TimerMidiPosition = nullptr;
    QCheckBox* chkMetronome = nullptr;
    QCheckBox* chkCountIn = nullptr;
    QSpinBox* UpDownCountInbars = nullptr; // with its edit EdtCountInbars
    QLabel* lblTranspose = nullptr;
    QSpinBox* UpDownSongKey = nullptr; // with its edit EditSongKey
    QGroupBox* grpVLXPlay = nullptr;
    QPushButton* btnPlayVLX = nullptr;
    QCheckBox* chkLoopAll = nullptr;
    QLabel* lblTempo = nullptr;
    QLabel* LabelTimeSigLabel = nullptr;
    QLabel* LabelSigUpper = nullptr;
    QLabel* LabelSlash = nullptr;
    QLabel* LabelSigLower = nullptr;
    QGroupBox* grpEditor = nullptr;
    QWidget* PanelNoteButtons = nullptr;
    QToolButton* DurationButtons[7] = {}; // btnWholeNote .. btnSixtyFourthNote
    QCheckBox* chkDotted = nullptr;
    QCheckBox* chkTriplet = nullptr;
    QToolButton* btnRest = nullptr;
    QLabel* LabelInsertRest = nullptr;
    QLabel* LabelSave = nullptr;
    QLabel* LabelOneTimeNoteSelector = nullptr;
    QCheckBox* CheckBoxAdvancedMode = nullptr;
    TStatusPanels* StatusBarRichEdit = nullptr;
    TStatusPanels* StatusBarBottom = nullptr;
    TSongEditor* RichEdit1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* PaintBoxInstrument = nullptr;
    QGroupBox* GroupBoxMixer = nullptr;
    QLabel* LabelSelectPatch = nullptr;
    QLabel* LabelSelectTuning = nullptr;
    QLabel* lblVolume = nullptr;
    QSpinBox* UpDownMixerVolume = nullptr;
    QLabel* labelinstrumentdelay = nullptr;
    QSpinBox* UpDownMixerDelay = nullptr;
    QLabel* Labeltranspose = nullptr;
    QSpinBox* UpDownMixerKey = nullptr;
    QLabel* LabelChannel = nullptr;
    QSpinBox* UpDownMixerChannel = nullptr;
    QLabel* LabelBalance = nullptr;
    QSlider* TrackBarMixerBalance = nullptr;
    QLabel* LabelBalancePosition = nullptr;
    QCheckBox* CheckBoxMuteInstrument = nullptr;
    QCheckBox* CheckBoxSoloInstrument = nullptr;
    QLabel* LabelScale = nullptr;
    QLabel* LblScaleKey = nullptr;
    QLabel* lblScaleType = nullptr;

    QMenu* FileMenu = nullptr;
    QMenu* EditMenuEditor = nullptr;
    QMenu* EditMenuDrums = nullptr;
    QMenu* PlayMenu = nullptr;
    QMenu* EditorMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QMenu* mnuEditorPopUp = nullptr;
    QAction* NewSong1 = nullptr;
    QAction* OpenSong1 = nullptr;
    QAction* SaveSong1 = nullptr;
    QAction* SaveSongAs1 = nullptr;
    QAction* SaveMidiOfSong1 = nullptr;
    QAction* TextFile1 = nullptr;
    QAction* RecentItems[6] = {}; // Recent11 .. Recent61
    QAction* Exit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* SelectAll1 = nullptr;
    QAction* SelectNone1 = nullptr;
    QAction* SelectToTop1 = nullptr;
    QAction* SelectToBottom1 = nullptr;
    QAction* PopupUndo = nullptr;
    QAction* PopupCut = nullptr;
    QAction* PopupCopy = nullptr;
    QAction* PopupPaste = nullptr;
    QAction* PopupDelete = nullptr;
    QAction* PopupSelectAll = nullptr;
    QAction* PopupSelectNone = nullptr;
    QAction* PopupSelectToTop = nullptr;
    QAction* PopupSelectToBottom = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void CreateControls();
    void CreateMenus();
    void InitializeMainForm();
    void RefreshRecentMenu();
    void UpdateCaption();
    void LayOutTimeSignature(int32_t upper, int32_t lower);
    void ShowTimeSignature();
    void ShowTempo();
    void SetEditorLines(const std::vector<std::string>& lines);
    std::vector<std::string> EditorLines() const;
    void UpdateEditorBackground();
    bool AnyPageModified() const;
    bool SaveSongTo(const QString& path);
    // The save question of New, Open and the close; false when cancelled.
    bool AskSaveChanges();
    void ApplyEditorFont();
    void OpenOutputPort();
    void JoinPortOpener();
    bool IsDrumsPage() const;
    TSongBuildSettings BuildSettings() const;
    int32_t CountInBars() const;
    // Stops the player and frees the track outputs before a build replaces the song store.
    void ReleaseSongStore();
    void SetPlayCaption(bool playing);
    void ShowPlaybackPanel(bool on);
    void PlaceMidiPlayPanel();
    void FinishMidiPlayback();
    void PumpMessages();
    struct TEditorView {
        int Top = 0, First = 0, Last = 0;
        bool Selected = false;
    };
    TEditorView SaveEditorView() const;
    void RestoreEditorView(const TEditorView& view);
    bool AnyPlayback() const { return FPlayingAnimated || FPlayingMidi || FPlayingDrumGrid; }
    QString SongFilter() const;
    QString ProgramFolder() const;
    QString SettingsPath() const;

    TMainWindowSetup FSetup;
    std::shared_ptr<TUserPrompts> FPrompts;

    TTabPages FPages;
    TSongSettings FSong;
    std::string FDurationToken = " Q";
    QString FSongFileName;
    QString FSongTitle;
    QString FVersion;
    QString FProductTitle;
    QString FCaptionTitle;
    QString FScaleDefinition;
    QString FScaleName;
    int FChordTypeIndex = 0;
    int FFretCount = 24;
    int FPlayTranspose = 0;
    ProgramOptions FOptions;
    bool FActivated = false;
    bool FAbortRequest = false;
    bool FStopRequest = false;
    bool FBulkEdit = false;
    bool FMidiDeviceValid = false;
    bool FPlayingAnimated = false;
    bool FPlayingMidi = false;
    bool FPlayingDrumGrid = false;
    bool FNeckShowsScale = false;
    bool FKeysShowScale = false;
    bool FClosed = false;
    // Counts the stops of song playback, so the waiting loop sees one made from outside it
    // (Esc, the close) and does not start another pass.
    int FMidiStops = 0;
    // The count-in bars of the song being played: the box may change while it plays.
    int32_t FPlayCountInBars = 0;
    // Set while the program itself replaces the editor's text, which is no user edit.
    int FLoadingEditor = 0;
    int LastStatusCaretLine = 1;
    int InsertKeyCount = 0;

    std::unique_ptr<TMidiData> MidiData1;
    std::unique_ptr<TTrackOutputs> TrackOutputs1;
    std::unique_ptr<TMidiOutputPort> MidiOutputPort1;
    std::unique_ptr<TMidiPlayer> MidiPlayer1;
    std::unique_ptr<TMidiPosition> FPosition;
    // Opening the built-in synth loads its sound font; that runs beside the start-up so the
    // window shows at once, and whoever needs the port first waits for it.
    std::thread FPortOpener;
    QString FPortError;
};
