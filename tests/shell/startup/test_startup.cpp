// Start-up and shut-down of the main window: data folder, settings file, database checks.
#include <QFile>
#include <QTest>

#include "platform/paths.h"
#include "platform/settings.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "support/fixture.h"

using namespace testsupport;

namespace {
// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void firstStartInAnEmptyFolderWritesDefaultsAndEnds()
    {
        // The folder is declared before the program because its constructor sets the environment
        // variables that the start-up depends on. Destruction runs in reverse, so the program is
        // gone before the old variables return.
        ProgramFolder folder(ProgramFolder::WithoutDatabase);
        StartedProgram program;
        // The answer is queued ahead of start(), because the message appears while start() is
        // still running.
        program.dialogs.answer(platform::AnswerOk);
        // False means that the start-up asked for the process to end. The request arrives as an
        // exception that start() catches, which fills endCode.
        QVERIFY(!program.start());
        QCOMPARE(program.endCode, 0);
        QCOMPARE(program.dialogs.shown().size(), 1);
        QCOMPARE(program.dialogs.shown()[0].text, QStringLiteral("  未发现数据库！"));
        QCOMPARE(program.dialogs.shown()[0].style, 16);
        QCOMPARE(program.dialogs.shown()[0].caption, QStringLiteral("Quorvel电子病历管理系统"));

        const QString ini = folder.settingsPath();
        QVERIFY(QFile::exists(ini));
        const struct { const char *section, *key, *value; } defaults[] = {
            {"医生姓名", "value", "xx医生"}, {"医院名称", "value", "xx医院"}, {"中草药", "对应表名", "中草药"},
            {"中药", "对应表名", "药品"}, {"西药", "对应表名", "药品0"}, {"首次进入界面", "value", "住院"},
            {"进价与零售价关系", "value", "1.4"}};
        for (const auto &d : defaults)
            QCOMPARE(platform::readSetting(ini, QString::fromUtf8(d.section), QString::fromUtf8(d.key)),
                     QString::fromUtf8(d.value));
        // In the order written.
        const QString text = QString::fromUtf8(fileBytes(ini));
        // Starting at -1 lets the first section sit at offset 0. A missing section also gives -1,
        // which is never greater than last, so one comparison checks both presence and order. The
        // brackets matter because 中草药 is a section name and a value as well.
        qsizetype last = -1;
        for (const auto &d : defaults) {
            const qsizetype at = text.indexOf(u'[' + QString::fromUtf8(d.section) + u']');
            QVERIFY(at > last);
            last = at;
        }
        QVERIFY(!QFile::exists(folder.databasePath())); // the program never makes one
    }

    void anExistingSettingsFileIsNeverRewritten()
    {
        ProgramFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        QFile file(folder.settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[医生姓名]\nvalue=王医生\n"); // no 首次进入界面
        file.close();
        // Read after close(), so the buffered text has reached the disk and the later comparison
        // sees the whole file.
        const QByteArray before = fileBytes(folder.settingsPath());
        StartedProgram program;
        QVERIFY(program.start());
        // The file has no such section, so 住院 is a fallback held in memory, and the next check
        // shows that it is not written back.
        QCOMPARE(startSystemSetting, QStringLiteral("住院"));
        QCOMPARE(fileBytes(folder.settingsPath()), before);
        QCOMPARE(databasePassword, folder.password());
        QVERIFY(program.window().数据库连接1.isConnected());
        QVERIFY(program.window().外部数据库1.isOpen());
        QVERIFY(!program.window().外部数据库2.isOpen());
    }

    void theStartSystemSettingIsRead()
    {
        ProgramFolder folder;
        QVERIFY(folder.ok());
        QFile file(folder.settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[首次进入界面]\nvalue=门诊\n");
        file.close();
        StartedProgram program;
        QVERIFY(program.start());
        QCOMPARE(startSystemSetting, QStringLiteral("门诊"));
    }

    void aWrongKeyEndsWithoutTouchingTheDatabase()
    {
        ProgramFolder folder;
        QVERIFY(folder.ok());
        const QByteArray before = fileBytes(folder.databasePath());
        QFile key(folder.keyFilePath());
        QVERIFY(key.open(QIODevice::WriteOnly));
        // The wrong key must differ from the real one: a folder whose password is 11111 gets
        // 22222, and any other gets 11111.
        key.write(folder.password() == QStringLiteral("11111") ? "22222\n" : "11111\n");
        key.close();
        StartedProgram program;
        program.dialogs.answer(platform::AnswerOk);
        QVERIFY(!program.start());
        QCOMPARE(program.endCode, 0);
        QCOMPARE(program.dialogs.shownTexts(), QStringList{QStringLiteral("  数据库连接失败！")});
        QCOMPARE(program.dialogs.shown()[0].caption, QString()); // no caption of its own
        // window() is usable even after a failed start, since the window is created before the
        // start-up runs.
        QVERIFY(!program.window().外部数据库1.isOpen());
        QCOMPARE(fileBytes(folder.databasePath()), before);
    }

    void closingTheWindowClosesEveryChannel()
    {
        ProgramFolder folder;
        QVERIFY(folder.ok());
        StartedProgram program;
        QVERIFY(program.start());
        MainWindow &w = program.window();
        // A record set is opened first, so that the check after close() sees a change from open to
        // closed.
        QVERIFY(w.记录集1.open(QStringLiteral("SELECT 1 AS x")));
        QVERIFY(w.isVisible());
        w.close();
        QVERIFY(!w.记录集1.isOpen());
        QVERIFY(!w.数据库连接1.isConnected());
        QVERIFY(!w.外部数据库1.isOpen());
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
