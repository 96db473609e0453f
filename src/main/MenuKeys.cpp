/*
 * Puts the keyed actions of a menu on the window too, for as long as the menu is both enabled and
 * on the page. Keep gathers the actions, Enable and SetOnPage each change one flag, and Update
 * acts only when the two flags combined give a new result.
 */
#include "main/MenuKeys.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

void CollectKeyed(const QMenu* Menu, std::vector<QAction*>& Entries)
{
    for (QAction* A : Menu->actions()) {
        if (QMenu* Sub = A->menu())
            CollectKeyed(Sub, Entries);
        else if (!A->shortcut().isEmpty())
            Entries.push_back(A);
    }
}

} // namespace

void TMenuKeys::Keep(QMenu* Menu)
{
    TKept* Kept = Find(Menu);
    if (Kept == nullptr) {
        FMenus.push_back({Menu, {}});
        Kept = &FMenus.back();
    }
    std::vector<QAction*> Entries;
    CollectKeyed(Menu, Entries);
    for (QAction* A : Entries) {
        A->setShortcutContext(Qt::WindowShortcut);
        // Update returns early for a menu that is already live, so new actions must join the
        // window here; a new record starts with Live false and leaves that to Update.
        if (Kept->Live)
            FWindow->addAction(A);
        Kept->Entries.push_back(A);
    }
    Update(*Kept);
}

void TMenuKeys::Enable(QMenu* Menu, bool On)
{
    // Applies even to a menu that Keep was never given.
    Menu->menuAction()->setEnabled(On);
    if (TKept* Kept = Find(Menu)) {
        Kept->Enabled = On;
        Update(*Kept);
    }
}

void TMenuKeys::SetOnPage(QMenu* Menu, bool OnPage)
{
    if (TKept* Kept = Find(Menu)) {
        Kept->OnPage = OnPage;
        Update(*Kept);
    }
}

TMenuKeys::TKept* TMenuKeys::Find(const QMenu* Menu)
{
    for (TKept& K : FMenus)
        if (K.Menu == Menu)
            return &K;
    return nullptr;
}

void TMenuKeys::Update(TKept& Kept)
{
    const bool Live = Kept.Enabled && Kept.OnPage;
    if (Live == Kept.Live)
        return;
    Kept.Live = Live;
    for (QAction* A : Kept.Entries) {
        if (Live)
            FWindow->addAction(A);
        else
            FWindow->removeAction(A);
    }
}
