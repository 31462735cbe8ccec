#include "platform/database/recordset.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include "platform/database/databaseconnection.h"
#include "platform/database/sqlitehandle.h"
#include "platform/database/sqlvalue.h"
#include "platform/dates.h"

namespace platform {
namespace {

const char kRowidAlias[] = "__quorvel_rowid__";

// A plain SELECT gets the rowid as an extra first column, so its rows can be written
// back. DISTINCT would change meaning with it; a join makes rowid ambiguous and fails to
// prepare, and the caller then falls back to the statement as written.
QString withRowid(const QString &statement)
{
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s+(?!DISTINCT\\b|ALL\\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // An empty result tells open to use the statement as written, for instance when it begins with
    // WITH.
    const QRegularExpressionMatch m = select.match(statement);
    if (!m.hasMatch())
        return {};
    // "SELECT a FROM t" becomes "SELECT rowid AS __quorvel_rowid__, a FROM t". No parameter is
    // added, so the values still bind in the same order.
    return statement.left(m.capturedEnd()) + QStringLiteral("rowid AS %1, ").arg(QLatin1String(kRowidAlias))
           + statement.mid(m.capturedEnd());
}

} // namespace

RecordSet::~RecordSet()
{
    close();
}

void RecordSet::bind(DatabaseConnection &connection)
{
    // Closing first sends a pending change to the old connection, not the new one.
    close();
    connection_ = &connection;
}

bool RecordSet::open(const QString &statement, const QVariantList &values)
{
    close();
    writesFailed_ = false;
    if (!connection_ || !connection_->db_) {
        lastError_ = QStringLiteral("not connected");
        return false;
    }
    statement_ = statement;
    values_ = values;
    open_ = true;
    if (!readRows()) {
        const QString error = lastError_;
        close();
        lastError_ = error;
        return false;
    }
    return true;
}

// Runs the query, reads every row and stands on the first. False when the statement
// could not run or failed before its first row.
bool RecordSet::readRows()
{
    rows_.clear();
    exactColumns_.clear();
    columns_.clear();
    rowidColumn_ = -1;
    table_.clear();
    deletedRows_ = 0;
    current_ = 0;
    sqlite3 *db = connection_->db_;
    sqlite3_stmt *stmt = nullptr;
    const QString injected = withRowid(statement_);
    if (!injected.isEmpty()) {
        QString ignored;
        stmt = sqlite::prepare(db, injected, values_, &ignored);
    }
    if (stmt) {
        rowidColumn_ = 0;
        if (const char *table = sqlite3_column_table_name(stmt, 0))
            table_ = QString::fromUtf8(table);
    } else {
        stmt = sqlite::prepare(db, statement_, values_, &lastError_);
    }
    if (stmt) {
        rows_.readAll(stmt);
        sqlite3_finalize(stmt);
    }
    const QStringList &names = rows_.columnNames();
    columns_.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        if (i == rowidColumn_)
            continue;
        if (!exactColumns_.contains(names[i]))
            exactColumns_.insert(names[i], i);
        if (!columns_.contains(names[i].toLower()))
            columns_.insert(names[i].toLower(), i);
    }
    enterRow();
    // A statement that failed while running, not one that merely returned no rows.
    return stmt && !(rows_.failed() && rows_.rowCount() == 0);
}

bool RecordSet::close()
{
    if (pending_ && !storePending())
        writesFailed_ = true;
    const bool stored = !writesFailed_;
    open_ = false;
    rows_.clear();
    current_ = 0;
    atEnd_ = true;
    statement_.clear();
    values_.clear();
    columns_.clear();
    exactColumns_.clear();
    rowidColumn_ = -1;
    table_.clear();
    deletedRows_ = 0;
    resetRowState();
    return stored;
}

void RecordSet::resetRowState()
{
    changed_.clear();
    pending_ = false;
    currentDeleted_ = false;
}

void RecordSet::enterRow()
{
    resetRowState();
    atEnd_ = current_ >= rows_.rowCount();
    // Rows after a failure were never read: the end says why.
    if (atEnd_ && rows_.failed())
        lastError_ = rows_.error();
}

int RecordSet::recordCount() const
{
    if (!open_)
        return 0;
    return int(qMax<qint64>(0, rows_.rowCount() - deletedRows_));
}

void RecordSet::moveFirst()
{
    if (!open_)
        return;
    if (pending_ && !storePending())
        writesFailed_ = true;
    readRows();
}

void RecordSet::moveNext()
{
    if (!onRow())
        return;
    if (pending_ && !storePending())
        writesFailed_ = true;
    ++current_;
    enterRow();
}

int RecordSet::moveNextAndTest()
{
    moveNext();
    return onRow() ? 1 : 0;
}

int RecordSet::columnIndex(const QString &column) const
{
    // Callers nearly always spell the name as the table does; only then fold the case.
    const auto exact = exactColumns_.constFind(column);
    // Both maps hold statement indexes; -1 stands for an unknown column, which the readers turn
    // into an empty or zero result.
    if (exact != exactColumns_.cend())
        return *exact;
    return columns_.value(column.toLower(), -1);
}

bool RecordSet::hasColumn(const QString &column) const
{
    return columnIndex(column) >= 0;
}

QVariant RecordSet::value(const QString &column) const
{
    const int i = columnIndex(column);
    if (i < 0 || !onRow())
        return QVariant();
    const auto changed = changed_.constFind(i);
    if (changed != changed_.cend())
        return *changed;
    return rows_.value(current_, i);
}

QString RecordSet::text(const QString &column) const
{
    const int i = columnIndex(column);
    if (i < 0 || !onRow())
        return QString();
    if (!changed_.isEmpty() && changed_.contains(i))
        return changed_.value(i).toString();
    return rows_.text(current_, i);
}

double RecordSet::real(const QString &column) const
{
    const int i = columnIndex(column);
    if (i < 0 || !onRow())
        return 0.0;
    if (!changed_.isEmpty() && changed_.contains(i))
        return changed_.value(i).toDouble();
    return rows_.real(current_, i);
}

qint64 RecordSet::integer(const QString &column) const
{
    const int i = columnIndex(column);
    if (i < 0 || !onRow())
        return 0;
    if (!changed_.isEmpty() && changed_.contains(i))
        return qint64(changed_.value(i).toDouble());
    return rows_.integer(current_, i);
}

QDateTime RecordSet::date(const QString &column) const
{
    return DateFormatter::parse(text(column));
}

QByteArray RecordSet::bytes(const QString &column) const
{
    const int i = columnIndex(column);
    if (i < 0 || !onRow())
        return QByteArray();
    if (!changed_.isEmpty() && changed_.contains(i))
        return changed_.value(i).toByteArray();
    return rows_.bytes(current_, i);
}

void RecordSet::writeText(const QString &column, const QString &value)
{
    const int i = columnIndex(column);
    if (i < 0 || !onRow() || currentDeleted_) {
        lastError_ = QStringLiteral("no column %1 on a current row to write").arg(column);
        writesFailed_ = true;
        return;
    }
    changed_.insert(i, value);
    pending_ = true;
}

bool RecordSet::writeBytes(const QString &column, const QByteArray &value)
{
    const int i = columnIndex(column);
    // Unlike writeText, this refuses at once when the set has no table to write to.
    if (i < 0 || !onRow() || currentDeleted_ || table_.isEmpty())
        return false;
    changed_.insert(i, value);
    pending_ = true;
    return true;
}

bool RecordSet::update()
{
    if (!pending_)
        return onRow();
    const bool stored = storePending();
    if (!stored)
        writesFailed_ = true;
    return stored;
}

bool RecordSet::storePending()
{
    pending_ = false;
    if (!onRow() || currentDeleted_ || table_.isEmpty() || rowidColumn_ < 0) {
        lastError_ = QStringLiteral("this record set cannot be written");
        return false;
    }
    QStringList assignments;
    QVariantList values;
    for (auto it = changed_.cbegin(); it != changed_.cend(); ++it) {
        assignments << quoteIdentifier(rows_.columnNames().at(it.key())) + QStringLiteral(" = ?");
        values << it.value();
    }
    values << rows_.integer(current_, rowidColumn_);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                            .arg(quoteIdentifier(table_), assignments.join(QStringLiteral(", ")));
    return sqlite::run(connection_->db_, sql, values, &lastError_) && rowChanged("changed");
}

// The row read at open may be gone since (a set is a snapshot): a statement by its rowid
// that touched nothing did nothing.
bool RecordSet::rowChanged(const char *what)
{
    if (sqlite3_changes(connection_->db_) > 0)
        return true;
    lastError_ = QStringLiteral("the row to be %1 is no longer in %2").arg(QLatin1String(what), table_);
    return false;
}

bool RecordSet::deleteCurrent()
{
    if (!onRow() || currentDeleted_ || table_.isEmpty() || rowidColumn_ < 0)
        return false;
    const qint64 rowid = rows_.integer(current_, rowidColumn_);
    const bool ok = sqlite::run(connection_->db_,
                                QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(table_)),
                                {rowid}, &lastError_)
                    && rowChanged("deleted");
    if (ok) {
        ++deletedRows_;
        changed_.clear();
        pending_ = false;
        currentDeleted_ = true;
    }
    return ok;
}

} // namespace platform
