#include "dialogs/DialogSeam.h"

#include <gtest/gtest.h>

// Until their dialogs are built, the tempo and time signature calls change nothing.
TEST(DialogSeam, DialogsNotBuiltYetAnswerCancel)
{
    TDialogSeam seam;
    EXPECT_EQ(seam.EnterTempo(nullptr, 120), std::nullopt);
    EXPECT_EQ(seam.EnterTimeSignature(nullptr, "0404"), std::nullopt);
}
