#pragma once
// The SQL executor: for statements that change data (a document's bytes among their bound
// values) and for simple query cursors. It shares the one handle of its file with the
// database connection and its record sets (see sharedhandle.h). A cursor reads its rows
// when it opens, so one left open holds no lock (see resultrows.h).
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/database/resultrows.h"

struct sqlite3;

namespace platform {

struct SqlStatement {
    QString text;
    QVariantList values;
    // An update or delete that counts as done only when it changed a row: when it changes
    // none, executeAll undoes the whole transaction and fails.
    bool mustChangeRows = false;
};

class SqlExecutor {
public:
    SqlExecutor() = default;
    ~SqlExecutor();
    SqlExecutor(const SqlExecutor &) = delete;
    SqlExecutor &operator=(const SqlExecutor &) = delete;

    bool open(const QString &filePath, const QString &password);
    // Runs one statement with its values bound in order; a QByteArray value is bound as a
    // byte block. True on success.
    bool execute(const QString &statement, const QVariantList &values = {});
    // Rows inserted, updated or deleted by the last execute (0 after a failed one).
    qint64 changedRows() const { return changedRows_; }
    // Runs the statements in one transaction: all of them, or none when one fails
    // (a replacement made of a delete and an insert keeps the old row on failure).
    bool executeAll(const QList<SqlStatement> &statements);
    // True when the last executeAll failed because a statement that must change a row
    // changed none (the row is gone), not because a statement failed.
    bool lastFailureChangedNoRow() const { return changedNoRow_; }
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Query cursors: query() returns a handle (0 on failure) standing on the first row.
    int query(const QString &statement, const QVariantList &values = {});
    // True past the last row, and also when reading failed: queryFailed() tells the two apart.
    bool queryAtEnd(int cursor) const;
    // True when the cursor stopped on an error rather than after its last row (lastError()
    // says which); also for an unknown cursor.
    bool queryFailed(int cursor) const;
    // The column's value with its type: text, integer, real, bytes, or invalid for NULL.
    QVariant queryReadField(int cursor, const QString &column) const;
    void queryNext(int cursor);
    void queryClose(int cursor);

    QString lastError() const { return lastError_; }

private:
    struct Cursor {
        sqlite::ResultRows rows;
        qsizetype current = 0;
        bool atEnd() const { return current >= rows.rowCount(); }
        // Rows after a failure were never read: the end is a failure then.
        bool failed() const { return atEnd() && rows.failed(); }
    };
    // Moves the cursor onto the row it stands on now; notes an end that failed.
    void enter(const Cursor &cursor);
    sqlite3 *db_ = nullptr;
    QHash<int, Cursor> cursors_;
    int nextCursor_ = 1;
    QString lastError_;
    qint64 changedRows_ = 0;
    bool changedNoRow_ = false;
};

} // namespace platform
