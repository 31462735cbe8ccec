// The settings file (Chinese sections and keys, GB18030 files) and the date patterns.
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dates.h"
#include "platform/settings.h"

using namespace platform;

namespace {

// Writes through the existing file instead of replacing it: Truncate empties it, so its inode
// stays the same and a change made here is a change in place. The file is closed when the local
// object goes out of scope, so the bytes are on disk before the caller reads. A failed QVERIFY
// returns from this helper only; the test that called it is marked failed but runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Counts the times a file is opened, as the kernel sees them.
class OpenCounter {
public:
    // The watch holds the inode found at the path now, not the path itself. A file renamed over it
    // later is not watched.
    explicit OpenCounter(const QString &path) : fd_(inotify_init1(IN_NONBLOCK))
    {
        inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~OpenCounter() { ::close(fd_); }
    // Drains the queue and returns the running total since construction, so a caller interested in
    // one step compares two calls. The kernel merges identical events that are still unread, so
    // several opens between two calls may count as one: the result tells none from some.
    int opens()
    {
        // The events are read in place through a cast pointer, so the raw buffer needs their
        // alignment.
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        // The descriptor is non-blocking: an empty queue makes read return -1 and ends the loop,
        // where a blocking one would hang the test.
        while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                // The queue also carries events nobody asked for, such as the notice that a watch
                // has ended, so the mask is tested.
                if (event->mask & IN_OPEN)
                    ++opens_;
                // Records vary in length: a fixed header, then len bytes of name. One read may
                // return several, so the step is taken from the record itself.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return opens_;
    }

private:
    int fd_;
    int opens_ = 0;
};

} // namespace

// Qt Test runs the private slots as tests, and a slot with the suffix _data supplies the rows for
// its namesake. Tests that write use a temporary directory of their own, so no settings carry over
// from one to the next.
class TestSettingsDates : public QObject {
    Q_OBJECT
private slots:
    void settingsAreWrittenLiterallyAndKeepOtherLines()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/配置.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("; kept comment\r\n[医生姓名]\r\nvalue=王医生\r\n\r\n[西药]\r\n对应表名=药品0\r\n");
        file.close();

        QCOMPARE(readSetting(path, QStringLiteral("医生姓名"), QStringLiteral("value")), QStringLiteral("王医生"));
        QCOMPARE(readSetting(path, QStringLiteral("西药"), QStringLiteral("对应表名")), QStringLiteral("药品0"));
        QCOMPARE(readSetting(path, QStringLiteral("中药"), QStringLiteral("对应表名"), QStringLiteral("缺省")),
                 QStringLiteral("缺省"));
        // A key of another section is not found in this one.
        QCOMPARE(readSetting(path, QStringLiteral("西药"), QStringLiteral("value")), QString());

