#pragma once
// Every message box of the program: its text is shown as it stands. Song names, file names,
// lines of the user's files and the parser's messages can hold anything, and a box that took
// them as rich text would show markup and open the links in it.

#include <QMessageBox>

// Shows the box modally and answers the button pressed.
QMessageBox::StandardButton ShowPlainMessage(QWidget* Owner, QMessageBox::Icon Icon, const QString& Title,
    const QString& Text, QMessageBox::StandardButtons Buttons = QMessageBox::Ok,
    QMessageBox::StandardButton Default = QMessageBox::NoButton);
