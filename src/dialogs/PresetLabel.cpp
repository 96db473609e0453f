/*
 * Turns mouse events on a label into signals that carry its tag, and builds the top of the dialogs
 * that hold such labels. One dialog can thus serve many labels with a single slot that tells them
 * apart by tag.
 */
#include "dialogs/PresetLabel.h"

#include <QDialog>
#include <QMouseEvent>
#include <QVBoxLayout>

TPresetLabel::TPresetLabel(const QString& Text, int Tag, QWidget* Parent) : QLabel(Text, Parent), FTag(Tag)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void TPresetLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        emit clicked(FTag);
    QLabel::mouseReleaseEvent(Event);
}

// Qt sends a release before and after the double-click event, so a double click gives clicked,
// doubleClicked and, if the label is still there, clicked again. Slots on clicked must bear being
// repeated.
void TPresetLabel::mouseDoubleClickEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        emit doubleClicked(FTag);
    QLabel::mouseDoubleClickEvent(Event);
}

QVBoxLayout* PresetDialogColumn(QDialog* Dialog, const QColor& Face, const QString& Caption)
{
    Dialog->setAutoFillBackground(true);
    QPalette Pal = Dialog->palette();
    Pal.setColor(QPalette::Window, Face);
    Dialog->setPalette(Pal);

    auto* Column = new QVBoxLayout(Dialog);
    auto* Title = new QLabel(Caption, Dialog);
    Title->setTextFormat(Qt::PlainText);
    QFont Big = Title->font();
    Big.setPointSize(Big.pointSize() + 8);
    Big.setBold(true);
    Title->setFont(Big);
    Title->setAlignment(Qt::AlignHCenter);
    Column->addWidget(Title);
    auto* Hint = new QLabel(QStringLiteral("Double-click to select and exit"), Dialog);
    Hint->setTextFormat(Qt::PlainText);
    Hint->setAlignment(Qt::AlignHCenter);
    Column->addWidget(Hint);
    return Column;
}
