#pragma once
// Dialogs that size themselves open in the middle of the screen, not over their owner.

class QWidget;

// left := screen width div 2 - width div 2, top := screen height div 2 - height div 2, on the
// screen the widget is on (the primary screen before it is shown).
void CenterOnScreen(QWidget* Widget);
