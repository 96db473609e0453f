/*
 * Tests the tablature window in its two styles, a drawn sheet and a plain text view, with saving,
 * copying, printing and scrolling. RequestOf turns note lines into the request that Load takes,
 * and Load can be called again on the same form. Messages, the file choice and the print
 * confirmation pass through replaceable callbacks, so most tests run without a modal dialog. One
 * test goes through the real print dialog instead and measures the ink on the pages of the PDF
 * file it wrote.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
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
#include "song/TabLayout.h"
#include "views/TabView.h"

namespace {

using TLines = std::vector<std::string>;

// Groups the lines into bars at tempo 120 in 4/4 and ends them with an empty line. The result of
// the grouping is dereferenced unchecked, so Lines must be notes that it accepts.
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

// Makes Count quarter notes, four to a 4/4 bar: 8 lines give two bars and 1000 give 250. The frets
// run through 0 to 9 and 0 to 3, so neighbouring notes differ.
TLines Song(int Count)
{
    TLines Lines;
    for (int I = 0; I < Count; ++I)
        Lines.push_back("G, " + std::to_string(I % 10) + ", 2, x, " + std::to_string(I % 4) + ", Q");
    return Lines;
}

// Collects the messages instead of showing them. The callback keeps a pointer to this object, so
// it must stay in place as long as the form can send messages.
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
    // isVisibleTo tells whether the button would show if the form did, so the form need not be
    // opened here.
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
    // Stops here if the file is missing; otherwise pop_back below would run on an empty string,
    // which is undefined.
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
        // The chosen name ends in .tab, but the form writes song.txt: the extension is replaced.
        return Dir.filePath("song.tab");
    };
    Form.btnSaveClick();
    EXPECT_EQ(AskedDir, Dir.path());
    // Offered from the song's file name: Untitled.vxl becomes Untitled.txt.
    EXPECT_EQ(AskedName, "Untitled.txt");
    // Binary, so that the line ends are compared as they are on disk.
    std::ifstream Saved(Dir.filePath("song.txt").toStdString(), std::ios::binary);
    std::stringstream SavedText;
    SavedText << Saved.rdbuf();
    std::string Crlf;
    // Built from the full golden text, so the saved file must have CRLF line ends and also the
    // last line break that the memo lacks.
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
    // The request is made empty and filled by hand, because grouping would split the notes into
    // bars. This way all 33 stay in one run, too many for one bar.
    TTabViewRequest Request = RequestOf({});
    Request.Lines = Lines;
    Form.Load(Request);
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    QTest::qWait(20);
    // A second paint in the same activation, which must not add another warning.
    Form.PaintBox1->repaint();
    QTest::qWait(20);
    ASSERT_EQ(Messages.Texts.size(), 1u);
    EXPECT_EQ(Messages.Texts[0].toStdString(), TabOverflowWarning);

    // The text view warns at each rebuild.
    Form.rbAsciiTab->click();
    Form.rbGraphicTab->click();
    Form.rbAsciiTab->click();
    QTest::qWait(20);
    // One warning from drawing and one for each of the two switches to the text view. Going back
    // to the graphic view adds none: 1 + 2 = 3.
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
    // Takes the place of the print dialog: returning true prints and false cancels. Output goes to
    // a PDF file, so no printer is needed.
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
    // Sets the same output file although it cancels, so a print that ran regardless would create
    // the file and be noticed. That is also why the old file was removed first.
    Form.ConfirmPrint = [&](QPrinter& Printer) {
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(Pdf);
        return false;
    };
    Form.btnPrintClick();
    EXPECT_FALSE(QFile::exists(Pdf));
}

// What the real print dialog offered and how it left the printer when accepted.
struct TAcceptedPrint {
    bool Shown = false;
    QStringList OfferedFiles; // the file names its fields held
    QPageLayout Page;
    int Resolution = 0;
    int Width = 0, Height = 0;
};

// Accepts the print dialog as soon as it is up, from a timer, as a user pressing Print would.
void AcceptPrintDialogWhenShown(TAcceptedPrint& Seen)
{
    // On the heap, because it must outlive this function. It deletes itself once the dialog was
    // handled or after some 500 ticks of 10 ms, about five seconds.
    auto* Poll = new QTimer;
    Poll->setInterval(10);
    int Tries = 0;
    // Tries is copied into the lambda, and mutable lets that copy count from tick to tick. Seen is
    // held by reference and must outlive the timer.
    QObject::connect(Poll, &QTimer::timeout, [Poll, &Seen, Tries]() mutable {
        auto* Dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (Dialog == nullptr) {
            if (++Tries > 500)
                Poll->deleteLater();
            return;
        }
        // Stopped before the dialog is touched, so a later tick cannot handle it twice.
        Poll->stop();
        Poll->deleteLater();
        Seen.Shown = true;
        if (qEnvironmentVariableIsSet("VORLANE_SHOTS"))
            Dialog->grab().save(qEnvironmentVariable("VORLANE_SHOTS") + "/frmtab_print_dialog.png");
        for (const QLineEdit* Field : Dialog->findChildren<QLineEdit*>())
            if (Field->isVisibleTo(Dialog) && Field->text().endsWith(QStringLiteral(".pdf")))
                Seen.OfferedFiles << Field->text();
        Dialog->accept();
        // Read after accept, so the values are those the print run uses and not the ones the
        // dialog opened with.
        QPrinter* Printer = Dialog->printer();
        Seen.Page = Printer->pageLayout();
        Seen.Resolution = Printer->resolution();
        Seen.Width = Printer->width();
        Seen.Height = Printer->height();
    });
    Poll->start();
}

TEST(frmTab, WithoutAPrinterTheRealPrintDialogWritesThePdfFile)
{
    EnsureQApp();
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is set up here; this is the road without one";
    QTemporaryDir Dir;
    TTabViewRequest Request = RequestOf(Song(1000));
    Request.SongTitle = "Reel";
    Request.LastDir = Dir.path().toStdString();
    TfrmTab Form;
    TMessages Messages;
    Messages.Attach(Form);
    Form.Load(Request);
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    const QString Pdf = Dir.filePath(QStringLiteral("Reel.pdf"));
    TAcceptedPrint Seen;
    // Must be armed before the click, which does not return until the dialog has been closed.
    AcceptPrintDialogWhenShown(Seen);
    QTest::mouseClick(Form.btnPrint, Qt::LeftButton);
    // Fatal, since without the dialog Resolution would still be 0 and ToImage would divide by it.
    ASSERT_TRUE(Seen.Shown);
    // The dialog offered the file under the song's title in the last folder, and Print wrote it.
    EXPECT_EQ(Seen.OfferedFiles.join(u';').toStdString(), Pdf.toStdString());
    EXPECT_TRUE(Messages.Texts.empty()) << Messages.Texts.front().toStdString();
    ASSERT_TRUE(QFile::exists(Pdf));

    constexpr int ImageDpi = 40;
    const std::vector<QImage> Pages = PdfPageImages(Pdf, ImageDpi);
    ASSERT_GT(Pages.size(), 1u) << "pdftoppm (poppler-utils) must be installed";
    const TTabLayout Layout = PrinterTabLayout(Seen.Width, Seen.Height, Seen.Resolution);
    // Converts printer dots to image pixels, multiplying before the integer division. At a
    // resolution of 1200, for example, 600 dots become 600 * 40 / 1200 = 20 pixels.
    const auto ToImage = [&](int Dots) { return Dots * ImageDpi / Seen.Resolution; };
    const QRect Paint = Seen.Page.paintRectPixels(ImageDpi);
    // 250 bars, two a row: every row is printed once, a page's worth at a time.
    std::size_t Rows = 0;
    for (const TTabPrintPage& Planned : PaginateTab(Layout, 125, Layout.FirstRowTop,
             RowInkHeight(Layout, Layout.StringSpacing, true), Seen.Height))
        Rows += Planned.RowCount;
    EXPECT_EQ(Rows, 125u);
    for (std::size_t I = 0; I < Pages.size(); ++I) {
        SCOPED_TRACE(I + 1);
        const QImage& Page = Pages[I];
        const QRect Ink = InkBox(Page);
        ASSERT_FALSE(Ink.isNull());
        // One pixel of slack on each side absorbs the rounding when the page is turned into an
        // image.
        EXPECT_TRUE(Paint.adjusted(-1, -1, 1, 1).contains(Ink))
            << Ink.x() << "," << Ink.y() << " " << Ink.width() << "x" << Ink.height();
        EXPECT_LE(Ink.right(), Paint.left() + ToImage(Layout.Right()) + 1);
        // "Page: N" at the top right, and rows of tablature below the header.
        EXPECT_TRUE(HasInk(Page, QRect(Paint.left() + Paint.width() / 2, Paint.top(), Paint.width() / 2,
                                     ToImage(Layout.FirstRowTop / 2))));
        EXPECT_TRUE(HasInk(Page,
            QRect(Paint.left(), Paint.top() + ToImage(Layout.FirstRowTop), Paint.width(),
                ToImage(Layout.StaffHeight))));
    }
    // The last page ends with the last row: its ink reaches no lower than a full page's.
    EXPECT_LE(InkBox(Pages.back()).bottom(), InkBox(Pages.front()).bottom());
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
    // The keys go to the form, not to the scroll area. Page keys move by 50 and arrows by 10, so
    // the value runs 50, 60, 50, 0, and a further Up stays at 0.
    EXPECT_EQ(Bar->value(), 50);
    QTest::keyClick(&Form, Qt::Key_Down);
    EXPECT_EQ(Bar->value(), 60);
    QTest::keyClick(&Form, Qt::Key_Up);
    QTest::keyClick(&Form, Qt::Key_PageUp);
    EXPECT_EQ(Bar->value(), 0);
    QTest::keyClick(&Form, Qt::Key_Up);
    EXPECT_EQ(Bar->value(), 0);
    // Saves a picture for viewing when the variable names a folder. No check depends on it.
    if (qEnvironmentVariableIsSet("VORLANE_SHOTS"))
        Form.grab().save(qEnvironmentVariable("VORLANE_SHOTS") + "/frmtab.png");
    Form.rbAsciiTab->click();
    if (qEnvironmentVariableIsSet("VORLANE_SHOTS"))
        Form.grab().save(qEnvironmentVariable("VORLANE_SHOTS") + "/frmtab_ascii.png");
    QTest::keyClick(&Form, Qt::Key_Escape);
    EXPECT_FALSE(Form.isVisible());
}

} // namespace
