/*
 * Runs three small modal dialogs: find, replace and go to line. In each, Run calls Prepare, waits
 * in exec and, once accepted, reads the answer from the controls; cancelling gives nullopt. The
 * widgets live as long as their dialog, so the check boxes and the replacement text are still
 * there at the next showing of the same object. The helpers at the top give the windows a common
 * frame, position and set of search options.
 */
#include "dialogs/frmFind.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "dialogs/UpDown.h"

namespace {

void ToolWindow(QDialog* D, const QString& Title)
{
    D->setWindowTitle(Title);
    D->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
}

// adjustSize comes first because the position is worked out from the final size: a 300 by 140
// dialog on a 1920 by 1080 screen goes to 960 - 150 = 810 and 540 - 70 = 470. Without a primary
// screen it is sized but not moved.
void Centre(QDialog* D)
{
    D->adjustSize();
    if (const QScreen* Screen = QGuiApplication::primaryScreen())
        D->move(Screen->geometry().width() / 2 - D->width() / 2,
            Screen->geometry().height() / 2 - D->height() / 2);
}

// The check boxes are handed back through the reference parameters into the caller's members; the
// group box owns them as their Qt parent, so they need no delete.
QGroupBox* OptionsGroup(QWidget* Parent, QCheckBox*& WholeWord, QCheckBox*& MatchCase)
{
    auto* G = new QGroupBox(QStringLiteral("Search Options"), Parent);
    auto* L = new QHBoxLayout(G);
    WholeWord = new QCheckBox(QStringLiteral("Whole Word"), G);
    MatchCase = new QCheckBox(QStringLiteral("Match Case"), G);
    L->addWidget(WholeWord);
    L->addWidget(MatchCase);
    return G;
}

// A selection of 1 to 29 characters becomes the search text; an empty one or one of 30 or more
// leaves the previous text. Either way the text ends up selected, so typing replaces it.
void TakeSelection(QLineEdit* Edit, const QString& Selected)
{
    if (Selected.size() >= 1 && Selected.size() <= 29)
        Edit->setText(Selected);
    Edit->setFocus();
    Edit->selectAll();
}

} // namespace

Tfrmfind::Tfrmfind(QWidget* Parent) : QDialog(Parent)
{
    ToolWindow(this, QStringLiteral("Find Text"));
    auto* Grid = new QGridLayout(this);
    Grid->addWidget(new QLabel(QStringLiteral("Find:"), this), 0, 0);
    Edit1 = new QLineEdit(this);
    Edit1->setMinimumWidth(220);
    Grid->addWidget(Edit1, 0, 1, 1, 2);
    Grid->addWidget(OptionsGroup(this, chkWholeWord, chkMatchCase), 1, 0, 1, 3);
    BitBtn3 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn3->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setAutoDefault(false);
    Grid->addWidget(BitBtn3, 2, 1);
    Grid->addWidget(BitBtn2, 2, 2);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmfind::Prepare(const QString& Selected)
{
    Centre(this);
    TakeSelection(Edit1, Selected);
}

std::optional<TFindRequest> Tfrmfind::Run(const QString& Selected)
{
    Prepare(Selected);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Request();
}

TFindRequest Tfrmfind::Request() const
{
    // The inner braces are filled by position, whole word before match case, so they depend on the
    // member order of the options type.
    return {Edit1->text(), {chkWholeWord->isChecked(), chkMatchCase->isChecked()}};
}

TfrmReplace::TfrmReplace(QWidget* Parent) : QDialog(Parent)
{
    ToolWindow(this, QStringLiteral("Replace Text"));
    auto* Grid = new QGridLayout(this);
    Grid->addWidget(new QLabel(QStringLiteral("Find:"), this), 0, 0);
    Edit1 = new QLineEdit(this);
    Edit1->setMinimumWidth(220);
    Grid->addWidget(Edit1, 0, 1, 1, 3);
    Grid->addWidget(new QLabel(QStringLiteral("Replace"), this), 1, 0);
    Edit2 = new QLineEdit(this);
    Grid->addWidget(Edit2, 1, 1, 1, 3);
    Grid->addWidget(OptionsGroup(this, chkWholeWord, chkMatchCase), 2, 0, 1, 4);
    BitBtnReplaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setDefault(true);
    for (QPushButton* B : {BitBtnReplaceAll, BitBtn2})
        B->setAutoDefault(false);
    Grid->addWidget(BitBtnReplaceAll, 3, 1);
    Grid->addWidget(BitBtn2, 3, 2);
    Grid->addWidget(BitBtn1, 3, 3);
    // Both this button and Replace All accept, so the result of exec cannot tell them apart; FAll
    // carries the difference to Request.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        FAll = false;
        accept();
    });
    connect(BitBtnReplaceAll, &QPushButton::clicked, this, [this] {
        FAll = true;
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmReplace::Prepare(const QString& Selected)
{
    FAll = false;
    Centre(this);
    TakeSelection(Edit1, Selected);
}

std::optional<TReplaceRequest> TfrmReplace::Run(const QString& Selected)
{
    Prepare(Selected);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Request();
}

TReplaceRequest TfrmReplace::Request() const
{
    return {Edit1->text(), Edit2->text(), {chkWholeWord->isChecked(), chkMatchCase->isChecked()}, FAll};
}

TfrmEnterNumber::TfrmEnterNumber(QWidget* Parent) : QDialog(Parent)
{
    ToolWindow(this, QStringLiteral("Go to line..."));
    auto* Column = new QVBoxLayout(this);
    auto* Row = new QHBoxLayout();
    Edit1 = new QLineEdit(QStringLiteral("1"), this);
    QFont Big = Edit1->font();
    Big.setPointSize(Big.pointSize() + 8);
    Edit1->setFont(Big);
    // The upper limit is a fixed 1073741824, not the line count, so a number past the last line
    // can be typed.
    Edit1->setValidator(new QIntValidator(1, 1 << 30, Edit1));
    // The range of 1 to 1 lasts until Prepare learns the line count.
    UpDown1 = new TUpDown(Edit1, 1, 1, this);
    Row->addWidget(Edit1);
    Row->addWidget(UpDown1);
    Column->addLayout(Row);
    auto* Buttons = new QHBoxLayout();
    BitBtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtnCancel->setAutoDefault(false);
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setDefault(true);
    Buttons->addWidget(BitBtnCancel);
    Buttons->addWidget(BitBtnOK);
    Column->addLayout(Buttons);
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEnterNumber::Prepare(int Count)
{
    // A count of 0 or less is raised to 1, which keeps the range from ending below its start.
    FCount = std::max(Count, 1);
    UpDown1->SetRange(1, FCount);
    Centre(this);
    Edit1->setFocus();
    Edit1->selectAll();
}

int TfrmEnterNumber::Position() const
{
    bool Ok = false;
    // The validator lets an empty edit or a 0 stand as unfinished input, so both are settled here:
    // empty text fails to parse and gives 1, and 0 is raised to 1.
    const int N = Edit1->text().trimmed().toInt(&Ok);
    // A typed number past the last line is answered as it is; the caller ignores it.
    return Ok ? std::max(N, 1) : 1;
}

std::optional<int> TfrmEnterNumber::Run(int Count)
{
    Prepare(Count);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Position();
}
