/*
 * Builds a row of sunken text labels that callers read and write by zero-based index, and a label
 * that turns mouse releases into click signals. An index outside the row reads as an empty string
 * and writes nothing.
 */
#include "main/StatusPanels.h"

#include <QHBoxLayout>
#include <QMouseEvent>

TStatusPanels::TStatusPanels(std::initializer_list<int> Widths, QWidget* Parent) : QFrame(Parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int w : Widths) {
        auto* panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The panels keep their widths while there is room and share the shortage when the
        // window is narrow, so the status bar never widens the window.
        panel->setMinimumWidth(w / 3);
        panel->setMaximumWidth(w);
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        panel->setTextFormat(Qt::PlainText);
        // The width is also the stretch factor, so panels of 100 and 25 share the room about 4 to
        // 1 until they reach their maximum widths.
        row->addWidget(panel, w);
        FPanels.push_back(panel);
    }
    row->addStretch(1);
}

QString TStatusPanels::PanelText(int I) const
{
    return I >= 0 && I < PanelCount() ? FPanels[I]->text() : QString();
}

void TStatusPanels::SetPanelText(int I, const QString& Text)
{
    if (I >= 0 && I < PanelCount())
        FPanels[I]->setText(Text);
}

void TStatusPanels::ClearPanels()
{
    for (QLabel* p : FPanels)
        p->clear();
}

TClickLabel::TClickLabel(const QString& Text, QWidget* Parent) : QLabel(Text, Parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* E)
{
    QLabel::mouseReleaseEvent(E);
    // A press that is dragged off the label and released outside it does not count as a click.
    if (!rect().contains(E->position().toPoint()))
        return;
    if (E->button() == Qt::LeftButton)
        emit clicked();
    else if (E->button() == Qt::RightButton)
        emit rightClicked();
}
