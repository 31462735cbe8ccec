/*
 * Converts a Gregorian date with ICU's Chinese calendar, then reuses the same calendar object to
 * list the months of that lunar year. The remaining functions turn the resulting numbers into
 * Chinese names, and lunarDateText joins them. ICU calls share one status that stays failed once
 * an error occurs, so it is judged at the end through valid; the other fields count only when that
 * is true.
 */
#include "package/calculations/lunardate.h"

#include <QDateTime>
#include <QTimeZone>
#include <memory>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace calculations {
namespace {

// Ten stems and twelve branches, each indexed by the cycle year less one, modulo its own length;
// the animals run parallel to the branches.
const char16_t kStems[] = u"甲乙丙丁戊己庚辛壬癸";
const char16_t kBranches[] = u"子丑寅卯辰巳午未申酉戌亥";
const char16_t kAnimals[] = u"鼠牛虎兔龙蛇马羊猴鸡狗猪";

// Both calendars at a fixed UTC+8, so a date means the same day in China whatever the
// machine's zone (and no daylight saving of past years shifts it).
constexpr int kChinaOffsetSeconds = 8 * 3600;

// Returns null when ICU cannot create the calendar. createInstance takes ownership of the time
// zone, so it is not deleted here.
std::unique_ptr<icu::Calendar> chineseCalendar()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
        icu::TimeZone::createTimeZone(icu::UnicodeString(u"GMT+08:00")),
        icu::Locale("zh_CN@calendar=chinese"), status));
    if (U_FAILURE(status))
        return nullptr;
    return calendar;
}

// Must use the same offset as the calendar: a month's first day starts at midnight UTC+8, which is
// still the previous day in UTC.
QDate gregorianDate(UDate millis)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(millis), QTimeZone(kChinaOffsetSeconds)).date();
}

} // namespace

LunarDate lunarDate(const QDate &date)
{
    LunarDate lunar;
    std::unique_ptr<icu::Calendar> calendar = chineseCalendar();
    if (!date.isValid() || !calendar)
        return lunar;
    UErrorCode status = U_ZERO_ERROR;
    // Noon lies well inside the day, away from the midnight boundaries.
    const QDateTime noon(date, QTime(12, 0), QTimeZone(kChinaOffsetSeconds));
    calendar->setTime(UDate(noon.toMSecsSinceEpoch()), status);
    const int extendedYear = calendar->get(UCAL_EXTENDED_YEAR, status);
    lunar.cycleYear = calendar->get(UCAL_YEAR, status);
    lunar.month = calendar->get(UCAL_MONTH, status) + 1;
    lunar.leapMonth = calendar->get(UCAL_IS_LEAP_MONTH, status) != 0;
    lunar.day = calendar->get(UCAL_DATE, status);
    lunar.monthDays = calendar->getActualMaximum(UCAL_DATE, status);
    // ICU counts the extended year from 2637 BCE.
    lunar.year = extendedYear - 2637;

    // Walk the months of this lunar year from its first day.
    calendar->clear();
    // The cleared time fields leave midnight, so these four values name the start of the first day
    // of the first, non-leap month.
    calendar->set(UCAL_EXTENDED_YEAR, extendedYear);
    calendar->set(UCAL_MONTH, 0);
    calendar->set(UCAL_IS_LEAP_MONTH, 0);
    calendar->set(UCAL_DATE, 1);
    // A lunar year has 12 or 13 months, so the year check normally ends the loop; the bound of 14
    // keeps it finite regardless.
    for (int i = 0; i < 14 && U_SUCCESS(status); ++i) {
        if (calendar->get(UCAL_EXTENDED_YEAR, status) != extendedYear)
            break;
        LunarMonth month;
        month.number = calendar->get(UCAL_MONTH, status) + 1;
        month.leap = calendar->get(UCAL_IS_LEAP_MONTH, status) != 0;
        month.days = calendar->getActualMaximum(UCAL_DATE, status);
        month.firstDay = gregorianDate(calendar->getTime(status));
        lunar.monthsOfYear.append(month);
        // Steps to the next month in sequence, so a leap month gets its own entry after the month
        // whose number it repeats.
        calendar->add(UCAL_MONTH, 1, status);
    }
    lunar.valid = U_SUCCESS(status) && lunar.cycleYear >= 1 && lunar.cycleYear <= 60
        && !lunar.monthsOfYear.isEmpty();
    return lunar;
}

QString stemBranchYear(int cycleYear)
{
    if (cycleYear < 1 || cycleYear > 60)
        return {};
    // Cycle year 41 gives 40 % 10 = 0, 甲, and 40 % 12 = 4, 辰.
    return QString(QChar(kStems[(cycleYear - 1) % 10])) + QChar(kBranches[(cycleYear - 1) % 12]);
}

QString zodiacAnimal(int cycleYear)
{
    if (cycleYear < 1 || cycleYear > 60)
        return {};
    return QString(QChar(kAnimals[(cycleYear - 1) % 12]));
}

QString lunarMonthName(int month, bool leap)
{
    static const char16_t *const names[] = {u"正", u"二", u"三", u"四", u"五", u"六",
                                            u"七", u"八", u"九", u"十", u"冬", u"腊"};
    if (month < 1 || month > 12)
        return {};
    return (leap ? QStringLiteral("闰") : QString()) + QString::fromUtf16(names[month - 1]) + QStringLiteral("月");
}

QString lunarDayName(int day)
{
    static const char16_t digits[] = u"一二三四五六七八九十";
    if (day < 1 || day > 30)
        return {};
    // The round days are handled first because day % 10 - 1 would be -1 for them and index before
    // the digits.
    if (day == 10)
        return QStringLiteral("初十");
    if (day == 20)
        return QStringLiteral("二十");
    if (day == 30)
        return QStringLiteral("三十");
    static const char16_t *const tens[] = {u"初", u"十", u"廿"};
    // Day 21 takes tens[2] and digits[0], 廿一; day 9 takes tens[0] and digits[8], 初九.
    return QString::fromUtf16(tens[day / 10]) + QChar(digits[day % 10 - 1]);
}

// Gives the number that the leap month repeats, so 2 means a 闰二月 follows the ordinary second
// month. An empty month list also gives 0.
int leapMonthOfYear(const LunarDate &date)
{
    for (const LunarMonth &m : date.monthsOfYear) {
        if (m.leap)
            return m.number;
    }
    return 0;
}

QString lunarDateText(const LunarDate &date)
{
    if (!date.valid)
        return {};
    return QStringLiteral("%1年（%2年）%3%4")
        .arg(stemBranchYear(date.cycleYear), zodiacAnimal(date.cycleYear),
             lunarMonthName(date.month, date.leapMonth), lunarDayName(date.day));
}

} // namespace calculations
