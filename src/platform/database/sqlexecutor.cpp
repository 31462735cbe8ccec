#include "platform/database/sqlexecutor.h"

#include <sqlite3.h>

#include "platform/database/sharedhandle.h"
#include "platform/database/sqlitehandle.h"

namespace platform {

SqlExecutor::~SqlExecutor()
{
    close();
}

bool SqlExecutor::open(const QString &filePath, const QString &password)
{
    close();
    db_ = sqlite::acquireShared(filePath, password, &lastError_);
    return db_ != nullptr;
}

bool SqlExecutor::execute(const QString &statement, const QVariantList &values)
{
    const bool ok = sqlite::run(db_, statement, values, &lastError_);
    changedRows_ = ok ? sqlite3_changes(db_) : 0;
    return ok;
}

bool SqlExecutor::executeAll(const QList<SqlStatement> &statements)
{
    if (!sqlite::run(db_, QStringLiteral("BEGIN IMMEDIATE"), {}, &lastError_))
        return false;
    for (const SqlStatement &s : statements) {
        bool done = sqlite::run(db_, s.text, s.values, &lastError_);
        if (done && s.mustChangeRows && sqlite3_changes(db_) == 0) {
            lastError_ = QStringLiteral("no row changed: ") + s.text;
            done = false;
        }
        if (!done) {
            QString ignored;
            sqlite::run(db_, QStringLiteral("ROLLBACK"), {}, &ignored);
            return false;
        }
    }
    if (!sqlite::run(db_, QStringLiteral("COMMIT"), {}, &lastError_)) {
        QString ignored;
        sqlite::run(db_, QStringLiteral("ROLLBACK"), {}, &ignored);
        return false;
    }
    return true;
}

void SqlExecutor::close()
{
    for (const Cursor &c : std::as_const(cursors_))
        sqlite3_finalize(c.stmt);
    cursors_.clear();
    sqlite::releaseShared(db_);
    db_ = nullptr;
}

int SqlExecutor::query(const QString &statement, const QVariantList &values)
{
    sqlite3_stmt *stmt = sqlite::prepare(db_, statement, values, &lastError_);
    if (!stmt)
        return 0;
    Cursor cursor{stmt};
    step(cursor);
    const int handle = nextCursor_++;
    cursors_.insert(handle, cursor);
    return handle;
}

void SqlExecutor::step(Cursor &cursor)
{
    const int rc = sqlite3_step(cursor.stmt);
    cursor.atEnd = rc != SQLITE_ROW;
    cursor.failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
    if (cursor.failed)
        lastError_ = sqlite::errorText(db_);
}

bool SqlExecutor::queryFailed(int cursor) const
{
    const auto it = cursors_.constFind(cursor);
    return it == cursors_.cend() || it->failed;
}

bool SqlExecutor::queryAtEnd(int cursor) const
{
    const auto it = cursors_.constFind(cursor);
    return it == cursors_.cend() || it->atEnd;
}

QVariant SqlExecutor::queryReadField(int cursor, const QString &column) const
{
    const auto it = cursors_.constFind(cursor);
    if (it == cursors_.cend() || it->atEnd)
        return QVariant();
    const int n = sqlite3_column_count(it->stmt);
    for (int i = 0; i < n; ++i) {
        if (QString::fromUtf8(sqlite3_column_name(it->stmt, i)).compare(column, Qt::CaseInsensitive) == 0)
            return sqlite::columnValue(it->stmt, i);
    }
    return QVariant();
}

void SqlExecutor::queryNext(int cursor)
{
    auto it = cursors_.find(cursor);
    if (it == cursors_.end() || it->atEnd)
        return;
    step(*it);
}

void SqlExecutor::queryClose(int cursor)
{
    auto it = cursors_.find(cursor);
    if (it == cursors_.end())
        return;
    sqlite3_finalize(it->stmt);
    cursors_.erase(it);
}

} // namespace platform
