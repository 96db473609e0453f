/*
 * Checks the addresses the program opens and the about dialog that opens them. The dialog does not
 * open anything itself: Run receives a function that takes an address and returns an error text,
 * empty on success, so the test can record the clicks without starting a browser or mail program.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "../support/QtApp.h"
#include "dialogs/DesktopLinks.h"
#include "dialogs/frmAbout.h"

TEST(DesktopLinks, MailSubjectIsEncodedAndHelpIsBesideTheProgram)
{
    const QString Url = SupportMailUrl(QStringLiteral("Vorlane Mandolin & Co"));
    // The ampersand has to become %26, since a plain one would end the subject and begin another
    // field.
    EXPECT_EQ(Url, "mailto:support@vorlane.example?subject=%20Support%20For%20Vorlane%20Mandolin%20%26%20Co");
    EXPECT_EQ(QUrlQuery(QUrl(Url)).queryItemValue("subject", QUrl::FullyDecoded),
        " Support For Vorlane Mandolin & Co");
    EXPECT_TRUE(MakerWebAddress.startsWith("https://"));
    EXPECT_TRUE(VideoChannelAddress.startsWith("https://"));

    QTemporaryDir Program;
    EXPECT_TRUE(FindHelpPage(Program.path()).isEmpty());
    EXPECT_FALSE(OpenHelpPage(Program.path()).isEmpty()); // says why nothing opened
    ASSERT_TRUE(QDir(Program.path()).mkdir("HelpHTML"));
    QFile Page(Program.path() + "/HelpHTML/helpcontents.html");
    ASSERT_TRUE(Page.open(QIODevice::WriteOnly));
    Page.write("<html></html>");
    Page.close();
    // Both sides use the canonical path, because the temporary folder may be reached through a
    // link.
    EXPECT_EQ(FindHelpPage(Program.path()), QFileInfo(Page).canonicalFilePath());
}

TEST(About, ShowsTitleVersionAndOpensItsLinks)
{
    EnsureQApp();
    TfrmAbout D(QStringLiteral("Vorlane Mandolin"), QStringLiteral("3.0"));
    QStringList Opened;
    // Queued before Run, which blocks until the dialog closes; the clicks happen inside its loop,
    // and btnOK ends it.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(D.LabelProgramName->text(), "Vorlane Mandolin");
        EXPECT_EQ(D.lblVersion->text(), "Version 3.0");
        EXPECT_FALSE(D.Image1->isHidden());
        EXPECT_TRUE(D.btnMSInfo->isHidden());
        QTest::mouseClick(D.Label1, Qt::LeftButton);
        QTest::mouseClick(D.Label2, Qt::LeftButton);
        EXPECT_EQ(D.LinkError->text(), "no mail program");
        D.btnOK->click();
    });
    D.Run([&](const QString& Address) {
        Opened << Address;
        // Only the mail link fails, so LinkError must show this text after the second click.
        return Address.startsWith("mailto:") ? QStringLiteral("no mail program") : QString();
    });
    ASSERT_EQ(Opened.size(), 2);
    EXPECT_EQ(Opened[0], MakerWebAddress);
    EXPECT_TRUE(Opened[1].startsWith("mailto:support@vorlane.example?subject=%20Support%20For%20Vorlane"));
    const QImage Picture = DrawAboutPicture().toImage();
    EXPECT_EQ(Picture.size(), QSize(57, 81));
    EXPECT_EQ(QColor(Picture.pixel(16, 62)), QColor(176, 76, 0)); // the body
}
