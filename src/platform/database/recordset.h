#pragma once
// A record set: a cursor over the rows of one query on a DatabaseConnection, read and
// written by column name, as a desktop database's record set is.
//
// - After open() the cursor stands on the first row (isAtEnd() at once for no rows).
// - writeText/writeBytes change the current row; update() stores the changes. A change
//   not yet stored when the cursor moves on, or the set closes, is stored then, so a
//   loop that writes each row and calls update() once at the end loses nothing. A write
//   that could not be stored that way is not forgotten: close() returns false and
//   writesFailed() says so until the next open.
// - Writing needs a query on one table (the row is found again by its rowid); on a query
//   over several tables writes fail.
// - The rows are read when the set opens (and again by moveFirst): the set is a snapshot,
//   so a loop may change the table it reads, and a set left open holds no lock, neither
//   against a write of this process nor of another one on the same file.
// - A stored change or delete that finds its row gone (deleted meanwhile, by another
//   program too) fails: nothing is reported as done that changed nothing.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/database/resultrows.h"

namespace platform {

class DatabaseConnection;

class RecordSet {
public:
    RecordSet() = default;
    ~RecordSet();
    RecordSet(const RecordSet &) = delete;
    RecordSet &operator=(const RecordSet &) = delete;

    void bind(DatabaseConnection &connection);
    // Runs the query with its values bound in order. True when the statement ran.
    bool open(const QString &statement, const QVariantList &values = {});
    // Stores a pending change, then ends the query. False when a change written since open
    // could not be stored (lastError() says why).
    bool close();
    // True when a change written since open was lost: refused by writeText, or not stored
    // when the cursor moved on.
    bool writesFailed() const { return writesFailed_; }
    bool isOpen() const { return open_; }

    // The rows read, less those this set deleted.
    int recordCount() const;
    bool isAtEnd() const { return atEnd_; }
    // Stores a pending change, reads the rows again and stands on the first.
    void moveFirst();
    void moveNext();
    // 1 while the cursor stands on a row after the move, else 0.
    int moveNextAndTest();

    // The current row's value of the column; empty, 0 or invalid past the end, for NULL
    // and for a column the query does not have.
    void readText(const QString &column, QString &value) const { value = text(column); }
    void readReal(const QString &column, double &value) const { value = real(column); }
    void readInt(const QString &column, qint64 &value) const { value = integer(column); }
    void readInt(const QString &column, int &value) const { value = int(integer(column)); }
    void readDate(const QString &column, QDateTime &value) const { value = date(column); }
    void readBytes(const QString &column, QByteArray &value) const { value = bytes(column); }
    QString text(const QString &column) const;
    double real(const QString &column) const;
    qint64 integer(const QString &column) const;
    QDateTime date(const QString &column) const;
    QByteArray bytes(const QString &column) const;
    QVariant value(const QString &column) const;
    bool hasColumn(const QString &column) const;

    void writeText(const QString &column, const QString &value);
    bool writeBytes(const QString &column, const QByteArray &value);
    // Stores the pending changes of the current row. False when nothing could be stored.
    bool update();
    // Removes the current row from its table.
    bool deleteCurrent();

    QString lastError() const { return lastError_; }

private:
    int columnIndex(const QString &column) const;
    bool onRow() const { return open_ && !atEnd_; }
    bool readRows();
    void enterRow();
    bool storePending();
    bool rowChanged(const char *what);
    void resetRowState();

    DatabaseConnection *connection_ = nullptr;
    bool open_ = false;
    sqlite::ResultRows rows_;
    qsizetype current_ = 0;
    bool atEnd_ = true;
    QString statement_;
    QVariantList values_;
    QHash<QString, int> exactColumns_; // name as the query gives it -> index
    QHash<QString, int> columns_;      // lower-cased name -> index
    int rowidColumn_ = -1;
    QString table_;
    qint64 deletedRows_ = 0;
    // Column values changed on the current row: pending until stored, then shown by reads.
    QHash<int, QVariant> changed_;
    bool pending_ = false;
    bool currentDeleted_ = false;
    bool writesFailed_ = false;
    mutable QString lastError_;
};

} // namespace platform
