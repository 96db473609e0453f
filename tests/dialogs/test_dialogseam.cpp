#include "dialogs/DialogSeam.h"

#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "../support/QtApp.h"
#include "dialogs/frmFind.h"

namespace {

// Runs Act on the modal dialog of type T once it shows.
template <class T> void WhenShown(std::function<void(T&)> Act)
{
    QTimer::singleShot(0, [Act] {
        T* Dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        Act(*Dialog);
    });
}

} // namespace

// Until their dialogs are built, the tempo and time signature calls change nothing.
TEST(DialogSeam, DialogsNotBuiltYetAnswerCancel)
{
    TDialogSeam seam;
    EXPECT_EQ(seam.EnterTempo(nullptr, 120), std::nullopt);
    EXPECT_EQ(seam.EnterTimeSignature(nullptr, "0404"), std::nullopt);
}

// The search dialogs are made once: their phrase stays for the next use and is shared.
TEST(DialogSeam, FindAndReplaceKeepAndShareTheirPhrase)
{
    EnsureQApp();
    auto Owner = std::make_unique<QWidget>();
    TDialogSeam Seam;
    WhenShown<Tfrmfind>([](Tfrmfind& D) {
        D.Edit1->setText(QStringLiteral("abc"));
        D.BitBtn3->click();
    });
    const std::optional<TFindRequest> Found = Seam.Find(Owner.get(), QString());
    ASSERT_TRUE(Found);
    EXPECT_EQ(Found->Phrase, "abc");

    WhenShown<TfrmReplace>([](TfrmReplace& D) {
        EXPECT_EQ(D.Edit1->text(), "abc");
        D.Edit1->setText(QStringLiteral("xyz"));
        D.BitBtn2->click(); // Cancel
    });
    EXPECT_FALSE(Seam.Replace(Owner.get(), QString()));

    WhenShown<Tfrmfind>([](Tfrmfind& D) {
        EXPECT_EQ(D.Edit1->text(), "xyz");
        D.BitBtn2->click();
    });
    EXPECT_FALSE(Seam.Find(Owner.get(), QString()));
    // The dialogs go with the window that owns them; the seam must not free them again.
    Owner.reset();
}
