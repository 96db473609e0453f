#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "../support/PdfPages.h"
#include "../support/QtApp.h"
#include "dialogs/frmTab.h"
#include "song/AsciiTab.h"
#include "song/BarGrouping.h"
#include "views/TabView.h"

namespace {

using TLines = std::vector<std::string>;

TTabViewRequest RequestOf(const TLines& Lines, int32_t TabMode = TabModeGraphic)
{
    TTabViewRequest Request;
    Request.Page = NewInstrumentPage("MANDOLIN");
    Request.Lines = *GroupLinesByBars(Lines, Request.Page, 120, "0404");
    Request.Lines.emplace_back();
    Request.SongFileName = "/songs/Untitled.vxl";
    Request.TabMode = TabMode;
    return Request;
}

TLines Song(int Count)
{
    TLines Lines;
    for (int I = 0; I < Count; ++I)
        Lines.push_back("G, " + std::to_string(I % 10) + ", 2, x, " + std::to_string(I % 4) + ", Q");
    return Lines;
}

struct TMessages {
    std::vector<QString> Texts;
    void Attach(TfrmTab& Form)
    {
        Form.ShowMessage = [this](const QString& Text, bool) { Texts.push_back(Text); };
    }
};

TEST(frmTab, OpensInTheStyleOfTabMode)
{
    EnsureQApp();
    TfrmTab Form;
    Form.Load(RequestOf(Song(8)));
    EXPECT_EQ(Form.windowTitle(), "Tablature");
    EXPECT_FALSE(Form.btnCopy->isVisibleTo(&Form));
    EXPECT_FALSE(Form.btnSave->isVisibleTo(&Form));
    EXPECT_TRUE(Form.btnPrint->isVisibleTo(&Form));
    EXPECT_TRUE(Form.ScrollBox1->isVisibleTo(&Form));
    EXPECT_FALSE(Form.Memo1->isVisibleTo(&Form));
    EXPECT_EQ(Form.Sheet().Notes.Bars.size(), 2u);

    Form.Load(RequestOf(Song(8), TabModeAscii));
    EXPECT_EQ(Form.windowTitle(), "ASCII Tablature");
    EXPECT_TRUE(Form.rbAsciiTab->isChecked());
    EXPECT_TRUE(Form.btnCopy->isVisibleTo(&Form));
    EXPECT_TRUE(Form.btnSave->isVisibleTo(&Form));
    EXPECT_FALSE(Form.btnPrint->isVisibleTo(&Form));
    EXPECT_TRUE(Form.Memo1->isVisibleTo(&Form));
    EXPECT_EQ(Form.TabMode(), TabModeAscii);

    // The radio group switches the style and the answer.
    Form.rbGraphicTab->click();
    EXPECT_EQ(Form.TabMode(), TabModeGraphic);
    EXPECT_EQ(Form.windowTitle(), "Tablature");
}

TEST(frmTab, TextViewSavesAndCopies)
{
    EnsureQApp();
    TfrmTab Form;
    TMessages Messages;
    Messages.Attach(Form);
    TTabViewRequest Request = RequestOf({"G, 0, 2, 3, x, Q", "C, x, 0, 2, 3, Q"}, TabModeAscii);
    QTemporaryDir Dir;
    Request.LastDir = Dir.path().toStdString();
    Form.Load(Request);

    // The golden text of the song tests.
    std::ifstream Golden(std::filesystem::path(VORLANE_TEST_DATA).parent_path().parent_path() / "song" /
        "data" / "two_line_mandolin.txt");
    ASSERT_TRUE(Golden.good());
    std::stringstream Expected;
    Expected << Golden.rdbuf();
    std::string Text = Expected.str();
    Text.pop_back(); // the memo holds no line break after its last line
    EXPECT_EQ(Form.Memo1->toPlainText().toStdString(), Text);

    QString AskedDir, AskedName;
    Form.ChooseSaveFile = [&](const QString& D, const QString& N) {
        AskedDir = D;
        AskedName = N;
        return Dir.filePath("song.tab");
    };
    Form.btnSaveClick();
    EXPECT_EQ(AskedDir, Dir.path());
    EXPECT_EQ(AskedName, "Untitled.txt");
    std::ifstream Saved(Dir.filePath("song.txt").toStdString(), std::ios::binary);
    std::stringstream SavedText;
    SavedText << Saved.rdbuf();
    std::string Crlf;
    for (char C : Expected.str())
        Crlf += C == '\n' ? std::string("\r\n") : std::string(1, C);
    EXPECT_EQ(SavedText.str(), Crlf);
    EXPECT_TRUE(Messages.Texts.empty());

    // A file that cannot be written is told, and the text stays.
    Form.ChooseSaveFile = [&](const QString&, const QString&) {
        return Dir.filePath("no/such/folder/x.txt");
    };
    Form.btnSaveClick();
    ASSERT_EQ(Messages.Texts.size(), 1u);
    EXPECT_TRUE(Messages.Texts[0].startsWith("Cannot create file"));
    EXPECT_EQ(Form.Memo1->toPlainText().toStdString(), Text);

    Form.btnCopyClick();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), Text);
    EXPECT_EQ(Messages.Texts.back(), "Tab copied to clipboard");
}

