#pragma once
// The prescription's total (the sum of the grid's amounts times the dose count) and its
// row count, shown in 标签17 and 标签260.
#include <QString>

#include "platform/money.h"

namespace platform {
class GridControl;
}

namespace prescriptions {

// The sum of column 合计 over the data rows, each taken as a number.
double drugAmountSum(const platform::GridControl &grid);
// Rows and totals round the same way.
using platform::roundToCents;
// A total as the labels show it: rounded to 2 decimals, in the shortest form (12.5).
QString totalText(double value);

// Selects the item of 组合框4 that shows a stored prescription's dose count (item i shows
// i + 1 doses); a stored 0 or nothing selects none.
void showStoredDoseCount(int doseCount);
// Selects dose "1" when 组合框4 has no selection, then shows doses x sum in 标签17.
void updatePrescriptionTotal();
// Shows sum x doses in 标签17 (no selection or dose 0 counts as 1 and leaves the combo as
// it is) and the number of data rows in 标签260.
void updatePrescriptionTotalAndCount();
// 标签260 := the number of data rows.
void showDrugRowCount();

} // namespace prescriptions
