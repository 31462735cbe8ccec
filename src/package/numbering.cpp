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

// True when some name typed with the number could give the key of a patient already there.
// The record key is the name followed by the number, so 张三 with 12 and 张三1 with 2 share
// one key: the number 12 is taken when a patient holds a 住院号 it ends with (2) and a name
// that ends with the digits before it (1). Each tail is looked up by the indexed 住院号.
bool mayGiveAKeyInUse(qint64 number, platform::RecordSet &records)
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
    for (const char *table : kInpatientTables) {
        const QString statement = QStringLiteral("SELECT \"姓名\", \"住院号\" FROM %1 WHERE \"住院号\" IN (%2)")
                                      .arg(platform::quoteIdentifier(QString::fromUtf8(table)), marks.join(u','));
        if (!records.open(statement, tails)) {
            records.close();
            return true; // unreadable: take no chance
        }
        for (; !records.isAtEnd(); records.moveNext()) {
            const QString tail = QString::number(records.integer(QStringLiteral("住院号")));
            const QString before = digits.left(digits.size() - tail.size());
            if (records.text(QStringLiteral("姓名")).endsWith(before)) {
                records.close();
                return true;
            }
        }
        records.close();
    }
    return false;
}

} // namespace

// An in-patient keeps his 住院号 when he moves between the three states, so the next
// number is above those of all three tables; and whatever name is typed with it, its key
// is no other patient's key.
PACKAGE_EXPORT QString 自动住院号编号(platform::DatabaseConnection &connection, platform::RecordSet &records)
{
    records.bind(connection);
    qint64 largest = 0;
    for (const char *table : kInpatientTables)
        largest = qMax(largest, largestValue(QString::fromUtf8(table), QStringLiteral("住院号"), records));
    // Should a thousand numbers in a row each be taken so, the form's check of the key
    // names the other patient when the number is used.
    const qint64 first = largest + 1;
    for (qint64 next = first; next < first + 1000; ++next)
        if (!mayGiveAKeyInUse(next, records))
            return QString::number(next);
    return QString::number(first);
}
PACKAGE_CHECK_TYPE(自动住院号编号);
