/*
 * Checks how the duration button and the Dotted and Triplet boxes combine into a token, how a
 * picker choice sets all three, and how a token leads to a rest picture. The state is a plain
 * struct, so the first three tests need no window; the picture test needs a QApplication first.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "../support/QtApp.h"
#include "main/DurationControls.h"
#include "main/RestGlyphs.h"

TEST(DurationControls, TokenAndBoxes)
{
    TDurationControls C;
    C.Button = 4;
    EXPECT_EQ(AppliedDurationToken(C), " E");
    SetDotted(C, true);
    EXPECT_EQ(AppliedDurationToken(C), " .E");
    SetTriplet(C, true); // ticking Triplet while Dotted is ticked leaves only Triplet
    EXPECT_FALSE(C.Dotted);
    EXPECT_EQ(AppliedDurationToken(C), " /E");
    SetTriplet(C, false);
    EXPECT_EQ(AppliedDurationToken(C), " E");
    // Button counts from 1, so 4 is E above; 0 means no choice and leaves a lone space.
    C.Button = 0;
    EXPECT_EQ(AppliedDurationToken(C), " ");
}

TEST(DurationControls, PickerChoiceBecomesCurrent)
{
    TDurationControls C;
    C.Button = 1;
    C.Triplet = true;
    // Row 1 is Dotted and column 2 is the third length, so Button becomes 2 + 1 = 3.
    ChooseCurrentDuration(C, 1, 2); // the dotted quarter
    EXPECT_TRUE(C.Dotted);
    EXPECT_FALSE(C.Triplet);
    EXPECT_EQ(C.Button, 3);
    EXPECT_EQ(C.Token, " .Q");
    ChooseCurrentDuration(C, 2, 6);
    EXPECT_EQ(C.Token, " /F");
    ChooseCurrentDuration(C, 0, 0);
    EXPECT_EQ(C.Token, " W");
    EXPECT_FALSE(C.Dotted || C.Triplet);
}

TEST(DurationControls, RestGlyphs)
{
    // One leading space and one mark are accepted; double marks, pairs and lower case give -1.
    const struct {
        const char* Token;
        int Index;
    } Cases[] = {{"W", 0}, {" .W", 0}, {"/H", 1}, {" Q", 2}, {".E", 3}, {"S", 4}, {"/T", 5}, {" F", 6},
        {"Q-E", -1}, {"", -1}, {"q", -1}, {"..Q", -1}};
    for (const auto& C : Cases)
        EXPECT_EQ(RestGlyphIndex(C.Token), C.Index) << C.Token;
}

TEST(DurationControls, EachRestHasItsOwnPicture)
{
    EnsureQApp();
    QImage Strip(7 * 28, 28, QImage::Format_ARGB32);
    Strip.fill(Qt::white);
    QPainter P(&Strip);
    for (int I = 0; I < 7; ++I) {
        const QImage A = RestPicture(I).toImage();
        P.drawImage(I * 28, 0, A);
        for (int J = 0; J < I; ++J)
            EXPECT_NE(A, RestPicture(J).toImage()) << I << " " << J;
    }
    P.end();
    const QString Folder = qEnvironmentVariable("VORLANE_SHOT_DIR");
    if (!Folder.isEmpty())
        Strip.scaled(Strip.size() * 3).save(Folder + "/rests.png");
}
