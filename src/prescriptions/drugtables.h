#pragma once
// The drug tables as the prescription pane reads them. The settings name one table per
// drug kind; such a name enters a statement only as a quoted identifier, and every value
// is bound.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/database/sqlvalue.h"
#include "platform/database/tableschema.h"

namespace platform {
class RecordSet;
} // namespace platform

namespace prescriptions {

// The drug kinds of 组合框1, by index; each is also the settings section of its table.
enum DrugKind { HerbalDrugs = 0, PatentDrugs = 1, WesternDrugs = 2 };
QString drugKindText(int kind);

// The table the settings name for the kind (section = the kind's text, key "对应表名",
// no default: a missing value gives an empty name, which names no table).
QString drugTableName(int kind);

// The drug table of a kind as the pane may read it (see platform::usableDrugTable): every
// reader goes through here.
using platform::DrugTable;
DrugTable usableDrugTable(platform::DatabaseConnection &connection, int kind);

// 名称 of every drug of the table whose 检索 contains the text, in table order.
QStringList searchDrugNames(platform::RecordSet &records, const QString &table, const QString &text);

// A drug row as the entry reads it; all zero or empty when no row matched.
struct DrugRecord {
    bool found = false;
    double retailPrice = 0;
    double stock = 0;
    double warning = 0;
    QString package; // 包装, the unit of patent and Western drugs
    QString specification;
    QString dosageForm;
    QString usage;
};
// The first drug whose 名称 equals the name.
DrugRecord readDrugByName(platform::RecordSet &records, const QString &table, const QString &name);
// The condition that picks the row of the table (quoted) whose 名称 begins with the name
// (ASCII letters in either case, as a LIKE 'name%' would match): the first, in table order,
// that is the drug itself (the name alone or followed by a blank), else the first of them
// all. Found through the index on lower(名称), not by a scan of the table.
platform::SqlCondition firstDrugWithNamePrefix(const QString &quotedTable, const QString &name);
// 零售价 of the first drug whose 名称 begins with the name; none when no drug matches.
std::optional<double> retailPriceByPrefix(platform::RecordSet &records, const QString &table, const QString &name);

} // namespace prescriptions
