// Numbers for new rows: 读取数据库最大编号_编号, 读取数据库最大编号_id and 自动住院号编号.
#include <QString>
#include <type_traits>

#include "packageexport.h"
#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/database/sqlvalue.h"
#include "platform/modulepackage.h"

namespace {

// The largest value of the column; 0 for an empty table, -1 for a table or column that the
// query cannot read (a number taken from 0 there would be one already in use).
qint64 largestValue(const QString &table, const QString &column, platform::RecordSet &records)
{
    const QString statement = QStringLiteral("SELECT max(%1) AS 最大值 FROM %2")
                                  .arg(platform::quoteIdentifier(column), platform::quoteIdentifier(table));
    if (!records.open(statement)) {
        records.close();
        return -1;
    }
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

namespace {

const char *const kInpatientTables[] = {"在院病人", "出院病人", "待结病人"};

// True when a patient holds a 住院号 that the number ends with (12 ends with 2). The record key
// is the name followed by the number, so 张三 with 12 and 张三1 with 2 would share one key.
bool endsWithANumberInUse(qint64 number, platform::RecordSet &records)
{
    const QString digits = QString::number(number);
    QVariantList tails;
    for (qsizetype at = 1; at < digits.size(); ++at)
        if (digits.at(at) != u'0' || at == digits.size() - 1)
            tails << digits.mid(at).toLongLong();
    if (tails.isEmpty())
        return false;
    QStringList marks;
    for (qsizetype i = 0; i < tails.size(); ++i)
        marks << QStringLiteral("?");
    bool used = false;
    for (const char *table : kInpatientTables) {
        const QString statement = QStringLiteral("SELECT 1 AS 有 FROM %1 WHERE \"住院号\" IN (%2) LIMIT 1")
                                      .arg(platform::quoteIdentifier(QString::fromUtf8(table)), marks.join(u','));
        used = records.open(statement, tails) && !records.isAtEnd();
        records.close();
        if (used)
            break;
    }
    return used;
}

} // namespace

// An in-patient keeps his 住院号 when he moves between the three states, so the next
// number is above those of all three tables; and it never ends with another patient's
// number, so whatever name is typed its key is no other patient's key.
PACKAGE_EXPORT QString 自动住院号编号(platform::DatabaseConnection &connection, platform::RecordSet &records)
{
    records.bind(connection);
    qint64 largest = 0;
    for (const char *table : kInpatientTables)
        largest = qMax(largest, largestValue(QString::fromUtf8(table), QStringLiteral("住院号"), records));
    // When every one-digit number is in use no number is free of them; the form's check of
    // the key then names the other patient.
    const qint64 first = largest + 1;
    for (qint64 next = first; next < first + 1000; ++next)
        if (!endsWithANumberInUse(next, records))
            return QString::number(next);
    return QString::number(first);
}
PACKAGE_CHECK_TYPE(自动住院号编号);
