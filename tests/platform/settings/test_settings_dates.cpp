// The settings file (Chinese sections and keys, GB18030 files) and the date patterns.
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "platform/dates.h"
#include "platform/settings.h"

using namespace platform;

// Covers two small text-based helpers: settings kept in sectioned files, and dates turned into
// text and back. The settings tests write real files into a temporary directory and read them
// through readSetting, which is given the path on every call. One of them also looks at the raw
// file after writing. The date tests are pure conversions with fixed dates, so they do not depend
// on the clock.
class TestSettingsDates : public QObject {
    Q_OBJECT
private slots:
    void settingsAreWrittenLiterallyAndKeepOtherLines()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/配置.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The bytes are UTF-8 with CRLF line ends. The comment line and the second section are
        // there to show later that writing one key leaves the rest alone.
        file.write("; kept comment\r\n[医生姓名]\r\nvalue=王医生\r\n\r\n[西药]\r\n对应表名=药品0\r\n");
        file.close();

        QCOMPARE(readSetting(path, QStringLiteral("医生姓名"), QStringLiteral("value")), QStringLiteral("王医生"));
        QCOMPARE(readSetting(path, QStringLiteral("西药"), QStringLiteral("对应表名")), QStringLiteral("药品0"));
        QCOMPARE(readSetting(path, QStringLiteral("中药"), QStringLiteral("对应表名"), QStringLiteral("缺省")),
                 QStringLiteral("缺省"));
        // A key of another section is not found in this one.
        QCOMPARE(readSetting(path, QStringLiteral("西药"), QStringLiteral("value")), QString());

        // The three writes cover three cases: replacing an existing key, adding a key to an
        // existing section, and creating a section that is not there yet. The last value, "x=y",
        // contains an equals sign, so a line must be split at its first one only.
        QVERIFY(writeSetting(path, QStringLiteral("医生姓名"), QStringLiteral("value"), QStringLiteral("李医生")));
        QVERIFY(writeSetting(path, QStringLiteral("医生姓名"), QStringLiteral("科室"), QStringLiteral("内科")));
        QVERIFY(writeSetting(path, QStringLiteral("处方笺标题"), QStringLiteral("标题名称"), QStringLiteral("x=y")));
        QCOMPARE(readSetting(path, QStringLiteral("医生姓名"), QStringLiteral("value")), QStringLiteral("李医生"));
        QCOMPARE(readSetting(path, QStringLiteral("医生姓名"), QStringLiteral("科室")), QStringLiteral("内科"));
        QCOMPARE(readSetting(path, QStringLiteral("处方笺标题"), QStringLiteral("标题名称")), QStringLiteral("x=y"));
        QCOMPARE(readSetting(path, QStringLiteral("西药"), QStringLiteral("对应表名")), QStringLiteral("药品0"));
        // Reads the file directly, because a round trip through readSetting would also succeed if
        // the names had been stored in an escaped form.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.startsWith(QStringLiteral("; kept comment")));
        QVERIFY(text.contains(QStringLiteral("[医生姓名]"))); // literal, not escaped
    }

    void aGb18030FileIsRead()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/配置.ini");
        QStringEncoder gb("GB18030");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // readSetting is not told the encoding, so it has to work out from the content that this
        // is not UTF-8. The lines end in a bare LF here, which must work as well as CRLF.
        file.write(gb.encode(QStringLiteral("[医院名称]\nvalue=仁和医院\n")));
        file.close();
        QCOMPARE(readSetting(path, QStringLiteral("医院名称"), QStringLiteral("value")), QStringLiteral("仁和医院"));
    }

    // An absent file is no error: the caller's default comes back, just as for an absent section.
    void missingFileGivesDefaults()
    {
        QCOMPARE(readSetting(QStringLiteral("/nonexistent/配置.ini"), QStringLiteral("a"), QStringLiteral("b"),
                             QStringLiteral("住院")),
                 QStringLiteral("住院"));
    }

    // %y gives the four-digit year, and %m and %d are padded to two digits, so 5 March becomes 03
    // and 05.
    void datePatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("slashes") << "%y/%m/%d" << "2026/03/05";
        QTest::newRow("dashes") << "%y-%m-%d" << "2026-03-05";
        QTest::newRow("chinese") << "%y年%m月%d日" << "2026年03月05日";
        // A doubled percent sign is not an escape. Only the known placeholders are replaced, so
        // "%%x" stays as it is and %y becomes 2026.
        QTest::newRow("other text kept") << "%%x%y" << "%%x2026";
    }
    void datePatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(DateFormatter::format(QDate(2026, 3, 5), pattern), expected);
    }

    void defaultDateTimeTextRoundTrips()
    {
        // The single-digit hour, minute and second check the zero padding. The time has no
        // milliseconds, since the text stops at seconds and could not bring them back.
        const QDateTime t(QDate(2026, 12, 21), QTime(9, 5, 7));
        QCOMPARE(DateFormatter::defaultText(t), QStringLiteral("2026-12-21 09:05:07"));
        QCOMPARE(DateFormatter::parse(DateFormatter::defaultText(t)), t);
        // A date without a time is accepted too, while text that is no date gives an invalid
        // QDateTime, which callers can test with isValid.
        QCOMPARE(DateFormatter::parse(QStringLiteral("2026-12-21")).date(), QDate(2026, 12, 21));
        QVERIFY(!DateFormatter::parse(QStringLiteral("昨天")).isValid());
    }
};

QTEST_MAIN(TestSettingsDates)
#include "test_settings_dates.moc"
