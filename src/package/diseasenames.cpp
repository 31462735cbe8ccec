/*
 * Reads the disease names with their rowids in rowid order, either the whole table or, for a
 * non-empty search text, the names containing it. A query that cannot be opened gives an empty
 * list, which callers cannot tell from an empty table.
 */
#include "diseasenames.h"

#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/database/sqlvalue.h"

QList<DiseaseName> readDiseaseNames(platform::DatabaseConnection &connection, const QString &containing)
{
    QList<DiseaseName> names;
    platform::RecordSet records;
    records.bind(connection);
    // The search text is escaped before the % signs are put around it, so a % or _ typed by the
    // user matches itself and not any characters.
    const bool opened = containing.isEmpty()
        ? records.open(QStringLiteral("SELECT rowid AS 行号, \"疾病名称\" FROM \"疾病名称\" ORDER BY rowid"))
        : records.open(QStringLiteral("SELECT rowid AS 行号, \"疾病名称\" FROM \"疾病名称\" "
                                      "WHERE \"疾病名称\" LIKE ? ESCAPE '\\' ORDER BY rowid"),
                       {QStringLiteral("%") + platform::escapeLike(containing) + QStringLiteral("%")});
    if (!opened)
        return names;
    for (; !records.isAtEnd(); records.moveNext())
        names.append({records.integer(QStringLiteral("行号")), records.text(QStringLiteral("疾病名称"))});
    records.close();
    return names;
}