        // The three writes cover the three cases: an existing key replaced, a new key in an
        // existing section, and a new section with its first key.
        QVERIFY(writeSetting(path, QStringLiteral("医生姓名"), QStringLiteral("value"), QStringLiteral("李医生")));
        QVERIFY(writeSetting(path, QStringLiteral("医生姓名"), QStringLiteral("科室"), QStringLiteral("内科")));
        // The value holds an equals sign itself. Only the first one in the line separates key from
        // value, so x=y must come back whole.
        QVERIFY(writeSetting(path, QStringLiteral("处方笺标题"), QStringLiteral("标题名称"), QStringLiteral("x=y")));
        QCOMPARE(readSetting(path, QStringLiteral("医生姓名"), QStringLiteral("value")), QStringLiteral("李医生"));
        QCOMPARE(readSetting(path, QStringLiteral("医生姓名"), QStringLiteral("科室")), QStringLiteral("内科"));
        QCOMPARE(readSetting(path, QStringLiteral("处方笺标题"), QStringLiteral("标题名称")), QStringLiteral("x=y"));
        QCOMPARE(readSetting(path, QStringLiteral("西药"), QStringLiteral("对应表名")), QStringLiteral("药品0"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Decoding as UTF-8 and finding the Chinese section name below shows that the written file
        // is UTF-8 with the names in plain characters.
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
        // These characters take two bytes each in GB18030 and three in UTF-8, so the reader has to
        // recognise the encoding to find the section at all.
        file.write(gb.encode(QStringLiteral("[医院名称]\nvalue=仁和医院\n")));
        file.close();
        QCOMPARE(readSetting(path, QStringLiteral("医院名称"), QStringLiteral("value")), QStringLiteral("仁和医院"));
    }

    void missingFileGivesDefaults()
    {
        QCOMPARE(readSetting(QStringLiteral("/nonexistent/配置.ini"), QStringLiteral("a"), QStringLiteral("b"),
                             QStringLiteral("住院")),
                 QStringLiteral("住院"));
    }

    void sectionsAndKeysMatchWithoutRegardToAsciiCase_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Value= as another editor writes it") << QByteArray("[首次进入界面]\nValue=门诊\n") << "首次进入界面"
                                                          << "value" << "门诊";
        QTest::newRow("section and key in capitals") << QByteArray("[HIS]\nVALUE=甲\n") << "his" << "Value" << "甲";
        // Both lines match the key asked for; the earlier one wins, so the result is 甲 and not 乙.
        QTest::newRow("the first spelling in the section counts") << QByteArray("[a]\nvalue=甲\nVALUE=乙\n") << "A"
                                                                  << "value" << "甲";
        QTest::newRow("another section's key is not found") << QByteArray("[A]\nvalue=甲\n[b]\n") << "B" << "VALUE"
                                                            << "缺省";
        QTest::newRow("full-width letters are other letters") << QByteArray("[a]\n\xef\xbc\xb6alue=甲\n") << "a"
                                                              << "value" << "缺省";
        // The name in the file and the name asked for are both letters outside ASCII. Neither is
        // folded, they stay different, and the default is returned.
        QTest::newRow("only ASCII letters fold") << QByteArray("[a]\n\xce\xa3=甲\n") << "a" << "\xcf\x83"
                                                 << "缺省";
    }
    void sectionsAndKeysMatchWithoutRegardToAsciiCase()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/配置.ini");
        writeFile(path, file);
        // The default passed here is the text that the not-found rows expect, so a miss is told
        // apart from an empty value.
        QCOMPARE(readSetting(path, section, key, QStringLiteral("缺省")), expected);
    }

    void aWriteReplacesTheKeyWhateverItsCase()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/配置.ini");
        writeFile(path, "[首次进入界面]\r\nVALUE=门诊\r\n[HIS]\r\nx=1\r\n");
        QVERIFY(writeSetting(path, QStringLiteral("首次进入界面"), QStringLiteral("value"), QStringLiteral("住院")));
        // The section is asked for as his and stored as HIS. It must be matched, and the new key
        // goes after the section's last line with the file's own CRLF ending.
        QVERIFY(writeSetting(path, QStringLiteral("his"), QStringLiteral("y"), QStringLiteral("2")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // One key, spelt as the writer spells it; no second [his] section.
        QCOMPARE(file.readAll(), QByteArray("[首次进入界面]\r\nvalue=住院\r\n[HIS]\r\nx=1\r\ny=2\r\n"));
        QCOMPARE(readSetting(path, QStringLiteral("首次进入界面"), QStringLiteral("value")), QStringLiteral("住院"));
    }

    void aNewSettingsFileIsTheOwnersOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/配置.ini");
        QVERIFY(writeSetting(path, QStringLiteral("医生姓名"), QStringLiteral("value"), QStringLiteral("xx医生")));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // The mask drops the file type bits and leaves the permissions. A file created with 0666
        // under the common umask 022 would show 0644 and fail here.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
    }

