/*
 * Centres a widget, window frame included, on its screen's full area; without a screen it stays
 * put.
 */
#include "dialogs/CenterOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CenterOnScreen(QWidget* Widget)
{
    QScreen* Screen = Widget->screen() ? Widget->screen() : QGuiApplication::primaryScreen();
    if (!Screen)
        return;
    const QRect Area = Screen->geometry();
    const QSize Size = Widget->frameGeometry().size();
    // Area's left and top matter on screens that do not start at 0.
    Widget->move(Area.left() + Area.width() / 2 - Size.width() / 2,
        Area.top() + Area.height() / 2 - Size.height() / 2);
}
