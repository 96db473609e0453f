/*
 * Lays out the note length buttons, the dotted and triplet boxes and the clickable labels, and
 * translates between these controls and a duration code. DurationCode reads the controls into a
 * TDurationControls and has it converted; SelectDurationButton goes the other way and sets the
 * controls with their signals blocked. A button's number there runs from 1 to 7 with 0 for none,
 * while the button array and the group ids count from 0.
 */
#include "main/NoteEntryPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "main/ControlLocks.h"
#include "main/MainLogic.h"
#include "main/StatusPanels.h"

TNoteEntryPanel::TNoteEntryPanel(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("PanelNoteButtons"));
    auto* Notes = new QGridLayout(this);
    Notes->setContentsMargins(0, 0, 0, 0);
    auto* Durations = new QButtonGroup(this);
    // Checking one button unchecks the others, so PressedButton can stop at the first it finds. No
    // button is checked here, so none may be pressed until the user or SelectDurationButton picks
    // one.
    Durations->setExclusive(true);
    // Letters, Hints and Names run in parallel: index i describes the same button in all three,
    // and is also its group id and its place in DurationButtons. Reordering one array alone would
    // mislabel the buttons.
    static const char* const Letters[7] = {"W", "H", "Q", "E", "S", "T", "F"};
    static const char* const Hints[7] = {"Whole note duration (F5)", "Half note duration (F6)",
        "Quarter note duration (F7)", "Eighth note duration (F8)", "Sixteenth note duration (F9)",
        "Thirty-second note duration (F10)", "Sixty-fourth note duration (F11)"};
    static const char* const Names[7] = {"btnWholeNote", "btnHalfNote", "btnQuarterNote", "btnEighthNote",
        "btnSixteenthNote", "btnThirtySecondNote", "btnSixtyFourthNote"};
    for (int i = 0; i < 7; ++i) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromLatin1(Letters[i]));
        b->setToolTip(QString::fromLatin1(Hints[i]));
        b->setObjectName(QString::fromLatin1(Names[i]));
        b->setCheckable(true);
        b->setMinimumSize(26, 26);
        Durations->addButton(b, i);
        // Four to a row: i = 5 lands in row 1, column 1. The seven buttons take rows 0 and 1, so
        // the controls placed further down begin at row 2.
        Notes->addWidget(b, i / 4, i % 4);
        DurationButtons[i] = b;
    }
    chkDotted = new QCheckBox(QStringLiteral("Dotted"), this);
    chkDotted->setToolTip(QStringLiteral("Multiply note length by one and a half"));
    chkTriplet = new QCheckBox(QStringLiteral("Triplet"), this);
    chkTriplet->setToolTip(QStringLiteral("Divide note length by 3"));
    btnRest = new QToolButton(this);
    btnRest->setText(QStringLiteral("Rest"));
    btnRest->setToolTip(QStringLiteral("Insert a rest in the editor (F12)"));
    LabelInsertRest = new QLabel(QStringLiteral("Insert Rest"), this);
    // Kept in a local TClickLabel pointer because connect needs the type that declares clicked;
    // the naming loop below treats the same labels as plain QLabel pointers. The other clickable
    // labels follow this pattern.
    auto* Save = new TClickLabel(QStringLiteral("Save (Ctrl+S)"), this);
    connect(Save, &TClickLabel::clicked, this, &TNoteEntryPanel::LabelSaveClicked);
    LabelSave = Save;
    auto* OneTime = new TClickLabel(QStringLiteral("Temporary Duration  (Shift+RMB)"), this);
    connect(OneTime, &TClickLabel::clicked, this, &TNoteEntryPanel::LabelOneTimeNoteSelectorClicked);
    LabelOneTimeNoteSelector = OneTime;
    auto* Group = new TClickLabel(QStringLiteral("Group Lines By Bars (Alt+RMB)"), this);
    Group->setToolTip(QStringLiteral("Group the lines in the editor with blank lines between bars"));
    Group->setWordWrap(true);
    connect(Group, &TClickLabel::clicked, this, &TNoteEntryPanel::labelgrouplinesbybarsClicked);
    labelgrouplinesbybars = Group;
    LabelOneTimeNoteSelector->setWordWrap(true);
    auto* SetBookmark = new TClickLabel(QStringLiteral("Set Bookmark (Shift+Ctrl F4)"), this);
    connect(SetBookmark, &TClickLabel::clicked, this, &TNoteEntryPanel::LabelSetBookmarkClicked);
    LabelSetBookmark = SetBookmark;
    auto* PlayBookmark = new TClickLabel(QStringLiteral("Play from Bookmark (F4)"), this);
    connect(PlayBookmark, &TClickLabel::clicked, this, &TNoteEntryPanel::LabelPlayfromBookmarkClicked);
    LabelPlayfromBookmark = PlayBookmark;
    auto* Duplicate = new TClickLabel(QStringLiteral("Duplicate (Ctrl+D)"), this);
    Duplicate->setToolTip(QStringLiteral("Copy the the current line or any selected lines"));
    connect(Duplicate, &TClickLabel::clicked, this, &TNoteEntryPanel::labelDuplicateSelectionClicked);
    labelDuplicateSelection = Duplicate;
    auto* NewLine = new TClickLabel(QStringLiteral("New Line"), this);
    NewLine->setToolTip(QStringLiteral("Insert a blank line in the editor"));
    connect(NewLine, &TClickLabel::clicked, this, &TNoteEntryPanel::labelNewLineClicked);
    labelNewLine = NewLine;
    CheckBoxAdvancedMode = new QCheckBox(QStringLiteral("Advanced Mode"), this);
    // Under the names the hints switch finds them by.
    const std::pair<QLabel*, const char*> Named[] = {{LabelInsertRest, "LabelInsertRest"},
        {LabelSave, "LabelSave"}, {LabelOneTimeNoteSelector, "LabelOneTimeNoteSelector"},
        {labelgrouplinesbybars, "labelgrouplinesbybars"}, {LabelSetBookmark, "LabelSetBookmark"},
        {LabelPlayfromBookmark, "LabelPlayfromBookmark"},
        {labelDuplicateSelection, "labelDuplicateSelection"}, {labelNewLine, "labelNewLine"}};
    for (const auto& [l, Name] : Named) {
        // Keeps Qt from guessing the format, so a caption is never read as rich text.
        l->setTextFormat(Qt::PlainText);
        l->setObjectName(QString::fromLatin1(Name));
    }
    Notes->addWidget(chkDotted, 2, 0, 1, 2);
    Notes->addWidget(chkTriplet, 2, 2, 1, 2);
    Notes->addWidget(btnRest, 3, 0, 1, 2);
    Notes->addWidget(LabelInsertRest, 3, 2, 1, 2);
    Notes->addWidget(LabelSave, 4, 0, 1, 4);
    Notes->addWidget(LabelOneTimeNoteSelector, 5, 0, 1, 4);
    Notes->addWidget(labelgrouplinesbybars, 6, 0, 1, 4);
    Notes->addWidget(LabelSetBookmark, 7, 0, 1, 4);
    Notes->addWidget(LabelPlayfromBookmark, 8, 0, 1, 4);
    Notes->addWidget(labelDuplicateSelection, 9, 0, 1, 4);
    Notes->addWidget(labelNewLine, 10, 0, 1, 4);
    // Row 11 holds no widget and takes the spare height, which pushes the Advanced Mode box in row
    // 12 to the bottom of the panel.
    Notes->setRowStretch(11, 1);
    Notes->addWidget(CheckBoxAdvancedMode, 12, 0, 1, 4);
}

