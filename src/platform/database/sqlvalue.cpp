/*
 * Prepares text for use in SQL: names by quoting, LIKE values by escaping.
 */
#include "platform/database/sqlvalue.h"

namespace platform {

QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    // The name a"b comes out as "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString escapeLike(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size() + 4);
    for (const QChar c : value) {
        // For example, 50%_a becomes 50\%\_a.
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

} // namespace platform
