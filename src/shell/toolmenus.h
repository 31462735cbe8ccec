#pragma once
// The items of 维护 and 帮助 that open the module package's maintenance windows and the
// about box. Each handler calls one package window; it returns when the window has closed.
namespace shell {

void onMenuDiseaseNames();
void onMenuDrugMaintenance();
void onMenuBatchHerbs();
void onMenuDeveloperInfo();

// Connects the items above to their handlers.
void bindToolMenus();

} // namespace shell