// Gives the array index plus one, so that 0 is free to mean no button: the quarter note at index 2
// gives 3.
int TNoteEntryPanel::PressedButton() const
{
    for (int i = 0; i < 7; ++i)
        if (DurationButtons[i]->isChecked())
            return i + 1;
    return 0;
}

// Token goes in and comes back as SelectDurationControls leaves it. The pressed button is handed
// over as well, but the present state of the dotted and triplet boxes is not; they simply take the
// result.
void TNoteEntryPanel::SelectDurationButton(int32_t Code, std::string& Token)
{
    TDurationControls c;
    c.Button = PressedButton();
    c.Token = Token;
    SelectDurationControls(Code, c);
    // Both blockers last to the end of the method, so setting the boxes from code does not run the
    // handlers meant for a user's click.
    const QSignalBlocker b1(chkDotted), b2(chkTriplet);
    chkDotted->setChecked(c.Dotted);
    chkTriplet->setChecked(c.Triplet);
    // Button 3 checks DurationButtons[2]. With 0 or a number outside 1 to 7 the buttons stay as
    // they are, and the index never leaves the array.
    if (c.Button >= 1 && c.Button <= 7) {
        // Blocking the signals does not switch off the group's exclusivity: the button pressed
        // before is still released.
        const QSignalBlocker b(DurationButtons[c.Button - 1]);
        DurationButtons[c.Button - 1]->setChecked(true);
    }
    Token = c.Token;
}

// The reverse of SelectDurationButton, without a token: the code comes from the pressed button and
// the two boxes alone. With no button pressed, 0 is passed on as the button number.
int32_t TNoteEntryPanel::DurationCode() const
{
    TDurationControls c;
    c.Button = PressedButton();
    c.Dotted = chkDotted->isChecked();
    c.Triplet = chkTriplet->isChecked();
    return DurationCodeFromControls(c);
}

// Counts from 0, unlike PressedButton: whole gives 0 and sixty-fourth gives 6. No button counts as
// a quarter note, so a caller cannot tell a result of 2 for none from a pressed quarter.
int TNoteEntryPanel::GetDurationIndex() const
{
    const int Button = PressedButton();
    return Button == 0 ? 2 : Button - 1;
}

// The duration buttons keep their state, and with the signals blocked nothing connected to the
// boxes hears of the change.
void TNoteEntryPanel::ClearDottedAndTriplet()
{
    const QSignalBlocker b1(chkDotted), b2(chkTriplet);
    chkDotted->setChecked(false);
    chkTriplet->setChecked(false);
}

// CheckBoxAdvancedMode is not added, so a lock on the NoteEntry group leaves it usable.
void TNoteEntryPanel::AddLocks(TControlLocks& Locks)
{
    for (QToolButton* b : DurationButtons)
        Locks.Add(TControlGroup::NoteEntry, b);
    // The element type is spelled out because the list mixes buttons, boxes and labels, from which
    // the compiler could not deduce a common pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{btnRest, chkTriplet, chkDotted,
             LabelOneTimeNoteSelector, LabelSave, LabelInsertRest, labelgrouplinesbybars, LabelSetBookmark,
             LabelPlayfromBookmark, labelDuplicateSelection, labelNewLine})
        Locks.Add(TControlGroup::NoteEntry, w);
}
