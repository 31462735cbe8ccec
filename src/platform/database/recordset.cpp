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
    const QRegularExpressionMatch m = select.match(statement);
    if (!m.hasMatch())
        return {};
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
    sqlite3 *db = connection_->db_;
    const QString injected = withRowid(statement);
    if (!injected.isEmpty()) {
        QString ignored;
        stmt_ = sqlite::prepare(db, injected, values, &ignored);
    }
    if (stmt_) {
        rowidColumn_ = 0;
        if (const char *table = sqlite3_column_table_name(stmt_, 0))
            table_ = QString::fromUtf8(table);
    } else {
        stmt_ = sqlite::prepare(db, statement, values, &lastError_);
        if (!stmt_)
            return false;
    }
    statement_ = statement;
    values_ = values;
    const int n = sqlite3_column_count(stmt_);
    columns_.reserve(n);
    for (int i = 0; i < n; ++i) {
        if (i == rowidColumn_)
            continue;
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt_, i));
        if (!exactColumns_.contains(name))
            exactColumns_.insert(name, i);
        if (!columns_.contains(name.toLower()))
            columns_.insert(name.toLower(), i);
    }
    step();
    if (stepFailed_) {
        // The statement failed while running, not merely returned no rows.
        const QString error = lastError_;
        close();
        lastError_ = error;
        return false;
    }
    return true;
}

bool RecordSet::close()
{
    if (pending_ && !storePending())
        writesFailed_ = true;
    const bool stored = !writesFailed_;
    if (stmt_)
        sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    atEnd_ = true;
    statement_.clear();
    values_.clear();
    columns_.clear();
    exactColumns_.clear();
    rowidColumn_ = -1;
    table_.clear();
    count_ = -1;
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

void RecordSet::step()
{
    resetRowState();
    const int rc = sqlite3_step(stmt_);
    atEnd_ = rc != SQLITE_ROW;
    stepFailed_ = atEnd_ && rc != SQLITE_DONE;
    if (stepFailed_)
        lastError_ = sqlite::errorText(connection_->db_);
    if (atEnd_)
        sqlite3_reset(stmt_); // ends the read so other handles may write
}

int RecordSet::recordCount() const
{
    if (!stmt_ && statement_.isEmpty())
        return 0;
    if (count_ < 0) {
        count_ = 0;
        QString error;
        sqlite3_stmt *counter = sqlite::prepare(connection_->db_,
                                                QStringLiteral("SELECT count(*) FROM (%1)").arg(statement_),
                                                values_, &error);
        if (counter && sqlite3_step(counter) == SQLITE_ROW)
            count_ = sqlite3_column_int64(counter, 0);
        else
            lastError_ = error;
        sqlite3_finalize(counter);
    }
    return int(qMax<qint64>(0, count_ - deletedRows_));
}

void RecordSet::moveFirst()
{
    if (!stmt_)
        return;
    if (pending_ && !storePending())
        writesFailed_ = true;
    sqlite3_reset(stmt_);
    // Rows deleted so far are gone from the new pass and from its count.
    count_ = -1;
    deletedRows_ = 0;
    step();
}

void RecordSet::moveNext()
{
    if (!onRow())
        return;
    if (pending_ && !storePending())
        writesFailed_ = true;
    step();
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
    return sqlite::columnValue(stmt_, i);
}

QString RecordSet::text(const QString &column) const
{
    const int i = columnIndex(column);
    if (i < 0 || !onRow())
        return QString();
    if (!changed_.isEmpty() && changed_.contains(i))
        return changed_.value(i).toString();
    return sqlite::columnText(stmt_, i);
}

double RecordSet::real(const QString &column) const
{
    const int i = columnIndex(column);
    if (i < 0 || !onRow())
        return 0.0;
    if (!changed_.isEmpty() && changed_.contains(i))
        return changed_.value(i).toDouble();
    return sqlite::columnReal(stmt_, i);
}

qint64 RecordSet::integer(const QString &column) const
{
    const int i = columnIndex(column);
    if (i < 0 || !onRow())
        return 0;
    if (!changed_.isEmpty() && changed_.contains(i))
        return qint64(changed_.value(i).toDouble());
    return sqlite::columnInt(stmt_, i);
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
    return sqlite::columnBytes(stmt_, i);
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
        assignments << quoteIdentifier(QString::fromUtf8(sqlite3_column_name(stmt_, it.key()))) + QStringLiteral(" = ?");
        values << it.value();
    }
    values << qint64(sqlite3_column_int64(stmt_, rowidColumn_));
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                            .arg(quoteIdentifier(table_), assignments.join(QStringLiteral(", ")));
    return sqlite::run(connection_->db_, sql, values, &lastError_);
}

bool RecordSet::deleteCurrent()
{
    if (!onRow() || currentDeleted_ || table_.isEmpty() || rowidColumn_ < 0)
        return false;
    const qint64 rowid = sqlite3_column_int64(stmt_, rowidColumn_);
    const bool ok = sqlite::run(connection_->db_,
                                QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(table_)),
                                {rowid}, &lastError_);
    if (ok) {
        // A count taken before loses the row; one taken later runs after the delete anyway.
        if (count_ >= 0)
            ++deletedRows_;
        changed_.clear();
        pending_ = false;
        currentDeleted_ = true;
    }
    return ok;
}

} // namespace platform
