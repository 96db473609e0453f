/*
 * Lists prepared summary rows and answers which page was picked, together with the state of the
 * check box. Prepare resets FChosen, fills the list and marks the current page's row. Double
 * click, OK, Enter and Esc all end in ListBox1DblClick, which stores the page of the current row
 * and accepts; Answer then combines FChosen with the check box.
 */
#include "dialogs/frmMixerSummary.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "song/Mixer.h"

TfrmMixerSummary::TfrmMixerSummary(QWidget* Parent) : QDialog(Parent)
{
    setWindowTitle(QStringLiteral("Song Information"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette Pal = palette();
    Pal.setColor(QPalette::Window, QColor(254, 235, 235));
    setPalette(Pal);
    resize(746, 311);
    QFont Mono(QStringLiteral("Courier New"));
    // The header and the rows line up by character position, so a system without this font must
    // substitute another fixed-width one.
    Mono.setStyleHint(QFont::Monospace);
    Mono.setPointSize(8);
    auto* Column = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setFont(Mono);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setContentsMargins(3, 0, 0, 0); // lines the header up with the rows
    ListBox1 = new QListWidget(this);
    ListBox1->setFont(Mono);
    Column->addWidget(Label1);
    Column->addWidget(ListBox1, 1);
    auto* Bottom = new QHBoxLayout();
    CheckBoxShowMixerAfterFileOpen = new QCheckBox(QStringLiteral("Show this after loading a file"), this);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setDefault(true);
    Bottom->addWidget(CheckBoxShowMixerAfterFileOpen);
    Bottom->addStretch(1);
    Bottom->addWidget(BitBtn1);
    Column->addLayout(Bottom);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TfrmMixerSummary::ListBox1DblClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmMixerSummary::ListBox1DblClick);
}

void TfrmMixerSummary::Prepare(const TMixerSummaryRequest& Request)
{
    // Clears the choice of an earlier run. It stays 0 when the window is closed without going
    // through ListBox1DblClick.
    FChosen = 0;
    ListBox1->clear();
    Label1->setText(QString::fromStdString(MixerSummaryHeader()));
    for (const std::string& Row : Request.Rows)
        ListBox1->addItem(QString::fromStdString(Row));
    ListBox1->setCurrentRow(-1);
    for (int I = 0; I < ListBox1->count(); ++I) {
        // The page number is read back from the row's text, so a row's position need not match its
        // page. The first matching row wins; without a match this loop selects nothing.
        if (MixerSummaryRowPage(ListBox1->item(I)->text().toStdString()) == Request.CurrentTab) {
            ListBox1->setCurrentRow(I);
            break;
        }
    }
    CheckBoxShowMixerAfterFileOpen->setChecked(Request.ShowMixerAfterFileOpen);
    if (const QScreen* Screen = QGuiApplication::primaryScreen())
        move(Screen->geometry().width() / 2 - width() / 2, Screen->geometry().height() / 2 - height() / 2);
}

TMixerSummaryAnswer TfrmMixerSummary::Answer() const
{
    return {FChosen, CheckBoxShowMixerAfterFileOpen->isChecked()};
}

TMixerSummaryAnswer TfrmMixerSummary::Run(const TMixerSummaryRequest& Request)
{
    Prepare(Request);
    exec();
    // The dialog's result code is not consulted: the check box counts however the window was
    // closed.
    return Answer();
}

void TfrmMixerSummary::ListBox1DblClick()
{
    // Takes the current row instead of a signal argument, which lets the button and the keys share
    // this slot. A double click has already made its row current.
    if (const QListWidgetItem* Item = ListBox1->currentItem())
        FChosen = MixerSummaryRowPage(Item->text().toStdString());
    accept();
}

void TfrmMixerSummary::keyPressEvent(QKeyEvent* Event)
{
    // Enter and Esc both press OK.
    if (Event->key() == Qt::Key_Escape || Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        // Handled before QDialog sees the key, because its own Esc handling would reject without
        // storing the row.
        ListBox1DblClick();
        return;
    }
    QDialog::keyPressEvent(Event);
}
