#pragma once
// Drug lookup on the drug panel: the drug kind, the search by initials with its suggestion
// list, the entry of a picked drug, the price refresh and the drug maintenance button.
namespace prescriptions {

// 组合框1 chosen by the user: a Western prescription refuses the herbal kind.
void onDrugCategorySelected();
// 编辑框1 changed: the suggestion list 列表框1 shows the drugs whose initials contain it.
void onDrugNameChanged();
// A drug picked in 列表框1: a new grid row with price, quantity, unit and amount; herbal
// drugs are tested against their stock in the outpatient system.
void onDrugSuggestionSelected();
// The keyboard path through the suggestion list: Down in 编辑框1 moves into 列表框1, Up and
// Down there choose, Enter picks as a click does, Escape closes the list and returns to
// the search box.
void connectSuggestionKeys();
// "刷新药品价格": every row priced anew from the drug table of the kind selected now.
void onPopupPricingRefreshPrices();
// 按钮1: the package's drug maintenance window.
void onDrugMaintenanceClicked();

} // namespace prescriptions
