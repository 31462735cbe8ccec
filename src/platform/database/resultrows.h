#pragma once
// Internal to the database layer: every row of one statement, read to its end at once.
//
// Why: a statement that has not run to its end keeps a read transaction open, and in
// rollback-journal mode that holds the file's shared lock, so no other process (a second
// copy of the program, a shell) can commit until it ends. A record set or query cursor
// left standing on a row between events would block every other program on the file.
// Reading all rows when the set opens ends the statement before the caller sees a row;
// the set is then also a snapshot of the rows as they were at open.
//
// Values are kept as the engine gave them (integer, real, text, bytes or NULL) in one
// block of memory, and converted when read as the engine converts them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3_stmt;

namespace platform::sqlite {

class ResultRows {
public:
    // Steps the prepared statement to its end and keeps its column names and every row;
    // the statement is reset afterwards. False when stepping failed (error() says why);
    // the rows read before the failure are kept.
    bool readAll(sqlite3_stmt *stmt);
    void clear();

    qsizetype rowCount() const { return rows_; }
    int columnCount() const { return int(names_.size()); }
    const QStringList &columnNames() const { return names_; }
    bool failed() const { return failed_; }
    const QString &error() const { return error_; }

    // The value with its type: qint64, double, QString, QByteArray, or invalid for NULL.
    QVariant value(qsizetype row, int column) const;
    // Converted as the engine's column functions convert: NULL gives an empty value, a
    // number read as text its text, a text read as a number its numeric beginning.
    QString text(qsizetype row, int column) const;
    double real(qsizetype row, int column) const;
    qint64 integer(qsizetype row, int column) const; // a real keeps its whole part
    QByteArray bytes(qsizetype row, int column) const;

private:
    enum class Type : quint8 { Null, Integer, Real, Text, Bytes };
    struct Cell {
        qint64 payload = 0; // the integer, the real's bits, or the offset in data_
        qint32 size = 0;    // bytes of a text or byte value
        Type type = Type::Null;
    };
    const Cell &cell(qsizetype row, int column) const { return cells_[row * names_.size() + column]; }
    const char *dataOf(const Cell &c) const { return data_.constData() + c.payload; }
    double realOf(const Cell &c) const;

    QStringList names_;
    QList<Cell> cells_;
    QByteArray data_; // the bytes of every text and byte value, one after the other
    qsizetype rows_ = 0;
    bool failed_ = false;
    QString error_;
};

} // namespace platform::sqlite
