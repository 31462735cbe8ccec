#include "prescriptions/stockdeduction.h"

#include "platform/database/recordset.h"
#include "platform/database/sqlvalue.h"
#include "prescriptions/drugtables.h"

namespace prescriptions {
namespace {

constexpr double tolerance = 0.0000001;

bool isGrams(const QString &unit)
{
    return unit.toLower() == QStringLiteral("g");
}

} // namespace

HerbalStockRow herbalStockRowByPrefix(platform::RecordSet &records, const QString &name)
{
    HerbalStockRow row;
    const QString table = QStringLiteral("\"中草药\"");
    const platform::SqlCondition first = firstDrugWithNamePrefix(table, name);
    const bool opened = records.open(
        QStringLiteral("SELECT rowid AS \"行号\", \"库存\", \"预警\" FROM %1 WHERE %2").arg(table, first.text), first.values);
    if (opened && !records.isAtEnd()) {
        row.found = true;
        row.rowId = records.integer(QStringLiteral("行号"));
        row.stock = records.real(QStringLiteral("库存"));
        row.warning = records.real(QStringLiteral("预警"));
    }
    records.close();
    return row;
}

double stockAfterDispensing(double stock, double quantity, const QString &unit)
{
    if (isGrams(unit))
        return (stock * 1000 - quantity) / 1000;
    return stock - quantity;
}

void StockDeduction::deduct(const QString &name, double quantity, const QString &unit)
{
    const HerbalStockRow row = herbalStockRowByPrefix(records_, name);
    if (!row.found)
        return;
    const double before = stockLeft_.value(row.rowId, row.stock);
    const double after = stockAfterDispensing(before, quantity, unit);
    stockLeft_.insert(row.rowId, after);
    // Deducted from the stored value, so a deduction made meanwhile at another workstation
    // is kept too.
    const QString newStock = isGrams(unit) ? QStringLiteral("(IFNULL(\"库存\", 0) * 1000 - ?) / 1000")
                                           : QStringLiteral("IFNULL(\"库存\", 0) - ?");
    statements_.append({QStringLiteral("UPDATE \"中草药\" SET \"库存\" = %1 WHERE rowid = ?").arg(newStock),
                        {quantity, row.rowId}, true});
    if (after - row.warning <= tolerance)
        lowStock_.append(name);
}

} // namespace prescriptions
