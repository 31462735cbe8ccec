// Solar terms against the published dates and times, and lunar dates from the Chinese
// calendar: leap months, New Year's days and the last day of a year.
#include <QTest>

#include "package/calculations/lunardate.h"
#include "package/calculations/solarterms.h"

using namespace calculations;

namespace {

// Finds a term by its Chinese name. When the year has no such term, the result is a default one
// whose moment is invalid, which solarTermDates tests first.
SolarTerm termOf(int year, const QString &name)
{
    for (const SolarTerm &t : solarTermsOfYear(year)) {
        if (t.name == name)
            return t;
    }
    return {};
}

} // namespace

class TestPackageCalendars : public QObject {
    Q_OBJECT

private slots:
    void solarTermDates_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QDateTime>("published"); // China Standard Time, to the minute
        // The text names no zone, so it is parsed as local time of the machine. The test therefore
        // compares date and clock time separately, not the two instants.
        const auto row = [](int year, const char *term, const char *moment) {
            QTest::addRow("%d %s", year, term)
                << year << QString::fromUtf8(term)
                << QDateTime::fromString(QString::fromLatin1(moment), QStringLiteral("yyyy-MM-dd HH:mm"));
        };
        row(2019, "立春", "2019-02-04 11:14");
        row(2019, "春分", "2019-03-21 05:58");
        row(2019, "夏至", "2019-06-21 23:54"); // a few minutes before midnight
        row(2019, "冬至", "2019-12-22 12:19");
        row(2020, "立春", "2020-02-04 17:03");
        row(2020, "冬至", "2020-12-21 18:02");
        row(2021, "立春", "2021-02-03 22:59");
        row(2021, "春分", "2021-03-20 17:37");
        row(2021, "冬至", "2021-12-21 23:59"); // one minute before midnight
        row(2022, "春分", "2022-03-20 23:33");
        row(2022, "冬至", "2022-12-22 05:48");
        row(2023, "立春", "2023-02-04 10:42");
        row(2023, "春分", "2023-03-21 05:24");
        row(2023, "夏至", "2023-06-21 22:57");
        row(2024, "立春", "2024-02-04 16:27");
        row(2024, "春分", "2024-03-20 11:06");
        row(2024, "夏至", "2024-06-21 04:51");
        row(2024, "秋分", "2024-09-22 20:44");
        row(2024, "冬至", "2024-12-21 17:21");
        row(2025, "立春", "2025-02-03 22:10");
        row(2025, "春分", "2025-03-20 17:01");
        row(2025, "夏至", "2025-06-21 10:42");
        row(2025, "冬至", "2025-12-21 23:03");
        row(2026, "立春", "2026-02-04 04:02");
        row(2026, "春分", "2026-03-20 22:46");
        row(2026, "夏至", "2026-06-21 16:24");
        row(2026, "冬至", "2026-12-22 04:50");
    }
    // The day is exact; the time within two minutes of the published one.
    void solarTermDates()
    {
        QFETCH(int, year);
        QFETCH(QString, term);
        QFETCH(QDateTime, published);
        const SolarTerm found = termOf(year, term);
        QVERIFY2(found.moment.isValid(), qPrintable(term));
        // With the moment at UTC+8, its date and time fields are Chinese ones in whatever zone the
        // test runs.
        QCOMPARE(found.moment.offsetFromUtc(), 8 * 3600);
        QCOMPARE(found.moment.date(), published.date());
        // Comparing clock times works only because the dates are already known to be equal: 00:01
        // against 23:59 would look almost a day apart. The division drops seconds, so 179 seconds
        // count as 2 minutes and pass, while 180 count as 3 and fail.
        const qint64 minutes = qAbs(found.moment.time().secsTo(published.time())) / 60;
        QVERIFY2(minutes <= 2, qPrintable(found.moment.toString(Qt::ISODate)));
    }

    // A year's 24 terms in order, 15° apart, each 14 to 17 days after the one before.
    void solarTermsOfAYear_data()
    {
        QTest::addColumn<int>("year");
        for (int year : {1900, 1949, 2000, 2024, 2100})
            QTest::addRow("%d", year) << year;
    }
    void solarTermsOfAYear()
    {
        QFETCH(int, year);
        const QList<SolarTerm> terms = solarTermsOfYear(year);
        QCOMPARE(terms.size(), 24);
        // The list follows the Gregorian year, from 小寒 in January to 冬至 in December, so both ends
        // must lie in the year asked for.
        QCOMPARE(terms.first().name, QStringLiteral("小寒"));
        QCOMPARE(terms.last().name, QStringLiteral("冬至"));
        QCOMPARE(terms.first().moment.date().year(), year);
        QCOMPARE(terms.last().moment.date().year(), year);
        for (qsizetype i = 1; i < terms.size(); ++i) {
            // Adding 360 keeps the step positive where the longitude wraps: from 345 to 0 it is (0
            // - 345 + 360) % 360 = 15.
            QCOMPARE((terms[i].longitude - terms[i - 1].longitude + 360) % 360, 15);
            const qint64 days = terms[i - 1].moment.daysTo(terms[i].moment);
            QVERIFY2(days >= 14 && days <= 17, qPrintable(terms[i].name));
            // Feeds the moment back into the sun's position. Unix seconds become days, a constant
            // shifts the starting point, and delta T is turned from seconds into days before it is
            // added.
            const double reached = apparentSolarLongitude(
                double(terms[i].moment.toUTC().toSecsSinceEpoch()) / 86400 + 2440587.5
                + deltaTSeconds(year) / 86400);
            // std::remainder gives the shortest signed distance: 359.9999 reached for a longitude
            // of 0 is off by -0.0001, not by almost a full circle.
            const double off = std::remainder(reached - terms[i].longitude, 360.0);
            // The sun moves about one degree a day, so 0.001° is roughly a minute and a half.
            QVERIFY2(qAbs(off) < 0.001, qPrintable(terms[i].name));
        }
    }

    void solarTermsOutsideTheYears()
    {
        // One year beyond either limit yields an empty list, not terms computed outside the
        // supported range.
        QVERIFY(solarTermsOfYear(kFirstSolarTermYear - 1).isEmpty());
        QVERIFY(solarTermsOfYear(kLastSolarTermYear + 1).isEmpty());
    }

    void lunarDates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lunarYear");
        QTest::addColumn<int>("leapMonth"); // of that lunar year
        // The leap argument is the number of the repeated month, 0 for a year without one. It
        // describes the whole lunar year, even when the date is in an ordinary month.
        const auto row = [](const char *name, QDate date, const char *text, int year, int leap) {
            QTest::newRow(name) << date << QString::fromUtf8(text) << year << leap;
        };
        row("New Year 2024", QDate(2024, 2, 10), "甲辰年（龙年）正月初一", 2024, 0);
        // 9 February 2024 still belongs to lunar year 2023 with its leap 2nd month; one day later
        // the year is 2024 and the leap month 0.
        row("New Year's Eve 2024", QDate(2024, 2, 9), "癸卯年（兔年）腊月三十", 2023, 2);
        row("New Year 2025", QDate(2025, 1, 29), "乙巳年（蛇年）正月初一", 2025, 6);
        row("New Year 2026", QDate(2026, 2, 17), "丙午年（马年）正月初一", 2026, 0);
        // Neighbouring days on both sides of the change: 24 July closes the ordinary 6th month and
        // 25 July opens its repeat, told apart by 闰.
        row("leap 6th month begins", QDate(2025, 7, 25), "乙巳年（蛇年）闰六月初一", 2025, 6);
        row("last day of the 6th month", QDate(2025, 7, 24), "乙巳年（蛇年）六月三十", 2025, 6);
        row("leap 2nd month 2023", QDate(2023, 3, 22), "癸卯年（兔年）闰二月初一", 2023, 2);
        row("mid-autumn 2024", QDate(2024, 9, 17), "甲辰年（龙年）八月十五", 2024, 0);
        row("Gregorian new year before lunar", QDate(2025, 1, 1), "甲辰年（龙年）腊月初二", 2024, 0);
        row("21st day", QDate(2024, 3, 1), "甲辰年（龙年）正月廿一", 2024, 0);
    }
    void lunarDates()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QFETCH(int, lunarYear);
        QFETCH(int, leapMonth);
        const LunarDate lunar = lunarDate(date);
        QVERIFY(lunar.valid);
        QCOMPARE(lunarDateText(lunar), text);
        QCOMPARE(lunar.year, lunarYear);
        QCOMPARE(leapMonthOfYear(lunar), leapMonth);
    }

    // The months of a lunar year follow each other without gap and end where the next
    // year begins.
    void monthsOfALunarYear()
    {
        // A day anywhere in the lunar year brings the list of all its months; the leap month makes
        // it 13 instead of 12.
        const LunarDate lunar = lunarDate(QDate(2025, 8, 1));
        QCOMPARE(lunar.monthsOfYear.size(), 13);
        QCOMPARE(lunar.monthsOfYear.first().firstDay, QDate(2025, 1, 29));
        for (qsizetype i = 1; i < lunar.monthsOfYear.size(); ++i) {
            const LunarMonth &before = lunar.monthsOfYear[i - 1];
            // The 6th month, for example, starts on 25 June 2025 and has 30 days, so the leap
            // month must start on 25 July.
            QCOMPARE(before.firstDay.addDays(before.days), lunar.monthsOfYear[i].firstDay);
        }
        const LunarMonth &last = lunar.monthsOfYear.last();
        QCOMPARE(last.firstDay.addDays(last.days), QDate(2026, 2, 17));
        // Index 5 holds the ordinary 6th month and index 6 its repeat. Both carry number 6, so a
        // month is identified by number and leap flag together.
        QCOMPARE(lunar.monthsOfYear[6].number, 6);
        QVERIFY(lunar.monthsOfYear[6].leap);
    }

    void namesOfTheCycle()
    {
        // Positions in the cycle run from 1 to 60. Stems repeat every 10 years and branches every
        // 12, so position 60 ends both series, and the zodiac with them.
        QCOMPARE(stemBranchYear(1), QStringLiteral("甲子"));
        QCOMPARE(stemBranchYear(60), QStringLiteral("癸亥"));
        QCOMPARE(zodiacAnimal(60), QStringLiteral("猪"));
        QCOMPARE(stemBranchYear(0), QString());
        QCOMPARE(lunarMonthName(11, false), QStringLiteral("冬月"));
        QCOMPARE(lunarMonthName(1, true), QStringLiteral("闰正月"));
        QCOMPARE(lunarDayName(10), QStringLiteral("初十"));
        QCOMPARE(lunarDayName(19), QStringLiteral("十九"));
        QCOMPARE(lunarDayName(20), QStringLiteral("二十"));
        // Lunar months have at most 30 days, so 31 has no name.
        QCOMPARE(lunarDayName(31), QString());
        QVERIFY(!lunarDate(QDate()).valid);
    }
};

// These checks need no event loop, so they run without an application object.
QTEST_APPLESS_MAIN(TestPackageCalendars)
#include "test_package_calendars.moc"
