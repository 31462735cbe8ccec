#pragma once
// A Gregorian date in the Chinese lunisolar calendar, as ICU's Chinese calendar reckons it
// (months begin on the day of the new moon in China Standard Time).
#include <QDate>
#include <QList>
#include <QString>

namespace calculations {

struct LunarMonth {
    int number = 0;     // 1..12
    bool leap = false;  // a leap month repeats the number of the month before it
    int days = 0;       // 29 or 30
    QDate firstDay;     // its first day, Gregorian
};

struct LunarDate {
    bool valid = false;
    int year = 0;        // the Gregorian year in which this lunar year began
    int cycleYear = 0;   // 1..60 in the sexagenary cycle, 1 being 甲子
    int month = 0;       // 1..12
    bool leapMonth = false;
    int day = 0;         // 1..30
    int monthDays = 0;   // 29 or 30
    QList<LunarMonth> monthsOfYear; // the 12 or 13 months of this lunar year
};

// The lunar date of a Gregorian date; valid is false outside the calendar's range or when
// the calendar data cannot be loaded.
LunarDate lunarDate(const QDate &date);

// "甲辰" for cycle year 41.
QString stemBranchYear(int cycleYear);
// "龙" for cycle year 41.
QString zodiacAnimal(int cycleYear);
// "正月", "二月" … "十月", "冬月", "腊月"; with "闰" before a leap month.
QString lunarMonthName(int month, bool leap);
// "初一" … "初十", "十一" … "二十", "廿一" … "三十".
QString lunarDayName(int day);
// The month that is leap in this lunar year, 0 for none.
int leapMonthOfYear(const LunarDate &date);
// "甲辰年（龙年）正月初一", the whole text a user reads.
QString lunarDateText(const LunarDate &date);

} // namespace calculations
