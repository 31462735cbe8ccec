#pragma once
// The stock test of herbal drugs: a quantity in grams that reaches the stock is refused,
// and a row whose stock left falls below the warning level is low (shown red).
#include <QString>

namespace platform {
class GridControl;
class RecordSet;
} // namespace platform

namespace prescriptions {

struct StockVerdict {
    bool refused = false;
    bool low = false;
};

// stock and warning are in the drug table's unit: thousands of the dose unit for "g"
// (any case), the dose unit itself otherwise. Compared with a tolerance of 1e-7.
StockVerdict applyStockRule(double quantity, const QString &unit, double stock, double warning);
// Stock left after dispensing `quantity` of the dose unit, in the table's unit.
double stockAfterDispensing(double stock, double quantity, const QString &unit);

struct DrugStock {
    bool found = false; // the table lists the drug
    qint64 rowId = 0;   // the row's identity, by which its stock is written back
    double stock = 0;   // 库存; 0 when no drug matched
    double warning = 0; // 预警
};

// 库存 and 预警 of the first drug of table 中草药 (whatever the settings name) whose 名称
// begins with the name, in table order (the grid holds the short name, "黄芪", of the
// stored "黄芪 15g").
DrugStock herbalStockByPrefix(platform::RecordSet &records, const QString &name);

// The stock test after an edit of grid row `row`: on refusal the message is shown, the row
// deleted and true returned; otherwise the row is coloured by the rule and false returned.
// Only herbal rows have a stock here: a row whose drug 中草药 does not list (a patent or
// Western drug) is white and never refused.
bool testEditedRowStock(platform::GridControl &grid, platform::RecordSet &records, const QString &name,
                        const QString &unit, qint64 quantity, int row);

} // namespace prescriptions
