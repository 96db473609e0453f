#include "dialogs/DialogSeam.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/QtApp.h"
#include "dialogs/frmEnterTempo.h"
#include "dialogs/frmEnterTimeSig.h"

namespace {

// Runs Action on the dialog the seam shows, once its modal loop runs.
template <class TDialog, class F> void OnDialog(F Action)
{
    QTimer::singleShot(0, [Action] {
        auto* D = qobject_cast<TDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(D, nullptr);
        Action(*D);
    });
}

} // namespace

// The default seam shows the real dialogs and answers what they answer.
TEST(DialogSeam, ShowsTheRealDialogs)
{
    EnsureQApp();
    TDialogSeam Seam;
    OnDialog<TFrmEnterTempo>([](TFrmEnterTempo& D) {
        D.EditTempo->setText("96");
        D.BitBtnOK->click();
    });
    EXPECT_EQ(Seam.EnterTempo(nullptr, 120), std::optional<int>(96));
    OnDialog<TFrmEnterTempo>([](TFrmEnterTempo& D) { D.reject(); });
    EXPECT_EQ(Seam.EnterTempo(nullptr, 120), std::nullopt);

    OnDialog<TfrmEnterTimeSig>([](TfrmEnterTimeSig& D) { D.PresetDblClick(1); });
    EXPECT_EQ(Seam.EnterTimeSignature(nullptr, "0404"), std::optional<std::string>("0304"));
    // The time signature dialog is kept between shows.
    OnDialog<TfrmEnterTimeSig>([](TfrmEnterTimeSig& D) {
        EXPECT_EQ(D.TimeSigOut, "0304");
        D.BitBtn2->click();
    });
    EXPECT_EQ(Seam.EnterTimeSignature(nullptr, "0403"), std::nullopt);
}
