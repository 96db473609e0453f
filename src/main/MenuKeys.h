#pragma once
// Keeps the keys of menu entries working while the entry or its whole menu is not shown (plain
// mode hides the Play and Editor menus and most of the Edit menu). Qt drops the shortcut of an
// action that only a hidden menu carries, so each entry with a key is also carried by the
// window. A menu that is disabled (a playback locks it, a page has no use for it) takes the
// window's hold off again, so its keys do nothing, as its entries cannot be clicked; an entry
// that is disabled itself never answers its key.

#include <vector>

class QAction;
class QMenu;
class QWidget;

class TMenuKeys {
public:
    explicit TMenuKeys(QWidget* Window) : FWindow(Window) { }

    // Every entry of Menu and of its submenus that has a key; their keys work from now on.
    void Keep(QMenu* Menu);
    // Enables or disables the menu in the menu bar, and its entries' keys with it.
    void Enable(QMenu* Menu, bool On);
    // Whether the menu belongs to the page shown (the editor's Edit menu is not a drums page's).
    void SetOnPage(QMenu* Menu, bool OnPage);

private:
    struct TKept {
        QMenu* Menu;
        std::vector<QAction*> Entries;
        bool Enabled = true;
        bool OnPage = true;
        bool Live = false;
    };
    TKept* Find(const QMenu* Menu);
    void Update(TKept& Kept);
    QWidget* FWindow;
    std::vector<TKept> FMenus;
};
