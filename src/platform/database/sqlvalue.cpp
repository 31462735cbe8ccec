#include "platform/database/sqlvalue.h"

#include "platform/asciicase.h"

namespace platform {
namespace {

// The least text above every text that starts with prefix, comparing code point by code
// point as the engine compares UTF-8 texts; a null text when there is none (the prefix is
// empty or made of the last code point only).
QString textAfterEveryExtensionOf(const QString &prefix)
{
    QList<uint> codePoints = prefix.toUcs4();
    while (!codePoints.isEmpty()) {
        uint last = codePoints.takeLast();
        if (last < 0x10FFFF) {
            ++last;
            if (last >= 0xD800 && last <= 0xDFFF) // no text holds a surrogate
                last = 0xE000;
            codePoints.append(last);
            return QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData()), codePoints.size());
        }
    }
    return {};
}

} // namespace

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

TextRange prefixRangeIgnoringCase(const QString &prefix)
{
    const QString low = foldAsciiCase(prefix); // as the engine's lower(), which folds A-Z only
    return {low, textAfterEveryExtensionOf(low)};
}

SqlCondition startsWithIgnoringCase(const QString &column, const QString &prefix)
{
    const QString expression = QStringLiteral("lower(%1)").arg(column);
    const TextRange range = prefixRangeIgnoringCase(prefix);
    if (range.high.isNull())
        return {expression + QStringLiteral(" >= ?"), {range.low}};
    return {QStringLiteral("%1 >= ? AND %1 < ?").arg(expression), {range.low, range.high}};
}

} // namespace platform
