#include "dialogs/DialogSeam.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "../support/QtApp.h"
#include "dialogs/frmEnterTempo.h"
#include "dialogs/frmEnterTimeSig.h"
#include "dialogs/frmFind.h"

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

// The search dialogs are made once: their phrase stays for the next use and is shared.
TEST(DialogSeam, FindAndReplaceKeepAndShareTheirPhrase)
{
    EnsureQApp();
    auto Owner = std::make_unique<QWidget>();
    TDialogSeam Seam;
    OnDialog<Tfrmfind>([](Tfrmfind& D) {
        D.Edit1->setText(QStringLiteral("abc"));
        D.BitBtn3->click();
    });
    const std::optional<TFindRequest> Found = Seam.Find(Owner.get(), QString());
    ASSERT_TRUE(Found);
    EXPECT_EQ(Found->Phrase, "abc");

    OnDialog<TfrmReplace>([](TfrmReplace& D) {
        EXPECT_EQ(D.Edit1->text(), "abc");
        D.Edit1->setText(QStringLiteral("xyz"));
        D.BitBtn2->click(); // Cancel
    });
    EXPECT_FALSE(Seam.Replace(Owner.get(), QString()));

    OnDialog<Tfrmfind>([](Tfrmfind& D) {
        EXPECT_EQ(D.Edit1->text(), "xyz");
        D.BitBtn2->click();
    });
    EXPECT_FALSE(Seam.Find(Owner.get(), QString()));
    // The dialogs go with the window that owns them; the seam must not free them again.
    Owner.reset();
}
