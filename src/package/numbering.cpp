// Numbers for new rows: 读取数据库最大编号_编号, 读取数据库最大编号_id and 自动住院号编号.
#include <QString>
#include <type_traits>

#include "packageexport.h"
#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/database/sqlvalue.h"
#include "platform/modulepackage.h"

namespace {

// The largest value of the column; 0 for an empty table, and for a table or column that
// the query cannot read.
qint64 largestValue(const QString &table, const QString &column, platform::RecordSet &records)
{
    const QString statement = QStringLiteral("SELECT max(%1) AS 最大值 FROM %2")
                                  .arg(platform::quoteIdentifier(column), platform::quoteIdentifier(table));
    if (!records.open(statement))
        return 0;
    const qint64 largest = records.integer(QStringLiteral("最大值"));
    records.close();
    return largest;
}

} // namespace

PACKAGE_EXPORT qint64 读取数据库最大编号_编号(const QString &tableName, platform::RecordSet &records)
{
    return largestValue(tableName, QStringLiteral("编号"), records);
}
PACKAGE_CHECK_TYPE(读取数据库最大编号_编号);

PACKAGE_EXPORT qint64 读取数据库最大编号_id(const QString &tableName, platform::RecordSet &records)
{
    return largestValue(tableName, QStringLiteral("id"), records);
}
PACKAGE_CHECK_TYPE(读取数据库最大编号_id);

// An in-patient keeps his 住院号 when he moves between the three states, so the next
// number is above those of all three tables.
PACKAGE_EXPORT QString 自动住院号编号(platform::DatabaseConnection &connection, platform::RecordSet &records)
{
    records.bind(connection);
    qint64 largest = 0;
    for (const char *table : {"在院病人", "出院病人", "待结病人"})
        largest = qMax(largest, largestValue(QString::fromUtf8(table), QStringLiteral("住院号"), records));
    return QString::number(largest + 1);
}
PACKAGE_CHECK_TYPE(自动住院号编号);
