#pragma once
// Helpers for writing statements safely: every value is bound, and the few names that
// come from settings enter a statement only quoted.
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace platform {

// "name" with inner quotes doubled: a table name from the settings file can never
// become SQL of its own.
QString quoteIdentifier(const QString &name);

// A value for a LIKE pattern whose own % and _ (and the escape \) match literally.
// Use with "LIKE ? ESCAPE '\'" and add only the wildcards the statement means.
QString escapeLike(const QString &value);

// A condition with the values it binds, in order.
struct SqlCondition {
    QString text;
    QVariantList values;
};

// The rows whose `column` (a quoted identifier) starts with prefix when the case of ASCII
// letters is ignored: what "column LIKE 'prefix%'" selects (prefix taken literally), written
// as a range over lower(column) so that an index on lower(column) answers it instead of a
// scan of the table.
SqlCondition startsWithIgnoringCase(const QString &column, const QString &prefix);

// The same as a range of lower(column): low <= lower(column) < high, where a null high means
// no upper bound (a prefix of the last code point only).
struct TextRange {
    QString low;
    QString high;
};
TextRange prefixRangeIgnoringCase(const QString &prefix);

} // namespace platform
