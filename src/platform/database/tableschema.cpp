/*
 * Compares the table and column names a caller expects with those the database reports, and lets a
 * drug table named in the settings through only when nothing is missing. Both lookups collect the
 * present names, case-folded, into a set and return the expected names not found in it. A lookup
 * that fails yields an empty set, so everything counts as missing and the table is refused.
 */
#include "platform/database/tableschema.h"

#include <QSet>
#include <sqlite3.h>

#include "platform/asciicase.h"
#include "platform/database/databaseconnection.h"
#include "platform/database/sqlitehandle.h"
#include "platform/database/sqlvalue.h"

namespace platform {
namespace {

// The rows' first column of a statement, folded; empty when it fails.
QSet<QString> firstColumn(sqlite3 *db, const QString &statement, const QVariantList &values, int column)
{
    QSet<QString> names;
    QString error;
    sqlite3_stmt *stmt = sqlite::prepare(db, statement, values, &error);
    if (!stmt)
        return names;
    // A step that ends in an error stops the loop just as the last row does, leaving the names
    // read so far.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names.insert(foldAsciiCase(sqlite::columnText(stmt, column)));
    sqlite3_finalize(stmt);
    return names;
}

} // namespace

QStringList missingColumns(DatabaseConnection &connection, const QString &table, const QStringList &columns)
{
    // table_info gives one row per column: cid, name, type, notnull, dflt_value, pk.
    const QSet<QString> present = table.isEmpty()
                                      ? QSet<QString>()
                                      : firstColumn(connection.db_,
                                                    QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)),
                                                    {}, 1);
    QStringList missing;
    // Both sides are folded for the comparison, but the result keeps the caller's spelling and
    // order, which the message to the user relies on.
    for (const QString &column : columns) {
        if (!present.contains(foldAsciiCase(column)))
            missing << column;
    }
    return missing;
}

QStringList missingTables(DatabaseConnection &connection, const QStringList &tables)
{
    // Only entries of type 'table' are listed, so a view is reported as missing here although
    // missingColumns() can read its columns.
    const QSet<QString> present =
        firstColumn(connection.db_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {}, 0);
    QStringList missing;
    for (const QString &table : tables) {
        if (!present.contains(foldAsciiCase(table)))
            missing << table;
    }
    return missing;
}

const QStringList &drugTableColumns()
{
    static const QStringList columns = {
        QStringLiteral("名称"), QStringLiteral("检索"), QStringLiteral("零售价"),
        QStringLiteral("库存"), QStringLiteral("预警"), QStringLiteral("包装"),
        QStringLiteral("规格"), QStringLiteral("剂型2"), QStringLiteral("用法"),
    };
    return columns;
}

DrugTable usableDrugTable(DatabaseConnection &connection, const QString &kindText, const QString &named)
{
    DrugTable table;
    // No value names no table: nothing to read and nothing to report.
    if (named.isEmpty())
        return table;
    // Both texts go into one arg() call, so a "%1" inside a table name is not taken for a
    // placeholder.
    const QString setting = QStringLiteral("[%1] 对应表名=%2").arg(kindText, named);
    // The table is checked before its columns: table_info gives no rows for an unknown table,
    // which would otherwise be reported as one lacking every column. A table without 预警 and 用法
    // gets past this step and is then refused with "预警、用法" in its message.
    if (!missingTables(connection, {named}).isEmpty()) {
        table.problem = QStringLiteral("  配置文件中 %1：数据库中没有名为“%2”的药品表。").arg(setting, named);
        return table;
    }
    const QStringList missing = missingColumns(connection, named, drugTableColumns());
    if (!missing.isEmpty()) {
        table.problem = QStringLiteral("  配置文件中 %1：表“%2”不是药品表，缺少列 %3。")
                            .arg(setting, named, missing.join(QStringLiteral("、")));
        return table;
    }
    table.name = named;
    return table;
}

} // namespace platform
