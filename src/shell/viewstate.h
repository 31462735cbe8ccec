#pragma once
// The view state: which side is shown (the left-tab switch), leaving the document views, and
// the close-all popup of the main tab.

namespace shell {

// Left tab page changed (also run at start-up): start page, selections, prescription bar,
// start picture and the menus of the side shown.
void onLeftTabChanged();
// Leaves the document view: to the open prescription, else to the start page.
void onOutpatientExitClicked();
void onTemplateExitClicked();
void onRecordExitClicked();
// Leaves a sample case: back to the in-patient side.
void onSampleExitClicked();
// A notification of the main tab: pops up the menu 关闭 when its integer is not 0.
void onMainTabEvent(int value);
// 关闭 > 全部关闭: both document pages off, the start page shown.
void onPopupCloseAll();

} // namespace shell
