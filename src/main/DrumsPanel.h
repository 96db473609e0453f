#pragma once
// The controls of a "Drums" page: the pattern list with its status bar and popup menu, the
// "Drum Grid" group (new and clear pattern, feel, pre-defined patterns, loop), the grid and the
// "Drum Grid Only" play button. The patterns themselves are a TDrumArea; the window supplies what
// the panel needs of it through TDrumsHost.

#include <cstdint>
#include <string>

#include <QWidget>

#include "song/DrumPatterns.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QMenu;
class QPushButton;
class QStatusBar;
class QLabel;
class TDrumGridView;

class TDrumsHost {
public:
    virtual ~TDrumsHost() = default;
    virtual std::string TimeSignature() const = 0; // as the window's labels show it ("0404")
    virtual int32_t Tempo() const = 0;
    virtual void MarkModified() = 0;
    virtual void ShowDrumMessage(TDrumMessageKind Kind, const std::string& Text) = 0;
    virtual bool ConfirmYesNo(const std::string& Text) = 0;
    // The single-line input; empty for every way out but OK.
    virtual std::string AskLine(
        const std::string& Caption, const std::string& Initial, int32_t LengthLimit) = 0;
    // The built-in beat shows its own time signature in the labels; the song keeps its own.
    virtual void ShowTimeSignature(const std::string& TimeSig) = 0;
    // Locks or unlocks the window while the grid plays.
    virtual void LockForDrumPlay(bool Playing) = 0;
    // The mouse let go of the pattern list: the play buttons show their idle captions, and the
    // count-in is offered only with exactly one pattern selected.
    virtual void PatternListMouseUp(int32_t SelectedCount) = 0;
    // Waits until the steady-clock millisecond Deadline while processing messages; false when the
    // wait was stopped (Esc).
    virtual bool WaitUntil(int64_t DeadlineMs) = 0;
    virtual int64_t NowMs() const = 0;
};

class TDrumsPanel : public QWidget {
    Q_OBJECT
public:
    TDrumsPanel(TDrumArea& Area, TDrumsHost& Host, QWidget* Parent = nullptr);

    // Shows the area again after something outside changed it (a reset, a page switch).
    void Refresh();
    // The page switch: select the remembered pattern (0 when out of range) and load it.
    void EnterPage(int32_t SavedItem);
    bool Playing() const { return FPlaying; }
    void StopPlaying() { FPlaying = false; }
    // The grid's "Play" button as it reads while nothing plays (also when Play MIDI stops).
    void ShowPlayIdle();

    QGroupBox* GroupBoxDrumPatterns = nullptr;
    QStatusBar* StatusBarDrums = nullptr;
    std::array<QLabel*, 5> StatusPanels{};
    QListWidget* ListBoxDrumPatterns = nullptr;
    QGroupBox* GroupBoxPatternProperties = nullptr;
    QPushButton* BitBtnNextPattern = nullptr;
    QPushButton* BitBtnClearDisplayedPattern = nullptr;
    QComboBox* ComboBoxJazzyFeel = nullptr;
    QComboBox* ComboBoxBuiltInBeats = nullptr;
    QCheckBox* chkLoopDrumGrid = nullptr;
    QGroupBox* GroupBoxPlayDrumGrid = nullptr;
    QPushButton* BitBtnPlayPattern = nullptr;
    TDrumGridView* StringGridDrums = nullptr;
    QMenu* PopupMenuDrumPatterns = nullptr;
    // The grid's clipboard: opened by the menu key (or Shift+F10) in the grid; its entries also
    // answer Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+Z while the grid has the focus.
    QMenu* PopupMenuGridCopyPaste = nullptr;
    int32_t PassesPlayed = 0;

public slots:
    void NewPattern1Click();
    void BitBtnClearDisplayedPatternClick();
    void ClearAllDrums1Click();
    void SelectAll3Click();
    void SelectNone3Click();
    void SelectToTop3Click();
    void SelectToBottom3Click();
    void Rename3Click();
    void Delete3Click();
    void Cut3Click();
    void Copy3Click();
    void Paste3Click();
    void Duplicate1Click();
    void SelectAllandDuplicate1Click();
    void ComboBoxJazzyFeelChange(int Feel);
    void ComboBoxBuiltInBeatsChange(int Position);
    void ListBoxDrumPatternsClick();
    void ListBoxDrumPatternsMouseUp(Qt::MouseButton Button);
    void Copy4Click();
    void Cut4Click();
    void Paste4Click();
    void Undo4Click();
    void BitBtnPlayPatternMouseDown();
    // One pass of grid play: the sound of the rows is not defined, so a pass sends nothing and
    // only takes the bar's time.
    void PlayDrumGridOnce();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    int32_t Numerator() const;
    void Apply(const TDrumResult& Result);
    void ShowList();
    void TakeListSelection();
    void RefreshStatus();
    void ShowPlayAllPanel();
    void ShowFeel();
    TDrumArea& FArea;
    TDrumsHost& FHost;
    bool FPlaying = false;
    bool FShowing = false;
    int64_t FPassDeadline = 0;
};
