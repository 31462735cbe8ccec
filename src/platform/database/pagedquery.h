#pragma once
// A query read a page at a time, for lists too long to read at once (every patient whose
// initials start with "z"). Each page is a statement of its own, run to its end, so nothing
// holds the file's lock between pages (see resultrows.h); the next page starts after the
// last row of the page before, so a row deleted or added meanwhile moves no other row out
// of the list or into it twice.
//
// The order:
// - orderByRowid(): the table's own order;
// - orderByKey(expression, from, before): the rows whose key lies in [from, before) (a null
//   `before`: no upper bound), in the key's order; rows of one key in the order the engine
//   gives them (an index's order), all in the same page, so a page can be longer than asked.
//   An index that starts with the expression answers each page as a range, without sorting.
// - orderByStartIgnoringCase(column, prefix): orderByKey over lower(column) for a prefix;
// - readAllAtOnce(orderBy): one page of every row, in any order (for short lists).
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

#include "platform/database/recordset.h"

namespace platform {

class DatabaseConnection;

class PagedQuery {
public:
    // The rows of `table` (a quoted name) that meet `condition` (empty: every row; its values
    // bound in order), with the `columns` a page gives (a column list as SELECT takes it).
    PagedQuery(DatabaseConnection &connection, QString columns, QString table, QString condition,
               QVariantList values);
    PagedQuery(const PagedQuery &) = delete;
    PagedQuery &operator=(const PagedQuery &) = delete;

    void orderByRowid();
    void orderByKey(QString expression, QVariant from, QVariant before);
    // The rows whose `column` (a quoted name) starts with `prefix`, the case of ASCII letters
    // ignored, ordered by lower(column): what an index on lower(column) answers page by page.
    void orderByStartIgnoringCase(const QString &column, const QString &prefix);
    void readAllAtOnce(QString orderBy);

    // Reads the next page of at most `count` rows (count < 0: every row left) and calls
    // eachRow with the set standing on each in turn. False when the statement failed; the
    // query is at its end then.
    bool readPage(int count, const std::function<void(const RecordSet &row)> &eachRow);
    bool atEnd() const { return atEnd_; }
    QString lastError() const { return lastError_; }

private:
    enum class Order { Rowid, Key, AllAtOnce };
    QString statement(const QString &select, const QStringList &more, const QString &order,
                      QVariantList &values) const;
    bool readRows(const QString &statement, const QVariantList &values,
                  const std::function<void(const RecordSet &row)> &eachRow);
    bool readRowidPage(int count, const std::function<void(const RecordSet &row)> &eachRow);
    bool readKeyPage(int count, const std::function<void(const RecordSet &row)> &eachRow);

    RecordSet rows_;
    QString columns_;
    QString table_;
    QString condition_;
    QVariantList values_;
    Order order_ = Order::Rowid;
    QString orderBy_; // the key expression, or the whole order of readAllAtOnce
    QVariant from_;
    QVariant before_;
    // Where the next page starts: after this rowid, or after every row of this key; invalid
    // before the first page.
    QVariant lastKey_;
    QVariant lastRowid_;
    bool atEnd_ = false;
    QString lastError_;
};

} // namespace platform
