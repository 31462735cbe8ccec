#pragma once
// The herbal stock an import dispenses: for each drug row the quantity times the dose count,
// taken from the one 中草药 row found for the drug (addressed by its row identity), and the
// drugs whose stock then falls to their warning level. The deductions are statements for
// the caller to run in the transaction that stores the prescription, so a failed store
// deducts nothing.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/database/sqlexecutor.h"

namespace platform {
class RecordSet;
}

namespace prescriptions {

class StockDeduction {
public:
    explicit StockDeduction(platform::RecordSet &records) : records_(records) {}

    // Deducts the quantity of the drug. A drug no 中草药 row matches deducts nothing and is
    // never listed as low: there is no stock of it to judge.
    void deduct(const QString &name, double quantity, const QString &unit);

    const QList<platform::SqlStatement> &statements() const { return statements_; }
    // The drugs whose stock left is at or below their warning level, in grid order.
    const QStringList &lowStockNames() const { return lowStock_; }

private:
    platform::RecordSet &records_;
    QList<platform::SqlStatement> statements_;
    QStringList lowStock_;
    // Stock of rows already deducted in this import, so a row met twice is judged on what
    // the first deduction left.
    QHash<qint64, double> stockLeft_;
};

} // namespace prescriptions
