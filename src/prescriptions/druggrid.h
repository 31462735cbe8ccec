#pragma once
// The drug grid 高级表格1 of the prescription pane: its columns, its set-up, and the
// handlers of the grid and of the buttons that act on its rows.
namespace platform {
class GridControl;
}

namespace prescriptions {

// The grid's columns; row 0 holds their headers.
namespace column {
constexpr int check = 0;         // "N": the row's check mark
constexpr int name = 1;          // "药品名称"
constexpr int purchasePrice = 2; // "进价": hidden, never written
constexpr int retailPrice = 3;   // "零售价"
constexpr int quantity = 4;      // "数量"
constexpr int unit = 5;          // "单位"
constexpr int amount = 6;        // "合计"
constexpr int specification = 7; // "规格" (hidden)
constexpr int usage = 8;         // "用法" (hidden)
constexpr int dosageForm = 9;    // "剂型2" (hidden)
constexpr int count = 10;
} // namespace column

// Row backgrounds, as 0xBBGGRR.
constexpr int whiteRow = 0xFFFFFF;
constexpr int redRow = 0x0000FF;

// Headers, column kinds and widths of a new grid.
void layOutDrugGrid(platform::GridControl &grid);
// Deletes every data row; the header row stays.
void emptyDrugGrid(platform::GridControl &grid);
// Colours columns 0 to 9 of the row red (low stock) or white.
void colourDrugRow(platform::GridControl &grid, int row, bool low);

// Start-up: lays out 高级表格1, keeps its column ratios for the window layout and
// connects the drug panel's events to their handlers.
void setupDrugGrid();

void onDrugGridCellEdited();
// Only the check mark (column 0) and the quantity (column 4) can be edited.
bool onDrugGridEditStarting(int column);
void onDrugGridEvent(int row, int column);
void onDrugGridRightClicked();
void onPopupPricingDeleteRow();
void onDoseCountSelected();
void onMainTabChanged();
void onClearCheckedDrugsClicked();
void onClearAllDrugsClicked();
void onCheckAllDrugsClicked();
void onInvertDrugChecksClicked();
void onHidePricesClicked();
void onTotalLabelDoubleClicked();

} // namespace prescriptions
