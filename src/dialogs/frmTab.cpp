/*
 * Shows a page's tablature either as a drawing or as text, with printing for the drawing and
 * saving or copying for the text. Load stores the request and RefreshView builds FSheet from it;
 * the view, the text builder and the printer all work from that sheet. The view holds a pointer to
 * FSheet, so the sheet must stay in place as long as the view may paint. Saving and copying read
 * Memo1 instead, so they take the text as it stands there.
 */
#include "dialogs/frmTab.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "dialogs/PlainMessageBox.h"
#include "song/AsciiTab.h"
#include "views/TabView.h"

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

} // namespace

// Runs the window modally and returns the mode it was left in, however it was closed, so a caller
// can pass it in as TabMode the next time.
int32_t TfrmTab::Show(QWidget* Owner, const TTabViewRequest& Request)
{
    TfrmTab Form(Owner);
    Form.Load(Request);
    Form.exec();
    return Form.TabMode();
}

TfrmTab::TfrmTab(QWidget* Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("frmTab"));
    setWindowTitle(QStringLiteral("Tablature"));
    resize(628, 415);

    btnPrint = new QPushButton(QStringLiteral("Print"), this);
    btnSave = new QPushButton(QStringLiteral("Save"), this);
    btnExit = new QPushButton(QStringLiteral("Exit"), this);
    btnCopy = new QPushButton(QStringLiteral("Copy To Clipboard"), this);
    RadioGroupTabType = new QGroupBox(this);
    rbGraphicTab = new QRadioButton(QStringLiteral("Graphic Tab"), RadioGroupTabType);
    rbAsciiTab = new QRadioButton(QStringLiteral("ASCII Tab"), RadioGroupTabType);
    auto* Radios = new QHBoxLayout(RadioGroupTabType);
    Radios->addWidget(rbGraphicTab);
    Radios->addWidget(rbAsciiTab);
    // setChecked does not emit clicked, so a choice made in code never reaches
    // RadioGroupTabTypeClick; Load refreshes the view itself.
    rbGraphicTab->setChecked(true);

    ScrollBox1 = new QScrollArea(this);
    // The view gets its size from FitWidth, so the scroll area must not stretch it.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setBackgroundRole(QPalette::Base);
    PaintBox1 = new TTabView;
    // The scroll area takes ownership of the view, which is why it is created without a parent.
    ScrollBox1->setWidget(PaintBox1);
    // The viewport is watched, not the scroll area, because its width leaves out the vertical
    // scroll bar.
    ScrollBox1->viewport()->installEventFilter(this);

    Memo1 = new QPlainTextEdit(this);
    // Tab text lines up only in a fixed-width font with unbroken lines, hence also the lack of
    // wrapping and the horizontal scroll bar.
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette MemoColours = Memo1->palette();
    MemoColours.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(MemoColours);
    Memo1->hide();

    auto* Buttons = new QHBoxLayout;
    Buttons->addWidget(btnPrint);
    Buttons->addWidget(btnSave);
    Buttons->addWidget(RadioGroupTabType);
    Buttons->addWidget(btnCopy);
    Buttons->addStretch(1);
    Buttons->addWidget(btnExit);
    auto* Form = new QVBoxLayout(this);
    Form->addLayout(Buttons);
    Form->addWidget(ScrollBox1, 1);
    Form->addWidget(Memo1, 1);

    // Keys belong to the window (Esc, scrolling), not to a button that happens to have focus.
    for (QPushButton* Button : {btnPrint, btnSave, btnExit, btnCopy}) {
        Button->setAutoDefault(false);
        Button->setFocusPolicy(Qt::TabFocus);
    }

    // A change of mode toggles both radio buttons, so toggled would refresh twice; clicked comes
    // only from the button the user pressed.
    connect(rbGraphicTab, &QRadioButton::clicked, this, &TfrmTab::RadioGroupTabTypeClick);
    connect(rbAsciiTab, &QRadioButton::clicked, this, &TfrmTab::RadioGroupTabTypeClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmTab::btnPrintClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmTab::btnSaveClick);
    connect(btnCopy, &QPushButton::clicked, this, &TfrmTab::btnCopyClick);
    connect(btnExit, &QPushButton::clicked, this, &TfrmTab::btnExitClick);
    // The warning waits for the paint to finish.
    connect(PaintBox1, &TTabView::BarOverflowed, this, &TfrmTab::BarOverflowed, Qt::QueuedConnection);
}

