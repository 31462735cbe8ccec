#pragma once
// Dates to text by patterns built from %y (four-digit year), %m and %d (two digits each).
#include <QDateTime>
#include <QString>

namespace platform {

class DateFormatter {
public:
    // "%y-%m-%d" of 2026-03-05 gives "2026-03-05"; any other character is kept.
    static QString format(const QDate &date, const QString &pattern);
    static QString format(const QDateTime &dateTime, const QString &pattern);
    // The one text form of a date-time written without a pattern: "YYYY-MM-DD HH:MM:SS", and
    // "YYYY-MM-DD" for a time of exactly midnight. Stored values keep the full form.
    static QString defaultText(const QDateTime &dateTime);
    // Reads "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DD" or "YYYY/MM/DD"; invalid when it is neither.
    static QDateTime parse(const QString &text);
    // The system clock, unless a test has fixed the moment (the program never does).
    static QDateTime now();
    static QDate today();
    // Fixes the moment now() and today() give, so that a test reads the same day however long
    // it runs; an invalid moment gives the system clock back.
    static void setFixedNow(const QDateTime &moment);
};

} // namespace platform