    void theFileIsReadOncePerChange()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/配置.ini");
        writeFile(path, "[西药]\n对应表名=药品0\n");
        // A file changed within the last moments may change again unseen by its times; it is
        // trusted once it is older than the file system's time step.
        QThread::msleep(2100);
        // This read comes after the wait, so its content may be kept, and before the counter
        // exists, so its own open is not counted.
        QCOMPARE(readSetting(path, QStringLiteral("西药"), QStringLiteral("对应表名")), QStringLiteral("药品0"));
        OpenCounter counter(path);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(readSetting(path, QStringLiteral("西药"), QStringLiteral("对应表名")), QStringLiteral("药品0"));
        QCOMPARE(counter.opens(), 0);

        // Changed in place, same length: read anew, and read anew while it may change unseen.
        writeFile(path, "[西药]\n对应表名=药品9\n");
        // writeFile opens the file too. The total taken here includes that open, so any growth
        // after it belongs to readSetting.
        const int afterWrite = counter.opens();
        QCOMPARE(readSetting(path, QStringLiteral("西药"), QStringLiteral("对应表名")), QStringLiteral("药品9"));
        QVERIFY(counter.opens() > afterWrite);
        // Follows the previous write at once and with the same length, so neither size nor a
        // coarse time stamp need show the change. The new value is seen only if a freshly changed
        // file is read again.
        writeFile(path, "[西药]\n对应表名=药品8\n");
        QCOMPARE(readSetting(path, QStringLiteral("西药"), QStringLiteral("对应表名")), QStringLiteral("药品8"));
        // Replaced by another file (as an editor saves): read anew.
        writeFile(path + QStringLiteral(".new"), "[西药]\n对应表名=药品7\n");
        // The rename puts another inode at the path while the counter still watches the old one,
        // so from here on only the values are checked.
        QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(), QFile::encodeName(path).constData())
                == 0);
        QCOMPARE(readSetting(path, QStringLiteral("西药"), QStringLiteral("对应表名")), QStringLiteral("药品7"));
        // Gone: the defaults again.
        QVERIFY(QFile::remove(path));
        QCOMPARE(readSetting(path, QStringLiteral("西药"), QStringLiteral("对应表名"), QStringLiteral("缺省")),
                 QStringLiteral("缺省"));
    }

    void datePatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("slashes") << "%y/%m/%d" << "2026/03/05";
        QTest::newRow("dashes") << "%y-%m-%d" << "2026-03-05";
        QTest::newRow("chinese") << "%y年%m月%d日" << "2026年03月05日";
        // A doubled percent sign is no escape: both signs stay, as does the unknown %x, and only
        // %y is replaced.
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
        const QDateTime t(QDate(2026, 12, 21), QTime(9, 5, 7));
        QCOMPARE(DateFormatter::defaultText(t), QStringLiteral("2026-12-21 09:05:07"));
        QCOMPARE(DateFormatter::parse(DateFormatter::defaultText(t)), t);
        // Text without a time is accepted; the midnight case below relies on this for its way
        // back.
        QCOMPARE(DateFormatter::parse(QStringLiteral("2026-12-21")).date(), QDate(2026, 12, 21));
        QVERIFY(!DateFormatter::parse(QStringLiteral("昨天")).isValid());
        // A date without a time shows as a date, and reads back as the same value.
        const QDateTime midnight(QDate(2026, 12, 21), QTime(0, 0));
        QCOMPARE(DateFormatter::defaultText(midnight), QStringLiteral("2026-12-21"));
        QCOMPARE(DateFormatter::parse(DateFormatter::defaultText(midnight)), midnight);
        // One second past midnight keeps its time part: only exactly 00:00:00 is left out.
        QCOMPARE(DateFormatter::defaultText(QDateTime(QDate(2026, 12, 21), QTime(0, 0, 1))),
                 QStringLiteral("2026-12-21 00:00:01"));
    }
};

QTEST_MAIN(TestSettingsDates)
#include "test_settings_dates.moc"
