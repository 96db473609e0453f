#pragma once
// The chord calculator: a root and a chord type (or the user's own degrees), a fret window and
// string options, the voicing search on a worker thread, the result list with a diagram of the
// selected voicing, and lines taken from it into the editor. The window is made once and keeps
// its lists between showings; each showing loads the page's chord state and every way out writes
// it back.

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "chords/ChordBox.h"
#include "chords/ChordFormulas.h"
#include "chords/UserChord.h"
#include "chords/VoicingSearch.h"
#include "song/TabLine.h"
#include "song/TabStorage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class TChordDiagram;
class TLinkLabel;
class TfrmWait;

// What a showing starts from.
struct TChordCalcRequest {
    TTabStorage Page;                  // the current page, chord fields included
    std::vector<std::string> Voicings; // the page's saved key lines
    std::string DurationToken = " Q";
    int32_t DotID = 0;
    std::string TuningText;       // the page's tuning as the main window shows it
    int32_t FingerReachItem = -1; // the caller's reach item (the page's default); the page's own wins
};

// What "Close" (or Escape, or the frame) writes back into the page and the settings.
struct TChordCalcAnswer {
    std::string ChordRoot;
    std::string ChordType;
    int32_t ChordPosition = 0;
    int32_t ChordFingerReach = 0;
    std::vector<std::string> Voicings;
    int32_t DotID = 0;
    // The duration the chord lines were written with; the picker in the window sets it as the
    // program's current duration.
    std::string DurationToken = " Q";
};

enum class TChordCalcNotice { Message, Warning, Error, Information };

// The window's ways out to the program: pickers, the editor, the output port and message boxes.
// An empty picker hook shows the picker itself; an empty notice hook shows a message box; the
// others do nothing when empty.
struct TChordCalcHooks {
    std::function<void(const std::vector<std::string>& Lines)> InsertLines; // at the caret; marks modified
    std::function<void(const TChordDat& Chord)> PlayChord;                  // sounds the chord 500 ms
    std::function<std::optional<std::string>()> PickKey;                    // the key's name
    std::function<std::optional<std::string>()> PickChordType;              // the type's name
    std::function<std::optional<std::string>()> PickDuration;               // the new duration token
    std::function<void(TChordCalcNotice Kind, const std::string& Text)> Notify;
    // Called as a search starts, before the wait box shows (tests press Stop here).
    std::function<void()> SearchStarted;
    // Copy of the diagram picture (empty: the system clipboard).
    std::function<void(const QImage& Picture)> CopyPicture;
};

class TfrmChordCalc : public QDialog {
    Q_OBJECT
public:
    explicit TfrmChordCalc(TChordFormulaTable Table, QWidget* Owner = nullptr);
    ~TfrmChordCalc() override;

    TChordCalcHooks Hooks;

    // Shows the window modally for a page and answers its chord state when it closes.
    TChordCalcAnswer Run(const TChordCalcRequest& Request);
    // The showing without the modal loop (tests drive the window between the two).
    void Begin(const TChordCalcRequest& Request);
    TChordCalcAnswer Answer() const;

    // The song was reset: back to the standard mode and the page's state.
    void ResetFromTab(const TChordCalcRequest& Request);

    bool Searching() const { return FSearching; }
    const TCurrChordBox& ChordBox() const { return FChordBox; }
    const TChordFormulaTable& FormulaTable() const { return FTable; }

    // Controls, named as the window's description names them.
    QGroupBox* GroupBoxChordOptions = nullptr;
    QLabel* Label2 = nullptr;
    TLinkLabel* LblChordRoot = nullptr;
    QLabel* Label3 = nullptr;
    TLinkLabel* lblChordType = nullptr;
    QLabel* Image1 = nullptr;
    QGroupBox* GroupBoxMelodyNoteBuiltIn = nullptr;
    QCheckBox* CheckBoxMelodyNoteBuiltIn = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboMelodyNoteNameBuiltIn = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* cboMelodyNoteStringBuiltIn = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BtnFindChords = nullptr;

    QGroupBox* GroupBoxDefineChordFormula = nullptr;
    QComboBox* cboRootCustom = nullptr;
    std::array<QCheckBox*, DegreeBoxCount> DegreeChecks{};
    QGroupBox* GroupBoxMelodyNoteCustom = nullptr;
    QCheckBox* CheckBoxMelodyNoteCustom = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* cboMelodyNoteNameCustom = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* cboMelodyNoteStringCustom = nullptr;
    QPushButton* BitBtn1 = nullptr;

