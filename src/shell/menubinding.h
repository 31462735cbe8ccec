#pragma once
// Connecting the handlers of menu items, found by caption as MainWindow::menuItem finds them.
#include <initializer_list>

class QMenu;

struct MenuBinding {
    QMenu *menu;
    const char *caption; // UTF-8; submenus by "/"
    void (*handler)();
};

// Connects each handler to its item; an item the menu lacks is passed over.
void bindMenuItems(std::initializer_list<MenuBinding> bindings);
