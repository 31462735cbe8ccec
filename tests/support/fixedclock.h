#pragma once
// A test that compares "today" as the program reads it with a date it wrote itself fixes the
// clock, so a run across midnight reads one day throughout.
#include <QDateTime>

#include "platform/dates.h"

namespace testsupport {

class FixedClock {
public:
    // An afternoon far from midnight and from any daylight-saving change.
    static QDateTime defaultMoment() { return QDateTime(QDate(2026, 12, 21), QTime(14, 30, 0)); }

    explicit FixedClock(const QDateTime &moment = defaultMoment()) { platform::DateFormatter::setFixedNow(moment); }
    ~FixedClock() { platform::DateFormatter::setFixedNow({}); }
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
};

} // namespace testsupport
