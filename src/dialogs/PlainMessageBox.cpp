#include "dialogs/PlainMessageBox.h"

QMessageBox::StandardButton ShowPlainMessage(QWidget* Owner, QMessageBox::Icon Icon, const QString& Title,
    const QString& Text, QMessageBox::StandardButtons Buttons, QMessageBox::StandardButton Default)
{
    QMessageBox Box(Icon, Title, Text, Buttons, Owner);
    Box.setTextFormat(Qt::PlainText);
    if (Default != QMessageBox::NoButton)
        Box.setDefaultButton(Default);
    return static_cast<QMessageBox::StandardButton>(Box.exec());
}
