// The clickable labels beside the editor, clicked as a user does: the bookmark labels, the
// temporary duration label on an empty editor, where they sit, and their hints.

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "../support/CapturedNotes.h"
#include "../support/MainWindowTest.h"
#include "main/SongEditor.h"
#include "song/AnimatedPlayer.h"
#include "views/MainLayout.h"

namespace {

// The size is passed along, so the conversion does not depend on a terminating zero.
const QString NoLines = QString::fromUtf8(NoLinesHint.data(), static_cast<qsizetype>(NoLinesHint.size()));

class NoteLabels : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        // One millisecond per step, set before the window starts, so that short delays such as the
        // 50 ms below are met exactly.
        Play.StepMs = 1;
        Start();
        // Drops whatever was sent during startup, so Keys holds notes caused by the test.
        Devices->Log->Clear();
    }
    TNoteEntryPanel& Panel() { return *Window->PanelNoteButtons; }
    void Click(QWidget* W) { QTest::mouseClick(W, Qt::LeftButton); }
    std::vector<int> Keys() const { return CapturedKeys(Devices->Log->Shorts()); }
};

// Goes through the states in order: an empty editor, lines without a bookmark, then a bookmark set
// and played from.
TEST_F(NoteLabels, BookmarkLabelsSetAndPlayTheBookmark)
{
    QLabel* Set = Panel().LabelSetBookmark;
    QLabel* PlayFrom = Panel().LabelPlayfromBookmark;
    ASSERT_NE(Set, nullptr);
    ASSERT_NE(PlayFrom, nullptr);
    EXPECT_EQ(Set->text(), "Set Bookmark (Shift+Ctrl F4)");
    EXPECT_EQ(PlayFrom->text(), "Play from Bookmark (F4)");
    for (const bool Advanced : {false, true}) {
        Panel().CheckBoxAdvancedMode->setChecked(Advanced);
        EXPECT_TRUE(Set->isVisible() && PlayFrom->isVisible()) << Advanced;
    }

    // An empty editor asks for a line first.
    for (QLabel* L : {Set, PlayFrom}) {
        Prompts->Shown.clear();
        Click(L);
        EXPECT_EQ(Prompts->Shown, QStringList{NoLines});
    }
    EXPECT_EQ(Window->CurrentPage().Bookmarks[0], -1);

    Window->RichEdit1->SetLines({"A, 0, x, x, x, Q", "A, 2, x, x, x, Q", "A, 4, x, x, x, Q"});
    Prompts->Shown.clear();
    Click(PlayFrom);
    EXPECT_EQ(Prompts->Shown, QStringList{QString::fromUtf8(SetBookmarkHint.data())}) << "no bookmark yet";
    EXPECT_TRUE(Keys().empty());

    Window->GotoEditorLine(1, false);
    Click(Set);
    EXPECT_EQ(Window->CurrentPage().Bookmarks[0], 1);
    Window->GotoEditorLine(0, false);
    Click(PlayFrom);
    EXPECT_EQ(Keys(), (std::vector<int>{57, 59}));
    // The click returned after the last note, so playback must already be over.
    EXPECT_FALSE(Window->PlayingAnimated());
}

// The lock can be seen during playback alone, so it is read in a callback and compared afterwards.
TEST_F(NoteLabels, TheNoteEntryLabelsAreLockedWhileASongPlays)
{
    Window->RichEdit1->SetLines({"A, 0, x, x, x, Q", "A, 2, x, x, x, Q"});
    bool Locked = false;
    Play.After(50, [&] {
        Locked = !Panel().LabelSetBookmark->isEnabled() && !Panel().LabelPlayfromBookmark->isEnabled();
    });
    // The press alone starts the song, and the call returns when it has ended. The callback
    // therefore has to be scheduled before it.
    QTest::mousePress(Window->BitBtnPlayArrangement, Qt::LeftButton);
    EXPECT_TRUE(Locked);
    EXPECT_TRUE(Panel().LabelSetBookmark->isEnabled());
    EXPECT_TRUE(Panel().LabelPlayfromBookmark->isEnabled());
}

