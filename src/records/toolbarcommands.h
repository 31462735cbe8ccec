#pragma once
// The toolbar 工具条1: the action of each button index, and the commands only the toolbar has
// (bold toggle, default font, find, script positions, the text menu).
namespace records {

// Runs the action of button `index`; separators and unknown indexes do nothing.
void onToolbarClicked(int index);

// Odd clicks (counted over both documents in boldClickCount) turn bold on, even clicks off;
// the selection ends in 宋体 size 11 either way.
void toggleBold();
void applyDefaultFont();
void findInDocument();
void setSuperscript();
void setSubscript();
void setNormalScript();
void showTextMenu();

} // namespace records