    QGroupBox* RadioGroupUserDefinedChordMode = nullptr;
    QButtonGroup* UserDefinedChordModeItems = nullptr;
    QListWidget* lbVoicing = nullptr;
    std::vector<std::string> lbVoicingInvisible; // key lines, parallel to lbVoicing
    QLabel* lblCount = nullptr;
    QLabel* Label11 = nullptr;
    TLinkLabel* Label12 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* lblTuning = nullptr;
    QGroupBox* GroupBoxCurrentChord = nullptr;
    TChordDiagram* PaintBoxChordCalc = nullptr;
    TLinkLabel* Label9 = nullptr;
    QGroupBox* RadioGroupDotID = nullptr;
    QButtonGroup* DotIDItems = nullptr;
    QPushButton* BitBtnCopyChordToClipboard = nullptr;
    QGroupBox* RadioGroupRootOptions = nullptr;
    QButtonGroup* RootOptionItems = nullptr;
    QGroupBox* GroupBoxStringOptions = nullptr;
    QCheckBox* CheckBoxIncludeOpenStrings = nullptr;
    QCheckBox* CheckBoxAllowInsideUnplayed = nullptr;
    QGroupBox* GroupBoxPosEtc = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* cboPosition = nullptr;
    QComboBox* cboFingerReach = nullptr;
    QPushButton* BitBtnCopySelectedAndExit = nullptr;
    QPushButton* BitBtnCopySelected = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* SelectAll1 = nullptr;
    QAction* SelectNone1 = nullptr;
    QAction* CopyToClipboard1 = nullptr;
    TfrmWait* frmWait = nullptr; // the progress box of a search

public slots:
    void BtnFindChordsClick();
    void BitBtn2Click();
    void BitBtn1Click();
    void LblChordRootClick();
    void lblChordTypeClick();
    void CheckBoxMelodyNoteBuiltInClick();
    void CheckBoxMelodyNoteCustomClick();
    void cboRootCustomChange();
    void RadioGroupUserDefinedChordModeClick();
    void lbVoicingClick();
    void lbVoicingDblClick();
    void RadioGroupDotIDClick();
    void Label11Click();
    void SelectAll1Click();
    void SelectNone1Click();
    void BitBtnCopySelectedAndExitClick();
    void BitBtnCopySelectedClick();
    void PaintBoxChordCalcClick();
    void Label9Click();
    void BitBtnCopyChordToClipboardClick();
    void BitBtnOKClick();
    void DegreeBoxClick(int Box);

    // Asks a running search to stop (the wait box's Stop).
    void StopSearch();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void reject() override;

private:
    void BuildControls();
    void LoadFromTab();
    void CalculateStandardChords();
    void CalculateForRootAndType(const std::string& Root, const std::string& Type);
    void CalculateUserDefinedChords();
    int32_t RunSearch(const TVoicingRequest& Request);
    void FillMelodyNotes(const std::string& Root, const std::string& Type);
    void FillMelodyStrings();
    void UpdateUserFormula();
    TUserFormula BuildUserFormula(bool ShowWarning);
    void UpdateMelodyCaptions();
    void EnableSearchControls(bool Flag);
    int FirstSelectedIndex() const;
    void LoadBoxFromKey(int Index);
    void ClearChordBox();
    void PlayShownChord();
    void PlayChord(const std::array<int32_t, 6>& Frets);
    void InsertSelected(bool Close);
    void RebuildVisibleLines();
    void SetMelodyGroupColour(QGroupBox* Group, bool White);
    TVoicingRequest SearchOptions() const;
    void Notify(TChordCalcNotice Kind, const std::string& Text);
    std::string RootLabelRoot() const;
    TDegreeChecks CheckedDegrees() const;

    TChordFormulaTable FTable;
    TChordCalcRequest FRequest;
    TCurrChordBox FChordBox;
    bool FOpenNotesReady = false;
    int FSavedPositionIndex = 0;
    int32_t FStringCount = 0;
    TStringTuning FTuning{24, 24, 24, 24, 24, 24};
    std::atomic<bool> CancelSearch = false;
    std::atomic<int32_t> FRunningTotal = 0;
    bool FSearching = false;
    QTimer* FProgressTimer = nullptr;
};
