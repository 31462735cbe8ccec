#include "platform/database/pagedquery.h"

#include "platform/database/sqlvalue.h"

namespace platform {
namespace {

// The names the page gives the key and the rowid of each row, to start the next page after
// the last one.
const QString kKeyColumn = QStringLiteral("page_key_");
const QString kRowidColumn = QStringLiteral("page_rowid_");

} // namespace

PagedQuery::PagedQuery(DatabaseConnection &connection, QString columns, QString table, QString condition,
                       QVariantList values)
    : columns_(std::move(columns)), table_(std::move(table)), condition_(std::move(condition)),
      values_(std::move(values))
{
    rows_.bind(connection);
}

void PagedQuery::orderByRowid()
{
    order_ = Order::Rowid;
    orderBy_.clear();
}

void PagedQuery::orderByKey(QString expression, QVariant from, QVariant before)
{
    order_ = Order::Key;
    orderBy_ = std::move(expression);
    from_ = std::move(from);
    before_ = std::move(before);
}

void PagedQuery::orderByStartIgnoringCase(const QString &column, const QString &prefix)
{
    const TextRange range = prefixRangeIgnoringCase(prefix);
    orderByKey(QStringLiteral("lower(%1)").arg(column), range.low,
               range.high.isNull() ? QVariant() : QVariant(range.high));
}

void PagedQuery::readAllAtOnce(QString orderBy)
{
    order_ = Order::AllAtOnce;
    orderBy_ = std::move(orderBy);
}

// SELECT `select` FROM the table WHERE the query's condition AND `more` (values bound in
// order) ORDER BY `order`.
QString PagedQuery::statement(const QString &select, const QStringList &more, const QString &order,
                              QVariantList &values) const
{
    QStringList conditions;
    values.clear();
    if (!condition_.isEmpty()) {
        conditions << u'(' + condition_ + u')';
        values << values_;
    }
    conditions << more;
    QString statement = QStringLiteral("SELECT %1 FROM %2").arg(select, table_);
    if (!conditions.isEmpty())
        statement += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!order.isEmpty())
        statement += QStringLiteral(" ORDER BY ") + order;
    return statement;
}

bool PagedQuery::readRows(const QString &statement, const QVariantList &values,
                          const std::function<void(const RecordSet &row)> &eachRow)
{
    if (!rows_.open(statement, values)) {
        lastError_ = rows_.lastError();
        atEnd_ = true;
        return false;
    }
    for (; !rows_.isAtEnd(); rows_.moveNext())
        eachRow(rows_);
    rows_.close();
    return true;
}

bool PagedQuery::readPage(int count, const std::function<void(const RecordSet &row)> &eachRow)
{
    if (atEnd_)
        return true;
    QVariantList values;
    switch (order_) {
    case Order::AllAtOnce:
        atEnd_ = true;
        return readRows(statement(columns_, {}, orderBy_, values), values, eachRow);
    case Order::Rowid:
        return readRowidPage(count, eachRow);
    case Order::Key:
        return readKeyPage(count, eachRow);
    }
    return false;
}

bool PagedQuery::readRowidPage(int count, const std::function<void(const RecordSet &row)> &eachRow)
{
    QStringList more;
    QVariantList bound;
    if (lastRowid_.isValid()) {
        more << QStringLiteral("rowid > ?");
        bound << lastRowid_;
    }
    QVariantList values;
    QString page = statement(columns_ + QStringLiteral(", rowid AS %1").arg(kRowidColumn), more,
                             QStringLiteral("rowid"), values);
    page += QStringLiteral(" LIMIT ?");
    values << bound << count;
    int read = 0;
    const bool ran = readRows(page, values, [&](const RecordSet &row) {
        eachRow(row);
        lastRowid_ = row.value(kRowidColumn);
        ++read;
    });
    atEnd_ = atEnd_ || count < 0 || read < count;
    return ran;
}

// A page ends with every row of its last key: the engine gives the rows of one key in its
// index's order, which no later page could continue. So the page is every row up to the key
// of the count-th row, found first.
bool PagedQuery::readKeyPage(int count, const std::function<void(const RecordSet &row)> &eachRow)
{
    // One lower and one upper bound each time: the engine starts and ends the index range at
    // the first bound it finds of each kind.
    const bool continues = lastKey_.isValid();
    const QString lower = orderBy_ + (continues ? QStringLiteral(" > ?") : QStringLiteral(" >= ?"));
    const QVariant start = continues ? lastKey_ : from_;
    QVariant boundary;
    QVariantList values;
    if (count >= 0) {
        QStringList more{lower};
        if (!before_.isNull())
            more << orderBy_ + QStringLiteral(" < ?");
        QString find = statement(orderBy_ + QStringLiteral(" AS ") + kKeyColumn, more, orderBy_, values);
        find += QStringLiteral(" LIMIT 1 OFFSET ?");
        values << start;
        if (!before_.isNull())
            values << before_;
        values << qMax(count, 1) - 1;
        if (!readRows(find, values, [&boundary](const RecordSet &row) { boundary = row.value(kKeyColumn); }))
            return false;
    }
    QStringList more{lower};
    QVariantList bound{start};
    if (boundary.isValid()) {
        more << orderBy_ + QStringLiteral(" <= ?");
        bound << boundary;
    } else if (!before_.isNull()) {
        more << orderBy_ + QStringLiteral(" < ?");
        bound << before_;
    }
    const QString page = statement(columns_, more, orderBy_, values);
    values << bound;
    const bool ran = readRows(page, values, eachRow);
    lastKey_ = boundary;
    atEnd_ = atEnd_ || !boundary.isValid();
    return ran;
}

} // namespace platform
