/*
 * Filters the events of registered controls and stops their tool tips while switched off. The flag
 * is read at each event, so a switch takes effect without touching the controls.
 */
#include "views/HintSwitch.h"

#include <QEvent>
#include <QWidget>

THintSwitch::THintSwitch(QObject* Parent) : QObject(Parent) { }

void THintSwitch::Add(QWidget* Control)
{
    // Null is tested first because a deleted control's QPointer also compares equal to null.
    if (Control == nullptr || Covers(Control))
        return;
    FControls.emplace_back(Control);
    Control->installEventFilter(this);
}

int THintSwitch::AddNamedOne(QWidget* Root, std::string_view Name)
{
    const QString Wanted = QString::fromUtf8(Name.data(), static_cast<qsizetype>(Name.size()));
    // findChild searches descendants only, so Root is checked separately.
    QWidget* Control = Root->objectName() == Wanted ? Root : Root->findChild<QWidget*>(Wanted);
    if (Control == nullptr)
        return 0;
    Add(Control);
    return 1;
}

bool THintSwitch::Covers(const QWidget* Control) const
{
    for (const QPointer<QWidget>& C : FControls)
        if (C == Control)
            return true;
    return false;
}

bool THintSwitch::eventFilter(QObject* Watched, QEvent* Event)
{
    if (!FEnabled && Event->type() == QEvent::ToolTip)
        return true;
    return QObject::eventFilter(Watched, Event);
}
