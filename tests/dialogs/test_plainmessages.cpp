// The dialogs that show message boxes of their own show them as plain text: a file name or a
// typed value holding markup shows as it stands.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/MessageBoxWatch.h"
#include "../support/QtApp.h"
#include "dialogs/PlainMessageBox.h"
#include "dialogs/frmMicroManage.h"
#include "dialogs/frmTab.h"
#include "song/BarGrouping.h"
#include "song/TabStorage.h"

namespace {

// Markup that Qt would take for rich text if a box were left to detect the format. Its slashes
// also matter when it is used as part of a path.
const QString Link = QStringLiteral("<a href=\"https://example.com\">x</a>");

} // namespace

TEST(PlainMessages, TheBoxItselfTakesItsTextAsItStands)
{
    EnsureQApp();
    // The watch must exist before a box opens. It notes the text and format of each box in Seen,
    // in the order they appear.
    TMessageBoxWatch Watch;
    EXPECT_EQ(ShowPlainMessage(nullptr, QMessageBox::Question, QString(), Link,
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
        QMessageBox::No);
    ASSERT_EQ(Watch.Seen.size(), 1u);
    EXPECT_EQ(Watch.Seen[0].Text, Link);
    EXPECT_EQ(Watch.Seen[0].Format, Qt::PlainText);

    // Carriage returns break lines as line feeds do.
    ShowPlainMessage(nullptr, QMessageBox::Information, QString(), QStringLiteral("a\r\rb\r\nc"));
    ASSERT_EQ(Watch.Seen.size(), 2u);
    // Each lone carriage return is one break and a carriage return with its line feed is also one,
    // so three breaks come out, not four.
    EXPECT_EQ(Watch.Seen[1].Text, "a\n\nb\nc");
}

TEST(PlainMessages, TheTablatureWindowsFileMessage)
{
    EnsureQApp();
    TfrmTab Form; // no ShowMessage hook: its own message boxes
    TTabViewRequest Request;
    Request.Page = NewInstrumentPage("MANDOLIN");
    const std::vector<std::string> Lines = {"G, 0, 2, 3, x, Q"};
    Request.Lines = *GroupLinesByBars(Lines, Request.Page, 120, "0404");
    Request.Lines.emplace_back();
    Request.SongFileName = "/songs/Untitled.vxl";
    Request.TabMode = TabModeAscii;
    Form.Load(Request);
    QTemporaryDir Dir;
    Form.ChooseSaveFile = [&](const QString&, const QString&) {
        // The folders named here do not exist in the fresh temporary directory, so the save fails
        // and its message quotes the path, markup included.
        return Dir.filePath(Link + QStringLiteral("/no/such.txt"));
    };
    TMessageBoxWatch Watch;
    Form.btnSaveClick();
    ASSERT_EQ(Watch.Seen.size(), 1u);
    EXPECT_TRUE(Watch.Seen[0].Text.contains(Link)) << Watch.Seen[0].Text.toStdString();
    EXPECT_EQ(Watch.Seen[0].Format, Qt::PlainText);
}

TEST(PlainMessages, TheSeveralDurationsRefusal)
{
    EnsureQApp();
    TFrmMicroManage Dialog;
    TMessageBoxWatch Watch;
    QTimer::singleShot(0, &Dialog, [&] {
        // The comma gets the duration refused, and the markup after it must then appear in the
        // message that quotes the value.
        Dialog.cboDur[0]->setEditText(QStringLiteral("Q,") + Link);
        QTest::mouseClick(Dialog.BitBtnOK, Qt::LeftButton); // refused: the dialog stays
        // This click ends Run; after a refused OK nothing else would close the dialog.
        QTest::mouseClick(Dialog.BitBtnCancel, Qt::LeftButton);
    });
    // No answer comes back, which also shows that the refused OK did not accept the line.
    EXPECT_EQ(Dialog.Run({"G, 0, 2, 3, x, Q", NewInstrumentPage("MANDOLIN"), 120}), std::nullopt);
    ASSERT_EQ(Watch.Seen.size(), 1u);
    EXPECT_TRUE(Watch.Seen[0].Text.contains(Link));
    EXPECT_EQ(Watch.Seen[0].Format, Qt::PlainText);
}
