// The scale labels of the mixer: the key and scale type pickers (scripted), the scale they show
// on the mandolin neck, and clearing it.

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

#include "../support/MainWindowTest.h"
#include "song/ScaleDisplay.h"
#include "views/InstrumentView.h"

namespace {

constexpr uint32_t R = InstrumentColors::Red;
constexpr uint32_t B = InstrumentColors::Blue;
constexpr uint32_t G = InstrumentColors::Green;
constexpr uint32_t W = InstrumentColors::White;

// Fixture for the scale labels. Each test first calls StartWithMixer, then clicks the mixer's
// labels. Before a click that opens a picker, the test puts the scripted answer into Dialogs, and
// afterwards it reads the result from the labels, the cells of Display() and the current page.
class ScaleWindow : public TMainWindowTest {
protected:
    void StartWithMixer()
    {
        // The mixer is expected to be visible once advanced mode is on, so the box is ticked and
        // the events are processed before the visibility check. The helper returns void because
        // ASSERT_TRUE can only be used in a void function.
        Start();
        Window->PanelNoteButtons->CheckBoxAdvancedMode->setChecked(true);
        QApplication::processEvents();
        ASSERT_TRUE(Window->GroupBoxMixer->isVisible());
    }
    TMixerPanel& Mixer() { return *Window->GroupBoxMixer; }
    const TInstrumentDisplay& Display() { return Window->InstrumentDisplay(); }
    // Shown cells of one slot on frets 0..12, fret -> colour.
    std::map<int32_t, uint32_t> LowFrets(int32_t Slot)
    {
        // Hidden cells are left out, so comparing the whole map checks two things at once: the
        // expected frets have the right colour, and no other fret from the open string (0) to 12
        // is marked.
        std::map<int32_t, uint32_t> Shown;
        for (int32_t Fret = 0; Fret <= 12; ++Fret) {
            const TScaleCell& C = Display().FScaleCells[static_cast<size_t>(Slot)][static_cast<size_t>(Fret)];
            if (C.Shown)
                Shown[Fret] = C.Color;
        }
        return Shown;
    }
};

} // namespace

TEST_F(ScaleWindow, KeyAndTypePickersShowTheScaleOnTheNeck)
{
    StartWithMixer();
    EXPECT_EQ(Mixer().LblScaleKey->text(), "   C   ");
    EXPECT_EQ(Mixer().lblScaleType->text(), "Major (Ionian)");
    EXPECT_FALSE(Display().FNeckShowsScale);

    // Picking a key is enough to show the scale, since the type is still Major. On slot 5, the G
    // string, A lies two semitones above the open string, so the root is red at fret 2. The third
    // note, C#, is blue at 6 and the fifth, E, is green at 9.
    Dialogs->Keys = {1}; // A
    QTest::mouseClick(Mixer().LblScaleKey, Qt::LeftButton);
    EXPECT_EQ(
        Dialogs->HandedKeyCaptions, std::vector<std::string>{"Single Click to Select The Key For Scale"});
    EXPECT_EQ(Mixer().LblScaleKey->text(), "   A   ");
    EXPECT_TRUE(Display().FNeckShowsScale);
    EXPECT_EQ(
        LowFrets(5), (std::map<int32_t, uint32_t>{{1, W}, {2, R}, {4, W}, {6, B}, {7, W}, {9, G}, {11, W}}));

    // The letters after the equals sign are the steps of the scale. Here M spans three semitones
    // and W two: from A they give C, D, E, G and A again, 3+2+2+3+2 = 12. The label shows only the
    // trimmed name before the equals sign, while the window and the page keep the whole
    // definition.
    Dialogs->ScaleTypes = {{std::string("Pentatonic (Minor)          =MWWMW"), false}};
    QTest::mouseClick(Mixer().lblScaleType, Qt::LeftButton);
    EXPECT_EQ(Mixer().lblScaleType->text(), "Pentatonic (Minor)");
    EXPECT_EQ(Window->ScaleDefinition(), "Pentatonic (Minor)          =MWWMW");
    // Colours follow the place in the scale, not the interval. The third note of this scale is D,
    // blue at fret 7, and the fifth is G, green at frets 0 and 12; in A major those places
    // belonged to C# and E.
    EXPECT_EQ(LowFrets(5), (std::map<int32_t, uint32_t>{{0, G}, {2, R}, {5, W}, {7, B}, {9, W}, {12, G}}));
    EXPECT_EQ(LowFrets(2), (std::map<int32_t, uint32_t>{{0, W}, {3, G}, {5, R}, {8, W}, {10, B}, {12, W}}));
    EXPECT_TRUE(LowFrets(1).empty()); // the mandolin has four strings
    EXPECT_EQ(Window->CurrentPage().ScaleKeyText, "A");
    EXPECT_EQ(Window->CurrentPage().ScaleDefinition, "Pentatonic (Minor)          =MWWMW");

    // The neck paints them: the middle of a cell's square is its colour.
    TInstrumentView& Neck = *Window->PaintBoxInstrument;
    ASSERT_TRUE(Neck.ShowsNeck());
    const QImage Shot = Neck.grab().toImage();
    // The picture of the window is saved only when the variable names a folder. The checks below
    // use Shot and don't depend on it.
    if (qEnvironmentVariableIsSet("VORLANE_SHOTS"))
        Window->grab().save(qEnvironmentVariable("VORLANE_SHOTS") + "/scale_on_neck.png");
    // One fret for each colour, all on slot 5, taken from the pentatonic map above. Green is
    // painted as the darker 0, 128, 0 and not as Qt::green, which is 0, 255, 0.
    const std::pair<int32_t, QColor> Painted[] = {
        {2, Qt::red}, {7, Qt::blue}, {12, QColor(0, 128, 0)}, {9, Qt::white}};
    for (const auto& [Fret, Color] : Painted) {
        const TNeckRect Square = CellSquare(Neck.NeckLayout().Cells[5][static_cast<size_t>(Fret)]);
        const QPoint Middle((Square.Left + Square.Right) / 2, (Square.Top + Square.Bottom) / 2);
        // The layout is in widget coordinates but the grabbed image is in device pixels, so the
        // point is scaled by the image's ratio before the lookup.
        EXPECT_EQ(Shot.pixelColor(Middle * Shot.devicePixelRatio()), Color) << Fret;
    }
}

