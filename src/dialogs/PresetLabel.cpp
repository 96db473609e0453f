#include "dialogs/PresetLabel.h"

#include <QMouseEvent>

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

void TPresetLabel::mouseDoubleClickEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        emit doubleClicked(FTag);
    QLabel::mouseDoubleClickEvent(Event);
}
