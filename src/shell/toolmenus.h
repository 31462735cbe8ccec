#pragma once
// The items of 工具, 资料, 维护 and 帮助 that open the module package's tool and maintenance
// windows, and the about box. Each handler calls one package window; it returns when the
// window has closed, and then refills what the window may have changed.
namespace shell {

void onMenuSolarTerms();
void onMenuLunarCalendar();
void onMenuTextConversion();
void onMenuOperatingRules();
void onMenuJoaScore();
void onMenuCervicalSpondylosis();
void onMenuHepatitisBPanel();
void onMenuDiseaseMapping();
void onMenuDiseaseNames();
void onMenuCommonDrugs();
void onMenuDrugMaintenance();
void onMenuBatchHerbs();
void onMenuUsageMethods();
void onMenuUserManagement();
void onMenuDeveloperInfo();

// Connects the items above to their handlers.
void bindToolMenus();

} // namespace shell
