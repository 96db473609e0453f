#include "dialogs/PlainMessageBox.h"

QMessageBox::StandardButton ShowPlainMessage(QWidget* Owner, QMessageBox::Icon Icon, const QString& Title,
    const QString& Text, QMessageBox::StandardButtons Buttons, QMessageBox::StandardButton Default)
{
    // Messages break their lines with carriage returns too; plain text breaks only at line feeds.
    QString Shown = Text;
    Shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Shown.replace(u'\r', u'\n');
    QMessageBox Box(Icon, Title, Shown, Buttons, Owner);
    Box.setTextFormat(Qt::PlainText);
    if (Default != QMessageBox::NoButton)
        Box.setDefaultButton(Default);
    return static_cast<QMessageBox::StandardButton>(Box.exec());
}