// FSheet is destroyed before the base class deletes the child widgets, so for a moment the view
// outlives its sheet. Clearing the pointer keeps it from reading a dead object.
TfrmTab::~TfrmTab()
{
    // The view points at the sheet this window owns.
    PaintBox1->SetSheet(nullptr);
}

// Any mode other than TabModeAscii counts as graphic. The overflow warning is armed again for the
// new page.
void TfrmTab::Load(const TTabViewRequest& Request)
{
    FRequest = Request;
    FOverflowWarned = false;
    FTabMode = Request.TabMode == TabModeAscii ? TabModeAscii : TabModeGraphic;
    (FTabMode == TabModeAscii ? rbAsciiTab : rbGraphicTab)->setChecked(true);
    RefreshView();
}

void TfrmTab::RadioGroupTabTypeClick()
{
    FTabMode = rbAsciiTab->isChecked() ? TabModeAscii : TabModeGraphic;
    RefreshView();
}

// Rebuilds the sheet and brings both the drawing and the controls into line with FTabMode. It runs
// on each load and each click on a mode button, and in ASCII mode it replaces whatever text the
// memo held.
void TfrmTab::RefreshView()
{
    FSheet.Notes = BuildTabNotes(FRequest.Lines, FRequest.Page, FRequest.Tempo);
    FSheet.TuningText = TuningDisplayText(FRequest.Page);
    FSheet.Title = TabTitle(FRequest.SongTitle, FRequest.SongFileName);
    FSheet.Durations = FRequest.Durations;
    FSheet.HighestString = FRequest.Page.HighestString;
    // The sheet goes in before FitWidth, because the height of the drawing depends on the rows of
    // that sheet.
    PaintBox1->SetSheet(&FSheet);
    PaintBox1->FitWidth(ScrollBox1->viewport()->width());
    ScrollBox1->verticalScrollBar()->setValue(0);

    const bool Ascii = FTabMode == TabModeAscii;
    btnCopy->setVisible(Ascii);
    btnPrint->setVisible(!Ascii);
    btnSave->setVisible(Ascii);
    ScrollBox1->setVisible(!Ascii);
    Memo1->setVisible(Ascii);
    setWindowTitle(Ascii ? QStringLiteral("ASCII Tablature") : QStringLiteral("Tablature"));
    if (Ascii) {
        BuildAsciiTab();
        // Text mode has no paint to report an overflow, so it is checked here, each time the text
        // is built. FOverflowWarned limits only the warning that comes from painting.
        if (FSheet.Notes.Overflow())
            Notify(QString::fromLatin1(TabOverflowWarning), true);
    }
}

void TfrmTab::BuildAsciiTab()
{
    TAsciiTabOptions Options;
    Options.TuningText = FSheet.TuningText;
    Options.Title = FSheet.Title;
    Options.Durations = FSheet.Durations;
    Options.HighestString = FSheet.HighestString;
    // The leading :: is needed because this method hides the free function of the same name.
    const TAsciiTab Tab = ::BuildAsciiTab(FSheet.Notes, Options);
    QStringList Lines;
    Lines.reserve(static_cast<qsizetype>(Tab.Lines.size()));
    for (const std::string& Line : Tab.Lines)
        Lines << Q(Line);
    // Line breaks go between lines only, so three lines give two breaks and no empty line at the
    // end.
    Memo1->setPlainText(Lines.join(u'\n'));
    Memo1->moveCursor(QTextCursor::Start);
}

void TfrmTab::BarOverflowed()
{
    if (FOverflowWarned)
        return;
    // Set before the message is shown: a message box runs its own event loop, in which a repaint
    // could report the overflow again and open a second box.
    FOverflowWarned = true;
    Notify(QString::fromLatin1(TabOverflowWarning), true);
}

// ShowMessage, when set, takes the place of the message box and gets the same text and warning
// flag.
void TfrmTab::Notify(const QString& Text, bool Warning)
{
    if (ShowMessage) {
        ShowMessage(Text, Warning);
        return;
    }
    ShowPlainMessage(this, Warning ? QMessageBox::Warning : QMessageBox::Information, windowTitle(), Text);
}

// Prints the sheet last built by RefreshView. btnPrintClick takes a result of 0 as failure.
int TfrmTab::PrintTab(QPrinter& Printer)
{
    return TTabPainter(FSheet).Print(Printer);
}

