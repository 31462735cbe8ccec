/*
 * Runs data-changing statements and reading cursors over the shared handle that open() takes and
 * close() gives back. A query copies its rows into a numbered entry of cursors_, and stepping or
 * reading fields then works on that copy. Failures are noted in lastError_, which a later
 * successful statement does not clear, so it counts only after a call that failed.
 */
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
    changedNoRow_ = false;
    // IMMEDIATE asks for the write lock now, so a lock held elsewhere fails the call before any
    // statement has run. BEGIN also fails when the shared handle already has a transaction open;
    // no ROLLBACK follows here, as it would undo that one.
    if (!sqlite::run(db_, QStringLiteral("BEGIN IMMEDIATE"), {}, &lastError_))
        return false;
    for (const SqlStatement &s : statements) {
        bool done = sqlite::run(db_, s.text, s.values, &lastError_);
        if (done && s.mustChangeRows && sqlite3_changes(db_) == 0) {
            lastError_ = QStringLiteral("no row changed: ") + s.text;
            changedNoRow_ = true;
            done = false;
        }
        if (!done) {
            // The rollback reports into a throwaway string so that lastError_ keeps the cause.
            QString ignored;
            sqlite::run(db_, QStringLiteral("ROLLBACK"), {}, &ignored);
            return false;
        }
    }
    // A failed COMMIT can leave the transaction open, and later writes through the shared handle
    // would then join it.
    if (!sqlite::run(db_, QStringLiteral("COMMIT"), {}, &lastError_)) {
        QString ignored;
        sqlite::run(db_, QStringLiteral("ROLLBACK"), {}, &ignored);
        return false;
    }
    return true;
}

void SqlExecutor::close()
{
    // nextCursor_ keeps counting, so a number from before the close stays unknown after reopening.
    cursors_.clear();
    sqlite::releaseShared(db_);
    db_ = nullptr;
}

int SqlExecutor::query(const QString &statement, const QVariantList &values)
{
    sqlite3_stmt *stmt = sqlite::prepare(db_, statement, values, &lastError_);
    if (!stmt)
        return 0;
    const int handle = nextCursor_++;
    Cursor &cursor = cursors_[handle];
    cursor.rows.readAll(stmt);
    sqlite3_finalize(stmt);
    // A read that failed before its first row still gets a handle; its error is noted here.
    enter(cursor);
    return handle;
}

void SqlExecutor::enter(const Cursor &cursor)
{
    if (cursor.failed())
        lastError_ = cursor.rows.error();
}

bool SqlExecutor::queryFailed(int cursor) const
{
    const auto it = cursors_.constFind(cursor);
    return it == cursors_.cend() || it->failed();
}

bool SqlExecutor::queryAtEnd(int cursor) const
{
    const auto it = cursors_.constFind(cursor);
    return it == cursors_.cend() || it->atEnd();
}

// An unknown cursor, a position past the end and an unknown column give the same invalid value as
// NULL.
QVariant SqlExecutor::queryReadField(int cursor, const QString &column) const
{
    const auto it = cursors_.constFind(cursor);
    if (it == cursors_.cend() || it->atEnd())
        return QVariant();
    const QStringList &names = it->rows.columnNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(column, Qt::CaseInsensitive) == 0)
            return it->rows.value(it->current, i);
    }
    return QVariant();
}

void SqlExecutor::queryNext(int cursor)
{
    auto it = cursors_.find(cursor);
    if (it == cursors_.end() || it->atEnd())
        return;
    ++it->current;
    enter(*it);
}

void SqlExecutor::queryClose(int cursor)
{
    cursors_.remove(cursor);
}

} // namespace platform
