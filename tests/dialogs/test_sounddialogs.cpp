/*
 * Runs the tuning, patch and drum pickers and checks what they show, what they sound and what they
 * answer. Actions are queued with WhenShown before Run enters its modal loop. Notes that a dialog
 * auditions go to the callback passed to Run, and the fixture collects them in Heard. Several
 * tests reuse one dialog for a second Run or Prepare, so state left from the previous use would
 * show up as a failure.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

#include "../support/QtApp.h"
#include "dialogs/PresetLabel.h"
#include "dialogs/frmSelectDrum.h"
#include "dialogs/frmSelectPatch.h"
#include "dialogs/frmSelectTuning.h"
#include "song/TuningPresets.h"

namespace {

// The action usually captures locals by reference and has no context object to cancel it, so Run
// must follow while those locals are alive.
template <typename F> void WhenShown(F Action)
{
    QTimer::singleShot(0, Action);
}

TTuningRequest MandolinPage()
{
    TTuningRequest R;
    R.Kind = "Mandolin";
    // Counted from zero: 3 means four strings.
    R.HighestString = 3;
    // Six two-digit numbers, read from the right: the last pair, 39, belongs to ComboIndexes[0]
    // and to the box cboStr[5]. The two leading 24s fill the strings a mandolin does not have.
    R.Tuning = "242445434139";
    R.Patch = 25;
    return R;
}

// Finds the first preset that is not hidden and begins with Start, or null. isHidden() is used
// because it also works on a dialog that was never shown.
TPresetLabel* PresetShowing(TfrmSelectTuning& D, const QString& Start)
{
    for (TPresetLabel* L : D.PresetLabels)
        if (!L->isHidden() && L->text().startsWith(Start))
            return L;
    return nullptr;
}

// A double click as the system delivers it: press, release, double click, release.
void RealDoubleClick(QWidget* W)
{
    QTest::mouseClick(W, Qt::LeftButton);
    // On a widget this sends the double-click event alone, so the click before it and the release
    // after it are sent separately.
    QTest::mouseDClick(W, Qt::LeftButton);
    QTest::mouseRelease(W, Qt::LeftButton);
}

// A picker's label by its caption; null when it has none.
TPresetLabel* LabelCalled(QWidget& Dialog, const QString& Caption)
{
    for (TPresetLabel* L : Dialog.findChildren<TPresetLabel*>())
        if (L->text() == Caption)
            return L;
    return nullptr;
}

} // namespace

// Googletest builds a new fixture for each test, so Heard starts empty. Within one test it keeps
// growing over several runs unless cleared. The callback from Record points at the fixture and
// must not outlive it.
class SoundDialogs : public ::testing::Test {
protected:
    void SetUp() override { EnsureQApp(); }
    std::vector<TAuditionNote> Heard;
    TAudition Record()
    {
        return [this](const TAuditionNote& N) { Heard.push_back(N); };
    }
};

TEST_F(SoundDialogs, TuningShowsThePageAndItsPresets)
{
    TfrmSelectTuning D;
    D.Prepare(MandolinPage());
    EXPECT_EQ(D.windowTitle(), "Mandolin Tuning");
    EXPECT_EQ(D.StringCount, 4);
    EXPECT_EQ(D.ComboIndexes, (std::array<int, 6>{39, 41, 43, 45, 24, 24}));
    EXPECT_EQ(D.cboStr[5]->currentText(), " G ");
    EXPECT_EQ(D.cboStr[2]->currentText(), " E ");
    // Boxes 3 to 6 serve the four strings; the first two are hidden.
    for (int Box = 1; Box <= 6; ++Box)
        EXPECT_EQ(!D.cboStr[static_cast<size_t>(Box - 1)]->isHidden(), Box >= 3) << Box;
    // A count of four together with the four names found below proves that no other preset is
    // showing.
    int Shown = 0;
    for (TPresetLabel* L : D.PresetLabels)
        Shown += !L->isHidden();
    EXPECT_EQ(Shown, 4);
    for (const char* Name : {"Mandolin", "Bass", "Uke", "Tenor Banjo"})
        EXPECT_NE(PresetShowing(D, Name), nullptr) << Name;
    EXPECT_EQ(D.size(), QSize(470, 200));
}

TEST_F(SoundDialogs, TuningAnswersOnlyOnOk)
{
    TfrmSelectTuning D;
    WhenShown([&] { D.BitBtnOK->click(); });
    EXPECT_EQ(D.Run(MandolinPage()), std::optional<std::string>("242445434139"));
    WhenShown([&] {
        QTest::mouseClick(PresetShowing(D, "Mandolin"), Qt::LeftButton);
        QTest::keyClick(&D, Qt::Key_Escape); // Esc presses OK here
    });
    // The preset replaces all six pairs, including the two for strings the mandolin does not show:
    // 24 24 becomes 36 41.
    EXPECT_EQ(D.Run(MandolinPage()), std::optional<std::string>("364145434139"));
    WhenShown([&] {
        D.cboStr[5]->setCurrentIndex(41);
        // setCurrentIndex() does not emit activated, which Qt sends only for a user's choice, so
        // the test emits it to reach the dialog's handler.
        emit D.cboStr[5]->activated(41);
        EXPECT_EQ(D.ComboIndexes[0], 41);
        D.BitBtnCancel->click();
    });
    EXPECT_EQ(D.Run(MandolinPage()), std::nullopt); // the page keeps its tuning
    // Closing the window counts as Cancel and not as OK.
    WhenShown([&] { D.close(); });
    EXPECT_EQ(D.Run(MandolinPage()), std::nullopt);
}

TEST_F(SoundDialogs, TuningOfAShortFifthStringAndPlayTuning)
{
    TfrmSelectTuning D;
    TTuningRequest Banjo;
    Banjo.Kind = "Banjo";
    Banjo.HighestString = 4;
    Banjo.ShortFifthString = true;
    Banjo.Tuning = "242728292946";
    D.Prepare(Banjo);
    // A short fifth string is stored five lower than its box index: the last pair 46 shows as 51,
    // and BoxesTuning takes the five off again.
    EXPECT_EQ(D.cboStr[5]->currentIndex(), 51);
    EXPECT_EQ(D.BoxesTuning(), "242728292946");

    WhenShown([&] {
        D.BitBtnPlayTuning->click();
        D.BitBtnCancel->click();
    });
    // The mandolin request replaces the banjo prepared above. Only the notes played matter here,
    // so the answer is ignored.
    D.Run(MandolinPage(), Record());
    ASSERT_EQ(Heard.size(), 4u);
    // From one string to the next, the distance between stored number and note grows by five: 39 +
    // 16, 41 + 21, 43 + 26, 45 + 31.
    const int Notes[4] = {55, 62, 69, 76};
    for (size_t I = 0; I < 4; ++I) {
        EXPECT_EQ(Heard[I].Note, Notes[I]);
        EXPECT_EQ(Heard[I].Channel, 0);
        EXPECT_EQ(Heard[I].Velocity, 127);
        EXPECT_EQ(Heard[I].Ms, 240);
        // The patch goes out with the first note only; the others carry -1.
        EXPECT_EQ(Heard[I].Program, I == 0 ? 25 : -1);
    }
}

TEST_F(SoundDialogs, EveryNoteTheShortFifthStringBoxOffersReadsBackAsItself)
{
    TfrmSelectTuning D;
    TTuningRequest Banjo;
    Banjo.Kind = "Banjo";
    Banjo.HighestString = 4;
    Banjo.ShortFifthString = true;
    Banjo.Tuning = "242728292946";
    struct TCase {
        TTuningRequest Page;
        // How many of the lowest entries are disabled. With a short fifth string, indexes 0 to 4
        // would be stored below zero once five is taken off.
        int NotOffered;
    };
    TTuningRequest Guitar = Banjo;
    Guitar.Kind = "Guitar";
    Guitar.HighestString = 5;
    Guitar.ShortFifthString = false;
    // The banjo first, then a page without a short string, since the dialog is reused.
    for (const TCase& C : {TCase{Banjo, 5}, TCase{Guitar, 0}}) {
        D.Prepare(C.Page);
        QComboBox* Box = D.cboStr[5];
        const auto* Model = qobject_cast<const QStandardItemModel*>(Box->model());
        ASSERT_NE(Model, nullptr);
        int NotOffered = 0;
        for (int I = 0; I < Box->count(); ++I) {
            if (!Model->item(I)->isEnabled()) {
                ++NotOffered;
                continue;
            }
            Box->setCurrentIndex(I);
            emit Box->activated(I);
            const std::string Tuning = D.BoxesTuning();
            // Small numbers must keep their leading zero: banjo index 7 is stored as 02. One lost
            // digit would shift each pair after it.
            EXPECT_EQ(Tuning.size(), 12u) << I;
            EXPECT_EQ(TuningToBoxes(Tuning, C.Page.ShortFifthString)[5], I) << Tuning;
        }
        EXPECT_EQ(NotOffered, C.NotOffered) << C.Page.Kind;
        // The keyboard's lowest note in the box is the lowest it offers.
        Box->setFocus();
        // Home goes to the first enabled entry, so it lands on 5 for the banjo and on 0 for the
        // guitar.
        QTest::keyClick(Box, Qt::Key_Home);
        EXPECT_EQ(Box->currentIndex(), C.NotOffered) << C.Page.Kind;
    }
}

TEST_F(SoundDialogs, PatchPickerAuditionsChoosesAndInserts)
{
    TfrmSelectPatch D;
    const TPatchRequest Page{"Mandolin", 0, 90};
    WhenShown([&] {
        EXPECT_EQ(D.Labelclickmsg->text(), "Double-click an instrument to use for the \"Mandolin\" sound");
        QTest::mouseClick(D.Labels[32], Qt::LeftButton);
        QTest::mouseClick(D.Labels[24], Qt::LeftButton);
        QTest::keyClick(&D, Qt::Key_Escape);
    });
    EXPECT_EQ(D.Run(Page, Record()), std::nullopt); // auditions choose nothing
    ASSERT_EQ(Heard.size(), 2u);
    // The note depends on the patch: number 32 sounds at 52, while number 24 sounds at 60.
    EXPECT_EQ(Heard[0].Note, 52);
    EXPECT_EQ(Heard[0].Program, 32);
    EXPECT_EQ(Heard[0].Channel, 0);
    EXPECT_EQ(Heard[0].Velocity, 90);
    EXPECT_EQ(Heard[1].Note, 60);

    WhenShown([&] { QTest::mouseDClick(D.Labels[26], Qt::LeftButton); });
    // No callback is passed here, so choosing must also work when nothing listens.
    std::optional<TPatchChoice> C = D.Run(Page);
    ASSERT_TRUE(C);
    EXPECT_EQ(C->Program, 26);
    EXPECT_EQ(C->PatchName, "Electic Guitar (jazz) (26)");

    WhenShown([&] {
        // Only presses are sent, so the answer cannot wait for a release.
        QTest::mousePress(D.Labels[24], Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::mousePress(D.Labels[24], Qt::RightButton, Qt::ShiftModifier);
    });
    C = D.Run(Page);
    ASSERT_TRUE(C);
    // Program -1 tells the caller that no patch was chosen and that the directive line is the
    // answer.
    EXPECT_EQ(C->Program, -1);
    EXPECT_EQ(C->DirectiveLine, "*Instrument Acoustic Guitar(nylon)");
}

TEST_F(SoundDialogs, DrumPicker)
{
    TfrmSelectDrum D;
    auto Label = [&](const QString& Caption) { return LabelCalled(D, Caption); };
    WhenShown([&] {
        EXPECT_EQ(D.LabelTitle->text(), "Double-click a drum to use it");
        QTest::mouseClick(Label("36 Bass Drum 1"), Qt::LeftButton);
        QTest::mouseDClick(Label("40 Snare Drum 2 "), Qt::LeftButton);
    });
    const std::optional<TDrumChoice> C = D.Run({3, 80}, Record());
    ASSERT_TRUE(C);
    EXPECT_EQ(C->DrumNote, 40);
    // The caption ends in a blank, which the lookup above needs to match; the answered name comes
    // without it.
    EXPECT_EQ(C->DrumName, "40 Snare Drum 2");
    ASSERT_FALSE(Heard.empty());
    EXPECT_EQ(Heard[0].Note, 36);
    EXPECT_EQ(Heard[0].Channel, 3); // the page's own channel
    EXPECT_EQ(Heard[0].Velocity, 80);
    WhenShown([&] { D.BitBtn1->click(); });
    EXPECT_EQ(D.Run({9, 100}), std::nullopt);
}

// The click of a double click auditions once; the release that ends the double click does not.
TEST_F(SoundDialogs, ARealDoubleClickAuditionsOnceAndChooses)
{
    {
        TfrmSelectPatch D;
        WhenShown([&] { RealDoubleClick(D.Labels[26]); });
        const std::optional<TPatchChoice> C = D.Run({"Mandolin", 0, 90}, Record());
        ASSERT_TRUE(C);
        EXPECT_EQ(C->Program, 26);
        ASSERT_EQ(Heard.size(), 1u);
        EXPECT_EQ(Heard[0].Program, 26);
    }
    // Both halves record into the same list, so the patch note must go before the drum notes are
    // counted.
    Heard.clear();
    {
        TfrmSelectDrum D;
        TPresetLabel* Snare = LabelCalled(D, "38 Snare Drum 1");
        ASSERT_NE(Snare, nullptr);
        WhenShown([&] { RealDoubleClick(Snare); });
        const std::optional<TDrumChoice> C = D.Run({9, 100}, Record());
        ASSERT_TRUE(C);
        EXPECT_EQ(C->DrumNote, 38);
        ASSERT_EQ(Heard.size(), 1u);
        EXPECT_EQ(Heard[0].Note, 38);
    }
    // A double click whose last release never came (the dialog closed first) does not swallow
    // the next click.
    Heard.clear();
    TfrmSelectDrum D;
    TPresetLabel* Bass = LabelCalled(D, "36 Bass Drum 1");
    ASSERT_NE(Bass, nullptr);
    WhenShown([&] { QTest::mouseDClick(Bass, Qt::LeftButton); });
    ASSERT_TRUE(D.Run({9, 100}, Record()));
    WhenShown([&] {
        QTest::mouseClick(Bass, Qt::LeftButton);
        D.BitBtn1->click();
    });
    EXPECT_FALSE(D.Run({9, 100}, Record()));
    // Heard is not cleared between the two runs. The lone double click added nothing, so the one
    // note is from the plain click.
    EXPECT_EQ(Heard.size(), 1u);
}
