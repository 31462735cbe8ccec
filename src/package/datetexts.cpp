// Date texts: 年月日组合文本 and 取本地时间_组合.
#include <QDateTime>
#include <QString>
#include <type_traits>

#include "packageexport.h"
#include "platform/dates.h"
#include "platform/modulepackage.h"

// dateChoice 0 takes today, any other value the given date (an empty text when it is not
// a valid date). joined 0 gives the digits alone, "20261221"; any other value year, month
// and day joined by the separator, "2026-12-21".
PACKAGE_EXPORT QString 年月日组合文本(const QDateTime &dateTime, int dateChoice, const QString &separator, int joined)
{
    const QDate date = dateChoice == 0 ? platform::DateFormatter::today() : dateTime.date();
    if (!date.isValid())
        return {};
    using platform::DateFormatter;
    const QString between = joined == 0 ? QString() : separator;
    return DateFormatter::format(date, QStringLiteral("%y")) + between + DateFormatter::format(date, QStringLiteral("%m"))
           + between + DateFormatter::format(date, QStringLiteral("%d"));
}
PACKAGE_CHECK_TYPE(年月日组合文本);

// "YYYY-MM-DD HH:MM:SS.zzz". It becomes part of a prescription's title, so within one
// process each result is at least a millisecond later than the one before: two
// prescriptions made at the same moment still get different titles.
PACKAGE_EXPORT QString 取本地时间_组合()
{
    static QDateTime last;
    QDateTime now = platform::DateFormatter::now();
    if (last.isValid() && now <= last)
        now = last.addMSecs(1);
    last = now;
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}
PACKAGE_CHECK_TYPE(取本地时间_组合);
