/*
 * Styles a label as a link and turns a left release inside it into Clicked; releasing outside, as
 * when a press is dragged away, or while disabled sends nothing.
 */
#include "dialogs/LinkLabel.h"

#include <QMouseEvent>

TLinkLabel::TLinkLabel(const QString& Text, QWidget* Owner) : QLabel(Text, Owner)
{
    setCursor(Qt::PointingHandCursor);
    QFont F = font();
    F.setUnderline(true);
    setFont(F);
    QPalette P = palette();
    P.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    setPalette(P);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    QLabel::mouseReleaseEvent(Event);
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()) && isEnabled())
        emit Clicked();
}
