#pragma once
// Drug-line text: the text form of the drug grid's rows, in which prescriptions store
// their drugs and drug rows travel through the clipboard. Rows are joined by "\r\n"
// (nothing after the last), fields by "|", without quoting: name, retail price, quantity,
// unit and amount, and in the 8-field form also 规格, 用法 and 剂型2.
#include <QString>
#include <QStringList>

namespace platform {
class GridControl;
}

namespace prescriptions {

constexpr int shortDrugLineFields = 5;
constexpr int fullDrugLineFields = 8;

// The lines of a drug-line text; an empty text holds none.
QStringList drugLines(const QString &text);
QStringList drugLineFields(const QString &line);

// One grid row as a line of 5 or 8 fields, each cell taken as its text.
QString drugLineOfRow(const platform::GridControl &grid, int row, int fieldCount);
// The lines of the data rows whose name is not empty (only the ticked ones when
// tickedOnly), in grid order.
QString drugLineTextOfGrid(const platform::GridControl &grid, int fieldCount, bool tickedOnly);

// Empties the grid and refills it from stored drug-line text: each line of five fields or
// more makes a row numbered in the check column, its first eight fields in their columns;
// a shorter line makes no row. Returns the sum of the rows' amounts (the fifth fields).
double fillDrugGrid(platform::GridControl &grid, const QString &drugLineText);

// Shows a stored prescription's drugs: fillDrugGrid on 高级表格1, then the total for the
// dose count (0 counts as 1) in 标签17 and the row count in 标签260.
void loadDrugGrid(const QString &drugLineText, int doseCount);
// Shows the drugs a prescription was stored with: loadDrugGrid, and 组合框4 on the stored dose
// count (none for 0), or the next import would store another. Nothing stored shows the empty
// grid with total and row count 0.
void showStoredDrugs(const QString &drugLineText, int doseCount);

} // namespace prescriptions
