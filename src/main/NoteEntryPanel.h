#pragma once
// The note entry panel beside the editor: the seven duration buttons, dotted and triplet,
// the rest button, the save label, the one-time duration label, the bookmark labels, the
// duplicate and new-line labels and the advanced mode box.

#include <cstdint>
#include <string>

#include <QWidget>

class QCheckBox;
class QLabel;
class QToolButton;
class TControlLocks;

class TNoteEntryPanel : public QWidget {
    Q_OBJECT
public:
    explicit TNoteEntryPanel(QWidget* Parent = nullptr);

    // Presses the button and sets the boxes of a page's duration code; a code that names no
    // button presses none and keeps Token.
    void SelectDurationButton(int32_t Code, std::string& Token);
    // The page's duration code from the controls.
    int32_t DurationCode() const;
    // The button that is down, 0 (whole) .. 6 (sixty-fourth); the quarter when none is.
    int GetDurationIndex() const;
    void ClearDottedAndTriplet();
    void AddLocks(TControlLocks& Locks);

    QToolButton* DurationButtons[7] = {}; // btnWholeNote .. btnSixtyFourthNote
    QCheckBox* chkDotted = nullptr;
    QCheckBox* chkTriplet = nullptr;
    QToolButton* btnRest = nullptr;
    QLabel* LabelInsertRest = nullptr;
    QLabel* LabelSave = nullptr;
    QLabel* LabelOneTimeNoteSelector = nullptr;
    QLabel* labelDuplicateSelection = nullptr;
    QLabel* labelNewLine = nullptr;
    QLabel* labelgrouplinesbybars = nullptr;
    QLabel* LabelSetBookmark = nullptr;
    QLabel* LabelPlayfromBookmark = nullptr;
    QCheckBox* CheckBoxAdvancedMode = nullptr;

signals:
    void LabelSaveClicked();
    void LabelOneTimeNoteSelectorClicked();
    void labelDuplicateSelectionClicked();
    void labelNewLineClicked();
    void labelgrouplinesbybarsClicked();
    void LabelSetBookmarkClicked();
    void LabelPlayfromBookmarkClicked();

private:
    int PressedButton() const; // 1..7, 0 none
};
