/*
 * Judges the quantity of a herbal drug against the 库存 and 预警 stored in 中草药 and shows the verdict
 * in the grid. An edit enters through testEditedRowStock, which looks the drug up by name prefix,
 * lets applyStockRule decide and then deletes or colours the row. The two calculating functions
 * touch neither grid nor database, so they can be used apart from an edit.
 */
#include "prescriptions/stockcheck.h"

#include "platform/database/recordset.h"
#include "platform/database/sqlvalue.h"
#include "platform/dialogs.h"
#include "platform/grid/gridcontrol.h"
#include "prescriptions/druggrid.h"
#include "prescriptions/drugtables.h"

namespace prescriptions {

namespace {
// Keeps rounding errors from deciding a case in which both sides are meant to be equal.
constexpr double tolerance = 0.0000001;

bool isGrams(const QString &unit)
{
    return unit.toLower() == QStringLiteral("g");
}

} // namespace

double stockAfterDispensing(double stock, double quantity, const QString &unit)
{
    // Stock of drugs dosed in grams is kept in kilograms.
    if (isGrams(unit))
        return (stock * 1000 - quantity) / 1000;
    return stock - quantity;
}

StockVerdict applyStockRule(double quantity, const QString &unit, double stock, double warning)
{
    StockVerdict verdict;
    // Reaching the stock of a drug dosed in grams is refused.
    if (isGrams(unit) && quantity - stock * 1000 >= -tolerance) {
        // With 0.5 kg in stock, 500 g gives 500 - 500 = 0 and is refused, while 499 g gives -1 and
        // goes on to the warning test.
        verdict.refused = true;
        return verdict;
    }
    // Leaving exactly the warning level is not low: 0.5 kg less 300 g against a warning of 0.2
    // passes, less 301 g leaves 0.199 and is low. Units other than grams meet only this test, so
    // taking 5 from a stock of 3 leaves -2 and is not refused.
    verdict.low = stockAfterDispensing(stock, quantity, unit) - warning < -tolerance;
    return verdict;
}

DrugStock herbalStockByPrefix(platform::RecordSet &records, const QString &name)
{
    DrugStock found;
    const QString table = QStringLiteral("\"中草药\"");
    const platform::SqlCondition first = firstDrugWithNamePrefix(table, name);
    // Both texts go into one arg call, which substitutes in a single pass, so a place marker
    // inside the condition would not be replaced.
    const bool opened =
        records.open(QStringLiteral("SELECT rowid AS \"行号\", \"库存\", \"预警\" FROM %1 WHERE %2").arg(table, first.text),
                     first.values);
    if (opened && !records.isAtEnd()) {
        // Set only when a row was read, which tells a drug with no stock from a drug that is not
        // listed.
        found.found = true;
        found.rowId = records.integer(QStringLiteral("行号"));
        found.stock = records.real(QStringLiteral("库存"));
        found.warning = records.real(QStringLiteral("预警"));
    }
    records.close();
    return found;
}

bool testEditedRowStock(platform::GridControl &grid, platform::RecordSet &records, const QString &name,
                        const QString &unit, qint64 quantity, int row)
{
    // A nameless row would match the table's first drug.
    const DrugStock drug = name.isEmpty() ? DrugStock{} : herbalStockByPrefix(records, name);
    if (!drug.found) {
        colourDrugRow(grid, row, false);
        return false;
    }
    const StockVerdict verdict = applyStockRule(double(quantity), unit, drug.stock, drug.warning);
    if (verdict.refused) {
        platform::messageBoxWithoutCaption(
            QStringLiteral("  药品剂量已经超出库存数量，请及时补充库存，届时将该药品无法录入！"), 16);
        // The rows below move up, so once true is returned the caller's row number no longer
        // stands for the edited drug.
        grid.deleteRow(row);
        return true;
    }
    colourDrugRow(grid, row, verdict.low);
    return false;
}

} // namespace prescriptions
