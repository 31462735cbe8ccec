#pragma once

namespace shell {

// The main window's "position changed" handler: runs the layout.
void onMainWindowMoved();
// The main window's "size changed" handler: keeps the window full-screen at (0, 0) and
// places every resizable unit for the window's size.
void onMainWindowResized();

} // namespace shell
