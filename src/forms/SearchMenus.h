#pragma once

#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace kobri::forms {

/// The two context menus of a search dialog, with their given object names and shortcuts: the list's menu
/// (PopupMenu1: Pesquisar1 F3, N1, OK1 Enter, Cancela1 Esc) and the search panel's (PopupMenu2: one item, Enter).
struct SearchMenus {
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* N1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* panelSearch;
};

/// Builds both menus owned by the dialog; the dialog binds the items and routes the menus' keys.
SearchMenus createSearchMenus(QWidget* dialog, const QString& searchCaption, const QString& panelItemName,
                              const QString& panelItemCaption);

} // namespace kobri::forms