// Checks the geometry in both modes, since advanced mode changes which controls are shown.
TEST_F(NoteLabels, NoControlOfTheNoteEntryPanelOverlapsAnother)
{
    for (const bool Advanced : {false, true}) {
        Panel().CheckBoxAdvancedMode->setChecked(Advanced);
        QApplication::processEvents();
        // Direct children that are visible now. Hidden ones may share a place with others, and
        // nested ones have coordinates relative to another parent.
        std::vector<QWidget*> Shown;
        for (QWidget* W : Panel().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (W->isVisible())
                Shown.push_back(W);
        // Keeps the pair check below from passing because too few controls were found.
        ASSERT_GE(Shown.size(), 17u);
        for (size_t I = 0; I < Shown.size(); ++I) {
            EXPECT_TRUE(Panel().rect().contains(Shown[I]->geometry()))
                << Shown[I]->objectName().toStdString();
            for (size_t J = I + 1; J < Shown.size(); ++J)
                EXPECT_FALSE(Shown[I]->geometry().intersects(Shown[J]->geometry()))
                    << Shown[I]->objectName().toStdString() << " / " << Shown[J]->objectName().toStdString()
                    << " " << Advanced;
        }
    }
}

// The same click gives a message on an empty editor and opens the duration dialog once there is a
// line.
TEST_F(NoteLabels, TheTemporaryDurationLabelAsksForALineOnAnEmptyEditor)
{
    Panel().CheckBoxAdvancedMode->setChecked(true);
    Click(Panel().LabelOneTimeNoteSelector);
    EXPECT_EQ(Prompts->Shown, QStringList{NoLines});
    // No caption recorded means that the dialog was not opened.
    EXPECT_TRUE(Dialogs->NoteDurationCaptions.empty());

    Prompts->Shown.clear();
    Window->RichEdit1->SetLines({"A, 0, x, x, x, Q"});
    Click(Panel().LabelOneTimeNoteSelector);
    EXPECT_TRUE(Prompts->Shown.isEmpty());
    EXPECT_EQ(
        Dialogs->NoteDurationCaptions, std::vector<std::string>{"Single Click for Temporary Note Duration"});
}

// Switches the hints off and asks the listed controls for their tips, then switches them on again
// to prove that the silence came from the setting.
TEST_F(NoteLabels, HintsOffSilenceEveryListedControl)
{
    // Whether the control shows its tip when the pointer rests on it.
    auto ShowsTip = [](QWidget* W) {
        // Removes a tip left by an earlier control, which could otherwise be taken for this one's.
        QToolTip::hideText();
        QHelpEvent E(QEvent::ToolTip, QPoint(1, 1), W->mapToGlobal(QPoint(1, 1)));
        QCoreApplication::sendEvent(W, &E);
        // The text is compared too, so a tip belonging to another widget does not count.
        const bool Shown = QToolTip::isVisible() && QToolTip::text() == W->toolTip();
        QToolTip::hideText();
        return Shown;
    };
    // The labels beside the editor are all there under their names.
    for (const char* Name : {"labelDuplicateSelection", "labelNewLine", "LabelSetBookmark",
             "LabelPlayfromBookmark", "LabelOneTimeNoteSelector", "LabelSave", "labelgrouplinesbybars"})
        EXPECT_NE(Window->findChild<QWidget*>(QString::fromLatin1(Name)), nullptr) << Name;
    // These two must have a tip text, or the final check with hints on could not succeed.
    ASSERT_FALSE(Panel().labelDuplicateSelection->toolTip().isEmpty());
    ASSERT_FALSE(Panel().labelNewLine->toolTip().isEmpty());

    Window->SetHintsEnabled(false);
    int Found = 0, WithTip = 0;
    for (const std::string_view Name : HintedControlNames) {
        QWidget* W =
            Window->findChild<QWidget*>(QString::fromUtf8(Name.data(), static_cast<qsizetype>(Name.size())));
        // A listed name without a widget in this window is skipped. The lower bound on Found keeps
        // the loop from skipping nearly everything.
        if (W == nullptr)
            continue;
        ++Found;
        EXPECT_FALSE(ShowsTip(W)) << Name;
        // Counts controls that do have a tip text. A control without one stays silent anyway and
        // proves nothing.
        WithTip += !W->toolTip().isEmpty();
    }
    EXPECT_GE(Found, 40);
    EXPECT_GE(WithTip, 10);
    Window->SetHintsEnabled(true);
    for (QWidget* W : {static_cast<QWidget*>(Panel().labelDuplicateSelection),
             static_cast<QWidget*>(Panel().labelNewLine), static_cast<QWidget*>(Panel().chkTriplet)})
        EXPECT_TRUE(ShowsTip(W)) << W->objectName().toStdString();
}

} // namespace
