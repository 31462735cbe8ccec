#pragma once
// The start page's six objects: what a click on each opens, and the picture each shows while
// the pointer is over it.

namespace shell {

// Opens the working part of the object clicked; another handle does nothing. Also run at
// start-up with the outpatient-system object when the settings open that system first.
void onStartPageObjectClicked(int handle);
// The pointer came onto the object: its first hover picture.
void onStartPageObjectHover(int handle);
// The pointer left the object: its second hover picture.
void onStartPageObjectHoverEnd(int handle);

// Connects the start page's clicks and pointer notifications.
void bindStartPage();

} // namespace shell