TEST(frmTab, OverflowIsWarnedOncePerActivationWhenDrawn)
{
    EnsureQApp();
    TfrmTab Form;
    TMessages Messages;
    Messages.Attach(Form);
    TLines Lines(33, "G, 0, x, x, x, F");
    Lines.emplace_back();
    TTabViewRequest Request = RequestOf({});
    Request.Lines = Lines;
    Form.Load(Request);
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    QTest::qWait(20);
    Form.PaintBox1->repaint();
    QTest::qWait(20);
    ASSERT_EQ(Messages.Texts.size(), 1u);
    EXPECT_EQ(Messages.Texts[0].toStdString(), TabOverflowWarning);

    // The text view warns at each rebuild.
    Form.rbAsciiTab->click();
    Form.rbGraphicTab->click();
    Form.rbAsciiTab->click();
    QTest::qWait(20);
    EXPECT_EQ(Messages.Texts.size(), 3u);
}

TEST(frmTab, PrintsEveryPageThroughThePrintDialog)
{
    EnsureQApp();
    TfrmTab Form;
    TMessages Messages;
    Messages.Attach(Form);
    Form.Load(RequestOf(Song(1000)));
    QTemporaryDir Dir;
    const QString Pdf = Dir.filePath("tab.pdf");
    int Asked = 0;
    Form.ConfirmPrint = [&](QPrinter& Printer) {
        ++Asked;
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(Pdf);
        return true;
    };
    Form.btnPrintClick();
    EXPECT_EQ(Asked, 1);
    EXPECT_TRUE(Messages.Texts.empty());
    const std::vector<QImage> Pages = PdfPageImages(Pdf, 20);
    EXPECT_GT(Pages.size(), 10u);
    if (qEnvironmentVariableIsSet("VORLANE_SHOTS"))
        QFile::copy(Pdf, qEnvironmentVariable("VORLANE_SHOTS") + "/frmtab.pdf");

    // Cancelling the print dialog prints nothing.
    QFile::remove(Pdf);
    Form.ConfirmPrint = [&](QPrinter& Printer) {
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(Pdf);
        return false;
    };
    Form.btnPrintClick();
    EXPECT_FALSE(QFile::exists(Pdf));
}

TEST(frmTab, ThousandLinesShowAtOnceAndKeysScroll)
{
    EnsureQApp();
    TfrmTab Form;
    Form.Load(RequestOf(Song(1000)));
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    QScrollBar* Bar = Form.ScrollBox1->verticalScrollBar();
    EXPECT_GT(Bar->maximum(), 125 * 112 - 415);
    QTest::keyClick(&Form, Qt::Key_PageDown);
    EXPECT_EQ(Bar->value(), 50);
    QTest::keyClick(&Form, Qt::Key_Down);
    EXPECT_EQ(Bar->value(), 60);
    QTest::keyClick(&Form, Qt::Key_Up);
    QTest::keyClick(&Form, Qt::Key_PageUp);
    EXPECT_EQ(Bar->value(), 0);
    QTest::keyClick(&Form, Qt::Key_Up);
    EXPECT_EQ(Bar->value(), 0);
    if (qEnvironmentVariableIsSet("VORLANE_SHOTS"))
        Form.grab().save(qEnvironmentVariable("VORLANE_SHOTS") + "/frmtab.png");
    Form.rbAsciiTab->click();
    if (qEnvironmentVariableIsSet("VORLANE_SHOTS"))
        Form.grab().save(qEnvironmentVariable("VORLANE_SHOTS") + "/frmtab_ascii.png");
    QTest::keyClick(&Form, Qt::Key_Escape);
    EXPECT_FALSE(Form.isVisible());
}

} // namespace
