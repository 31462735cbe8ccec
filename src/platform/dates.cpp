/*
 * Turns dates into text and text into dates, and supplies the current moment. The clock functions
 * share one stored moment: while it is valid, now() and today() answer from it instead of the
 * system clock.
 */
#include "platform/dates.h"

namespace platform {

QString DateFormatter::format(const QDate &date, const QString &pattern)
{
    QString out;
    out.reserve(pattern.size() + 8);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // A % that starts no known code, or ends the pattern, is copied as it stands. There is no
        // escape for it: "%%y" in 2026 gives "%2026", since the second % still starts a year.
        if (pattern[i] == u'%' && i + 1 < pattern.size()) {
            const QChar code = pattern[i + 1];
            if (code == u'y') {
                out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
                ++i;
                continue;
            }
            if (code == u'm' || code == u'd') {
                out += QStringLiteral("%1").arg(code == u'm' ? date.month() : date.day(), 2, 10,
                                                QLatin1Char('0'));
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

QString DateFormatter::format(const QDateTime &dateTime, const QString &pattern)
{
    return format(dateTime.date(), pattern);
}

QString DateFormatter::defaultText(const QDateTime &dateTime)
{
    // A date without a time shows as a date.
    if (dateTime.time() == QTime(0, 0))
        return dateTime.toString(QStringLiteral("yyyy-MM-dd"));
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime DateFormatter::parse(const QString &text)
{
    const QString t = text.trimmed();
    // Each form must match the whole trimmed text, and the first that does wins. "2026-3-5" fails
    // the two-digit forms and is read by "yyyy-M-d".
    for (const char *form : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "yyyy/MM/dd HH:mm:ss",
                             "yyyy/MM/dd", "yyyy-M-d", "yyyy/M/d"}) {
        const QString f = QString::fromLatin1(form);
        QDateTime dt = QDateTime::fromString(t, f);
        if (dt.isValid())
            return dt;
        // A form without hours may also be read as a plain date, which then stands for midnight.
        if (!f.contains(u'H')) {
            const QDate d = QDate::fromString(t, f);
            if (d.isValid())
                return QDateTime(d, QTime(0, 0));
        }
    }
    return {};
}

namespace {
QDateTime &fixedNow()
{
    // Starts out invalid, which now() takes to mean the system clock.
    static QDateTime moment;
    return moment;
}
} // namespace

QDateTime DateFormatter::now()
{
    return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime();
}

QDate DateFormatter::today()
{
    // Taken from now(), so a fixed moment governs the day as well.
    return now().date();
}

void DateFormatter::setFixedNow(const QDateTime &moment)
{
    fixedNow() = moment;
}

} // namespace platform
