/*
 * Collects the stock deductions of one import without running them: each call finds the drug's
 * row, works out what is left and appends an UPDATE. The table therefore still holds the old stock
 * during the import, and stockLeft_ carries the running value from call to call.
 */
#include "prescriptions/stockdeduction.h"

#include "prescriptions/stockcheck.h"

namespace prescriptions {
namespace {

constexpr double tolerance = 0.0000001;

} // namespace

void StockDeduction::deduct(const QString &name, double quantity, const QString &unit)
{
    const DrugStock row = herbalStockByPrefix(records_, name);
    if (!row.found)
        return;
    // A row holding 1 kg and met twice with 300 g goes from 1 to 0.7 and then from 0.7 to 0.4,
    // although the lookup returns 1 both times.
    const double before = stockLeft_.value(row.rowId, row.stock);
    const double after = stockAfterDispensing(before, quantity, unit);
    stockLeft_.insert(row.rowId, after);
    // Deducted from the stored value, so a deduction made meanwhile at another workstation
    // is kept too.
    const bool grams = unit.toLower() == QStringLiteral("g");
    const QString newStock =
        grams ? QStringLiteral("(IFNULL(\"库存\", 0) * 1000 - ?) / 1000") : QStringLiteral("IFNULL(\"库存\", 0) - ?");
    statements_.append({QStringLiteral("UPDATE \"中草药\" SET \"库存\" = %1 WHERE rowid = ?").arg(newStock),
                        {quantity, row.rowId}, true});
    // Reaching the warning level already counts as low here, whereas applyStockRule asks for less
    // than the level.
    if (after - row.warning <= tolerance)
        lowStock_.append(name);
}

} // namespace prescriptions