// Sets up the printer, asks for confirmation and prints. ConfirmPrint, when set, answers instead
// of the print dialog and may change the printer.
void TfrmTab::btnPrintClick()
{
    QPrinter Printer(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // Without a printer the dialog's choice is a PDF file.
        const QString Dir = FRequest.LastDir.empty() ? QDir::homePath() : Q(FRequest.LastDir);
        // The file goes to the last used folder, or the home folder if there is none. A sheet
        // titled Waltz becomes Waltz.pdf, and one without a title Tablature.pdf.
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(
            QDir(Dir).filePath(Q(FSheet.Title.empty() ? "Tablature" : FSheet.Title) + ".pdf"));
    }
    bool Confirmed = false;
    if (ConfirmPrint) {
        Confirmed = ConfirmPrint(Printer);
    } else {
        QPrintDialog Dialog(&Printer, this);
        // Every page is printed, so the dialog offers no page range, selection or current page;
        // printing to a file stays, as it is the only choice where no printer is set up.
        Dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        Confirmed = Dialog.exec() == QDialog::Accepted;
    }
    // PrintTab runs only after confirmation, so cancelling prints nothing and shows no message.
    if (Confirmed && PrintTab(Printer) == 0)
        Notify(QStringLiteral("The tablature could not be printed."), true);
}

// Splits the memo at the same character BuildAsciiTab joined with, so empty lines are kept; an
// empty memo gives one empty line. The chosen name goes through AsciiTabFileName too. Returns an
// error text, which btnSaveClick shows unless it is empty.
std::string TfrmTab::SaveAsciiTabTo(const std::string& FileName)
{
    const QStringList Lines = Memo1->toPlainText().split(u'\n');
    std::vector<std::string> Text;
    Text.reserve(static_cast<std::size_t>(Lines.size()));
    for (const QString& Line : Lines)
        Text.push_back(Line.toStdString());
    return SaveAsciiTabFile(AsciiTabFileName(FileName), Text);
}

void TfrmTab::btnSaveClick()
{
    // The last used folder comes first, then the folder of the song file. The suggested name is
    // the song's file name as AsciiTabFileName returns it, without its path.
    const QString Dir =
        FRequest.LastDir.empty() ? QFileInfo(Q(FRequest.SongFileName)).absolutePath() : Q(FRequest.LastDir);
    const QString Name = QFileInfo(Q(AsciiTabFileName(FRequest.SongFileName))).fileName();
    QString Chosen;
    if (ChooseSaveFile)
        Chosen = ChooseSaveFile(Dir, Name);
    else
        Chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Save As ASCII Tablature"),
            QDir(Dir).filePath(Name), QStringLiteral("Text Tab files (*.txt);;All Files (*.*)"));
    // An empty name means the user cancelled, so nothing is written.
    if (Chosen.isEmpty())
        return;
    const std::string Error = SaveAsciiTabTo(Chosen.toStdString());
    if (!Error.empty())
        Notify(Q(Error), true);
}

// Copies the whole memo, whatever part of it is selected.
void TfrmTab::btnCopyClick()
{
    QApplication::clipboard()->setText(Memo1->toPlainText());
    Notify(QStringLiteral("Tab copied to clipboard"), false);
}

void TfrmTab::btnExitClick()
{
    accept();
}

// Scrolls the drawing from the keyboard and closes on Esc. In ASCII mode the scrolling keys fall
// through to the base class.
void TfrmTab::keyPressEvent(QKeyEvent* Event)
{
    QScrollBar* Bar = ScrollBox1->verticalScrollBar();
    const bool Drawn = FTabMode == TabModeGraphic;
    switch (Event->key()) {
    case Qt::Key_Escape:
        accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!Drawn)
            break;
        {
            const int Step = Event->key() == Qt::Key_PageUp || Event->key() == Qt::Key_PageDown ? 50 : 10;
            const bool Up = Event->key() == Qt::Key_PageUp || Event->key() == Qt::Key_Up;
            // Page keys move 50 pixels and arrows 10, so Up at 30 goes to 20. The scroll bar keeps
            // the value within its range, so no check is needed at the ends.
            Bar->setValue(Bar->value() + (Up ? -Step : Step));
        }
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(Event);
}

// If the rows make the vertical scroll bar appear, the viewport narrows and is resized again,
// which refits the drawing. The event is still passed on, so the scroll area does its own resize
// work.
bool TfrmTab::eventFilter(QObject* Watched, QEvent* Event)
{
    // The drawing is as wide as the visible part of the scroll box and as tall as its rows.
    if (Watched == ScrollBox1->viewport() && Event->type() == QEvent::Resize)
        PaintBox1->FitWidth(ScrollBox1->viewport()->width());
    return QDialog::eventFilter(Watched, Event);
}
