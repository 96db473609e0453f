#include "main/StatusPanels.h"

#include <algorithm>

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
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        panel->setTextFormat(Qt::PlainText);
        row->addWidget(panel, w);
        FPanels.push_back(panel);
        FWidths.push_back(w);
        FitPanel(static_cast<int>(FPanels.size()) - 1);
    }
    row->addStretch(1);
}

void TStatusPanels::FitPanel(int I)
{
    // A panel keeps its width while its text fits and there is room, and shares the shortage
    // when the window is narrow; but it never gets narrower than its text, so a number in it
    // is never cut (the window's least width follows).
    QLabel* p = FPanels[static_cast<std::size_t>(I)];
    const int w = FWidths[static_cast<std::size_t>(I)];
    const int Needed = p->text().isEmpty() ? 0 : p->sizeHint().width();
    p->setMinimumWidth(std::max(w / 3, Needed));
    p->setMaximumWidth(std::max(w, Needed));
}

QString TStatusPanels::PanelText(int I) const
{
    return I >= 0 && I < PanelCount() ? FPanels[I]->text() : QString();
}

void TStatusPanels::SetPanelText(int I, const QString& Text)
{
    if (I >= 0 && I < PanelCount() && FPanels[I]->text() != Text) {
        FPanels[I]->setText(Text);
        FitPanel(I);
    }
}

void TStatusPanels::ClearPanels()
{
    for (int I = 0; I < PanelCount(); ++I)
        SetPanelText(I, QString());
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