TEST_F(ScaleWindow, NoChoiceChangesNothing)
{
    StartWithMixer();
    Dialogs->Keys = {std::nullopt};
    QTest::mouseClick(Mixer().LblScaleKey, Qt::LeftButton);
    Dialogs->ScaleTypes = {{}};
    QTest::mouseClick(Mixer().lblScaleType, Qt::LeftButton);
    EXPECT_EQ(Mixer().LblScaleKey->text(), "   C   ");
    EXPECT_EQ(Mixer().lblScaleType->text(), "Major (Ionian)");
    EXPECT_FALSE(Display().FNeckShowsScale);
    EXPECT_TRUE(LowFrets(5).empty());
}

TEST_F(ScaleWindow, ClearingTheScale)
{
    StartWithMixer();
    QTest::mouseClick(Mixer().LabelScale, Qt::LeftButton); // shows C major again
    EXPECT_TRUE(Display().FNeckShowsScale);
    EXPECT_EQ(LowFrets(5).at(5), R); // C on the G string

    QTest::mouseClick(Mixer().LabelScale, Qt::RightButton);
    EXPECT_FALSE(Display().FNeckShowsScale);
    EXPECT_TRUE(LowFrets(5).empty());

    // "Clear Scale" in the type picker clears it although the picker chose nothing.
    QTest::mouseClick(Mixer().LabelScale, Qt::LeftButton);
    // The first value is the chosen definition, empty here, and the second is the wish to clear.
    // Clearing removes the marks from the neck but leaves the type label as it was.
    Dialogs->ScaleTypes = {{std::nullopt, true}};
    QTest::mouseClick(Mixer().lblScaleType, Qt::LeftButton);
    EXPECT_FALSE(Display().FNeckShowsScale);
    EXPECT_TRUE(LowFrets(5).empty());
    EXPECT_EQ(Mixer().lblScaleType->text(), "Major (Ionian)");

    // A new song clears it too.
    QTest::mouseClick(Mixer().LabelScale, Qt::LeftButton);
    // The scale has to be on the neck at this point, otherwise the check after NewSong1Click would
    // pass without the new song having cleared anything.
    ASSERT_TRUE(Display().FNeckShowsScale);
    Window->NewSong1Click();
    EXPECT_FALSE(Display().FNeckShowsScale);
}

TEST_F(ScaleWindow, TheScaleRestrictorHoldsOnlyWhileCellsAreShown)
{
    StartWithMixer();
    Window->resize(1060, 722);
    QApplication::processEvents();
    Window->Options().ScaleRestrictor = true;
    TInstrumentView& Neck = *Window->PaintBoxInstrument;
    // Right-clicks the middle of a fret's marker, with the position read from the layout at each
    // call. Inside the lambda R is the marker's rectangle and hides the colour constant R.
    auto Click = [&](int Slot, int Fret) {
        const TNeckRect R = Neck.NeckLayout().Markers[static_cast<size_t>(Slot)][static_cast<size_t>(Fret)];
        const QPoint At(R.Left + R.Width() / 2, R.Top + R.Height() / 2);
        QTest::mousePress(&Neck, Qt::RightButton, Qt::NoModifier, At);
        QTest::mouseRelease(&Neck, Qt::RightButton, Qt::NoModifier, At);
    };
    // The selection puts the edit position on this line. Slot 5 belongs to the first number after
    // the chord name, so an accepted click at fret 2 turns "G, 0, 2" into "G, 2, 2".
    Window->RichEdit1->SetLines({"G, 0, 2, 3, x, Q"});
    Window->RichEdit1->SetSelection(0, 0);

    QTest::mouseClick(Mixer().LabelScale, Qt::LeftButton); // C major
    Click(5, 1);                                           // G#: not in the scale
    EXPECT_EQ(Window->RichEdit1->Lines(), (QStringList{"G, 0, 2, 3, x, Q"}));
    Click(5, 2); // A
    EXPECT_EQ(Window->RichEdit1->Lines(), (QStringList{"G, 2, 2, 3, x, Q"}));

    // A scale type without step letters marks no cell, so it restricts nothing.
    Dialogs->ScaleTypes = {{std::string("Custom=none"), false}};
    QTest::mouseClick(Mixer().lblScaleType, Qt::LeftButton);
    EXPECT_FALSE(Display().FNeckShowsScale);
    // The same click at fret 1 was refused under C major. The restrictor option is still on, but
    // with no cells shown the fret is now entered.
    Click(5, 1);
    EXPECT_EQ(Window->RichEdit1->Lines(), (QStringList{"G, 1, 2, 3, x, Q"}));
}
