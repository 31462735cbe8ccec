#pragma once
// The design places of the main window's large units, for the design window of 1400 x 800.
// Start-up and the layout move and size them for the screen; the design keeps their places
// consistent with the layout's rules, so the first layout already lands close to the last.
namespace shell::design {

constexpr int kWindowWidth = 1400;
constexpr int kWindowHeight = 800;
// Below the toolbar, which lies along the form's top edge.
constexpr int kTabsTop = 35;
constexpr int kLeftTabLeft = 4;
// Start-up takes 22 pixels off the left tab's width.
constexpr int kLeftTabWidth = 342;
constexpr int kLeftTabHeight = kWindowHeight - 115 - kTabsTop - 200;
constexpr int kMainTabLeft = kLeftTabLeft + kLeftTabWidth - 22 + 5;
constexpr int kMainTabWidth = kWindowWidth - kMainTabLeft - 23;
constexpr int kMainTabHeight = kWindowHeight - 115;

} // namespace shell::design
