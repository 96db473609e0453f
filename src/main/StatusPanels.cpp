#include "main/StatusPanels.h"

#include <QHBoxLayout>
#include <QMouseEvent>

TStatusPanels::TStatusPanels(std::initializer_list<int> widths, QWidget* parent) : QFrame(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int w : widths) {
        auto* panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The panels keep their widths while there is room and share the shortage when the
        // window is narrow, so the status bar never widens the window.
        panel->setMinimumWidth(w / 3);
        panel->setMaximumWidth(w);
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        panel->setTextFormat(Qt::PlainText);
        row->addWidget(panel, w);
        FPanels.push_back(panel);
    }
    row->addStretch(1);
}

QString TStatusPanels::PanelText(int i) const
{
    return i >= 0 && i < PanelCount() ? FPanels[i]->text() : QString();
}

void TStatusPanels::SetPanelText(int i, const QString& text)
{
    if (i >= 0 && i < PanelCount())
        FPanels[i]->setText(text);
}

void TStatusPanels::ClearPanels()
{
    for (QLabel* p : FPanels)
        p->clear();
}

TClickLabel::TClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}
