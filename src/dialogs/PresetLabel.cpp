/*
 * Turns the mouse events of a label into clicked and doubleClicked signals that carry its tag, and
 * builds the top of a preset dialog. The press, release and double-click handlers share
 * FDoubleClicked, which keeps the release that ends a double click from counting as another click.
 */
#include "dialogs/PresetLabel.h"

#include <QDialog>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <utility>

TPresetLabel::TPresetLabel(const QString& Text, int Tag, QWidget* Parent) : QLabel(Text, Parent), FTag(Tag)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void TPresetLabel::mousePressEvent(QMouseEvent* Event)
{
    FDoubleClicked = false;
    QLabel::mousePressEvent(Event);
}

void TPresetLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    // A double click is press, release, double click, release: its first release was the
    // click, the second one is part of the double click.
    const bool AfterDouble = std::exchange(FDoubleClicked, false);
    if (Event->button() == Qt::LeftButton && !AfterDouble)
        emit clicked(FTag);
    QLabel::mouseReleaseEvent(Event);
}

void TPresetLabel::mouseDoubleClickEvent(QMouseEvent* Event)
{
    const bool Left = Event->button() == Qt::LeftButton;
    if (Left)
        emit doubleClicked(FTag);
    QLabel::mouseDoubleClickEvent(Event); // which presses again
    // Set only after the base call: Qt's default double-click handler calls mousePressEvent, which
    // clears the flag. Set earlier it would be lost, and the second release would emit clicked
    // after doubleClicked.
    FDoubleClicked = Left;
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
