#pragma once
// The File menu's recent songs. The paths are kept as data (the settings' list); a menu entry
// only shows its path, with every "&" doubled so that the menu draws it instead of taking it
// for an accelerator, and is never read back.

#include <array>

#include <QString>

class QAction;

QString RecentMenuCaption(const QString& Path);

// Each entry shows its path, or hides while its path is empty.
void ShowRecentFiles(QAction* const (&Items)[6], const std::array<QString, 6>& Recent);
