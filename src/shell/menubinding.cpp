/*
 * Finds menu items by caption and connects their triggered signal to plain functions; an item
 * bound twice runs its handler twice.
 */
#include "shell/menubinding.h"

#include <QAction>

#include "shell/mainwindow.h"

void bindMenuItems(std::initializer_list<MenuBinding> bindings)
{
    MainWindow &w = mainWindow();
    for (const MenuBinding &b : bindings)
        if (QAction *action = w.menuItem(b.menu, QString::fromUtf8(b.caption)))
            QObject::connect(action, &QAction::triggered, &w, b.handler);
}
