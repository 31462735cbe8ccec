/*
 * Turns tab-separated lists into parameterized INSERT statements and runs them as one batch. The
 * schema of the open database decides how a field is converted: insertLists hands each list to
 * statementsOf, which looks up the column types through columnsOf and kindOf and checks header and
 * rows against them. The tables must therefore exist before insertLists is called. Statements from
 * the lists gather in one shared QList, and nothing is written until the last list has parsed.
 */
#include "seedlists.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QStringList>
#include <cmath>

#include "platform/database/sqlexecutor.h"
#include "platform/database/sqlvalue.h"

namespace initdb {
namespace {

enum class ColumnKind { Text, Integer, Real, Bytes };

// SQLite's affinity rules, reduced to what a list can fill.
ColumnKind kindOf(const QString &declaredType)
{
    // The order of the tests matters, as in SQLite: "FLOATING POINT" contains INT and so counts as
    // Integer, although FLOA matches too.
    const QString type = declaredType.toUpper();
    if (type.contains(QLatin1String("INT")))
        return ColumnKind::Integer;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
        || type.contains(QLatin1String("DOUB")))
        return ColumnKind::Real;
    if (type.contains(QLatin1String("BLOB")))
        return ColumnKind::Bytes;
    return ColumnKind::Text;
}

// The table's columns with their kinds; empty when there is no such table.
QHash<QString, ColumnKind> columnsOf(platform::SqlExecutor &db, const QString &table)
{
    QHash<QString, ColumnKind> columns;
    const int cursor = db.query(QStringLiteral("PRAGMA table_info(%1)").arg(platform::quoteIdentifier(table)));
    if (!cursor)
        return columns;
    for (; !db.queryAtEnd(cursor); db.queryNext(cursor))
        columns.insert(db.queryReadField(cursor, QStringLiteral("name")).toString(),
                       kindOf(db.queryReadField(cursor, QStringLiteral("type")).toString()));
    db.queryClose(cursor);
    return columns;
}

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// The insert statements of one list file.
bool statementsOf(platform::SqlExecutor &db, const ListFile &list, QList<platform::SqlStatement> *statements,
                  QString *error)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The explicit QString type makes the decoding happen here; with auto it would be put off, and
    // hasError() below would be asked too early.
    const QString text = decoder(list.bytes);
    if (decoder.hasError())
        return fail(error, QStringLiteral("%1 is not UTF-8").arg(list.fileName));
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\n1\n" splits into "a", "1" and "". Only that one last piece is dropped, so a second line
    // break at the end still counts as an empty line and is refused.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line break that ends the last line
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (lines.isEmpty() || lines.first().isEmpty())
        return fail(error, QStringLiteral("%1 line 1: no header line").arg(list.fileName));

    const QHash<QString, ColumnKind> tableColumns = columnsOf(db, list.table);
    if (tableColumns.isEmpty())
        return fail(error, QStringLiteral("%1: there is no table %2").arg(list.fileName, list.table));
    const QStringList header = lines.first().split(QLatin1Char('\t'));
    QList<ColumnKind> kinds;
    QStringList quoted, marks;
    for (const QString &column : header) {
        const auto found = tableColumns.constFind(column);
        if (found == tableColumns.cend())
            return fail(error, QStringLiteral("%1 line 1: the table %2 has no column \"%3\"")
                                   .arg(list.fileName, list.table, column));
        if (*found == ColumnKind::Bytes)
            return fail(error, QStringLiteral("%1 line 1: the column %2 holds bytes, which a list cannot fill")
                                   .arg(list.fileName, column));
        // Values are matched to columns by position, so a repeated name would give one column two
        // values.
        if (header.count(column) > 1)
            return fail(error, QStringLiteral("%1 line 1: the column %2 is named twice").arg(list.fileName, column));
        kinds << *found;
        quoted << platform::quoteIdentifier(column);
        marks << QStringLiteral("?");
    }
    // A header of three columns gives VALUES (?, ?, ?). Names are quoted into the text, while
    // field values are only ever bound.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(platform::quoteIdentifier(list.table), quoted.join(QLatin1String(", ")),
                                    marks.join(QLatin1String(", ")));

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString where = QStringLiteral("%1 line %2").arg(list.fileName).arg(i + 1);
        if (lines[i].isEmpty())
            return fail(error, where + QStringLiteral(": empty line"));
        // Empty fields are kept: "a\t\tb" has three. In a text column the empty field is accepted,
        // in a number column it fails the conversion below.
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        if (fields.size() != header.size())
            return fail(error, QStringLiteral("%1: %2 fields, the header names %3")
                                   .arg(where)
                                   .arg(fields.size())
                                   .arg(header.size()));
        QVariantList values;
        for (qsizetype c = 0; c < fields.size(); ++c) {
            bool ok = true;
            switch (kinds[c]) {
            case ColumnKind::Integer:
                // Also clears ok for "1.5" and for numbers beyond 64 bits.
                values << fields[c].toLongLong(&ok);
                break;
            case ColumnKind::Real: {
                const double number = fields[c].toDouble(&ok);
                ok = ok && std::isfinite(number);
                values << number;
                break;
            }
            default:
                values << fields[c];
            }
            if (!ok)
                return fail(error, QStringLiteral("%1: \"%2\" is not a number (column %3)")
                                       .arg(where, fields[c], header[c]));
        }
        // Rows appended before a bad line stay in the list; insertLists then returns without
        // executing it.
        statements->append({insert, values});
    }
    return true;
}

} // namespace

QList<ListFile> builtInLists()
{
    QList<ListFile> lists;
    const QDir folder(QStringLiteral(":/initdb/lists"));
    const QStringList names = folder.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue; // a resource that is listed can always be read
        // Cuts the four characters of ".tsv", leaving the table name.
        lists.append({name.chopped(4), name, file.readAll()});
    }
    return lists;
}

bool insertLists(platform::SqlExecutor &db, const QList<ListFile> &lists, QString *error)
{
    QList<platform::SqlStatement> statements;
    for (const ListFile &list : lists) {
        if (!statementsOf(db, list, &statements, error))
            return false;
    }
    if (!db.executeAll(statements))
        return fail(error, QStringLiteral("the reference lists could not be stored: %1").arg(db.lastError()));
    return true;
}

} // namespace initdb
