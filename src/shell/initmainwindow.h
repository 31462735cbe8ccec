#pragma once

namespace shell {

// The main window's state at start-up: menus, pages, panels, the document components'
// sub-objects, the dose combo and the start page's objects. Runs once.
void initMainWindow();

} // namespace shell
