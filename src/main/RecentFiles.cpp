/*
 * Pairs six menu actions with six paths by index, setting each caption even on entries it then
 * hides for an empty path.
 */
#include "main/RecentFiles.h"

#include <QAction>

QString RecentMenuCaption(const QString& Path)
{
    QString Caption = Path;
    return Caption.replace(u'&', QStringLiteral("&&"));
}

void ShowRecentFiles(QAction* const (&Items)[6], const std::array<QString, 6>& Recent)
{
    for (size_t i = 0; i < Recent.size(); ++i) {
        Items[i]->setText(RecentMenuCaption(Recent[i]));
        Items[i]->setVisible(!Recent[i].isEmpty());
    }
}
