#include "dialogs/frmInputSingleLine.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

bool IsSingleLineChar(QChar C)
{
    // The letters are ASCII, so an accented letter is refused. Character 8 is Backspace, let
    // through so that deleting works under the filter.
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u' ' ||
        C == u'-' || C == QChar(8);
}

QString FilterSingleLine(const QString& Text)
{
    QString Out;
    // Backspace is a key, not text, so it is dropped here: "a_b-1" becomes "ab-1".
    for (QChar C : Text)
        if (IsSingleLineChar(C) && C != QChar(8))
            Out += C;
    return Out;
}

namespace {

bool IsEditingKey(const QKeyEvent& Key)
{
    if (Key.key() == Qt::Key_Delete)
        return true;
    const bool Shortcut = Key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    return Shortcut && !Key.matches(QKeySequence::Paste);
}

} // namespace

TfrmInputSingleLine::TfrmInputSingleLine(QWidget* Parent) : QDialog(Parent)
{
    // No close box; a window-manager close still answers empty.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* Row = new QHBoxLayout(this);
    Row->setSpacing(20);
    edtSingleLine = new QLineEdit(this);
    edtSingleLine->installEventFilter(this);
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setDefault(true);
    BitBtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtnCancel->setAutoDefault(false);
    Row->addWidget(edtSingleLine);
    Row->addWidget(BitBtnOK);
    Row->addWidget(BitBtnCancel);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] {
        if (FilterInput)
            edtSingleLine->setText(FilterSingleLine(edtSingleLine->text()));
        accept();
    });
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmInputSingleLine::Prepare(const QString& Caption, const QString& Text, bool Filter, int Limit)
{
    setWindowTitle(Caption);
    FilterInput = Filter;
    LengthLimit = Limit;
    edtSingleLine->setText(Text);
    const QFontMetrics Metrics(edtSingleLine->font());
    // Room for one letter more than the limit, as the key check lets one more in: a limit of 10 at
    // 8 pixels a letter gives 11 * 8 + 12 = 100 pixels. A negative limit counts no letters and
    // ends at the 40-pixel minimum.
    const int Letters = Limit < 0 ? 0 : Limit + 1;
    edtSingleLine->setFixedWidth(std::max(Metrics.horizontalAdvance(QString(Letters, u'X')) + 12, 40));
    adjustSize();
    if (const QScreen* Screen = QGuiApplication::primaryScreen())
        move(Screen->geometry().width() / 2 - width() / 2, Screen->geometry().height() / 2 - height() / 2);
    edtSingleLine->setFocus();
    edtSingleLine->selectAll();
}

QString TfrmInputSingleLine::Answer() const
{
    return result() == QDialog::Accepted ? edtSingleLine->text() : QString();
}

QString TfrmInputSingleLine::Run(const QString& Caption, const QString& Text, bool Filter, int Limit)
{
    Prepare(Caption, Text, Filter, Limit);
    exec();
    const QString A = Answer();
    if (result() != QDialog::Accepted)
        edtSingleLine->clear();
    return A;
}

bool TfrmInputSingleLine::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == edtSingleLine && Event->type() == QEvent::KeyPress) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        const QString Typed = Key->text();
        const bool Editing = Key->key() == Qt::Key_Backspace;
        // Keys that type nothing (arrows, Enter, Esc, Tab) keep their work, and so do the editing
        // keys that come with a control character as their text: Delete (0x7F) and the edit's
        // shortcuts. Only a paste could bring in what the filter keeps out; it stays filtered.
        if (Typed.isEmpty() || Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter ||
            Key->key() == Qt::Key_Escape || Key->key() == Qt::Key_Tab || IsEditingKey(*Key))
            return QDialog::eventFilter(Watched, Event);
        const QChar C = Editing ? QChar(8) : Typed.at(0);
        if (FilterInput && !IsSingleLineChar(C))
            return true;
        // The length is checked before the key, so one character more than the limit still goes in.
        if (LengthLimit > 0 && edtSingleLine->text().trimmed().size() > LengthLimit && !Editing && C != u' ')
            return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
