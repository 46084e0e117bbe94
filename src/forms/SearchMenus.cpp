/*
 * Builds the two context menus of a search dialog, both parented to the dialog so it owns them.
 * Their items are added in display order with fixed object names and shortcuts. The returned
 * struct only holds pointers to these objects.
 */
#include "forms/SearchMenus.h"

#include <QMenu>

namespace kobri::forms {

namespace {
// The menu owns the action it adds. The object name lets the dialog find the item by name.
QAction* menuItem(QMenu* menu, const QString& name, const QString& caption, QKeySequence key)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(key);
    return action;
}

QMenu* namedMenu(QWidget* dialog, const char* name)
{
    auto* menu = new QMenu(dialog);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}
} // namespace

SearchMenus createSearchMenus(QWidget* dialog, const QString& searchCaption, const QString& panelItemName,
                              const QString& panelItemCaption)
{
    SearchMenus m{};
    m.PopupMenu1 = namedMenu(dialog, "PopupMenu1");
    m.Pesquisar1 = menuItem(m.PopupMenu1, QStringLiteral("Pesquisar1"), searchCaption, Qt::Key_F3);
    m.N1 = m.PopupMenu1->addSeparator();
    m.N1->setObjectName(QStringLiteral("N1"));
    m.OK1 = menuItem(m.PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), Qt::Key_Return);
    m.Cancela1 = menuItem(m.PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"), Qt::Key_Escape);
    m.PopupMenu2 = namedMenu(dialog, "PopupMenu2");
    // Enter is bound here and also to OK1. Which one acts depends on how the dialog routes each
    // menu's keys.
    m.panelSearch = menuItem(m.PopupMenu2, panelItemName, panelItemCaption, Qt::Key_Return);
    return m;
}

} // namespace kobri::forms
