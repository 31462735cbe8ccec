// Start-up and shut-down of the main window: data folder, settings file, database and key
// checks, the one keyed handle, and a database file that alone holds every saved page.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "keyderivations.h"
#include "patients/patientinfo.h"
#include "platform/database/databasefile.h"
#include "platform/database/recordset.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/ui/treeview.h"
#include "records/recordpages.h"
#include "shell/databasechannels.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "support/fixture.h"

using namespace testsupport;

namespace {
// A file that cannot be opened gives the same empty array as a file of 0 bytes, so a test that
// must tell the two apart also checks that the file exists.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The mask drops the file type bits, so a plain file with mode 0644 gives 0644 and not 0100644. A
// failed stat gives -1 as mode_t, which no masked mode can equal.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// QVERIFY returns from this helper alone: after a failed open the test is marked as failed, but
// the caller runs on. Empty bytes leave a 0-byte file, since opening truncates. The file is closed
// on return, so the caller can read it back at once.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

// Each test builds its own ProgramFolder and then its StartedProgram. The order matters: locals
// are destroyed in reverse, so the program goes before the folder its files lie in. Answers to
// dialogs are queued before the call that shows them, because that call comes back with the dialog
// already answered.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void firstStartInAnEmptyFolderWritesDefaultsAndEnds()
    {
        ProgramFolder folder(ProgramFolder::WithoutDatabase);
        StartedProgram program;
        program.dialogs.answer(platform::AnswerOk);
        QVERIFY(!program.start());
        QCOMPARE(program.endCode, 0);
        // The size is compared first because a failed QCOMPARE leaves the test, so the index 0
        // below is never used on an empty list.
        QCOMPARE(program.dialogs.shown().size(), 1);
        QCOMPARE(program.dialogs.shown()[0].text, QStringLiteral("  未发现数据库！"));
        QCOMPARE(program.dialogs.shown()[0].style, 16);
        QCOMPARE(program.dialogs.shown()[0].caption, QStringLiteral("Quorvel电子病历管理系统"));

        const QString ini = folder.settingsPath();
        QVERIFY(QFile::exists(ini));
        // The texts are UTF-8 char pointers, hence the fromUtf8 around each one before it is
        // compared or searched for.
        const struct { const char *section, *key, *value; } defaults[] = {
            {"医生姓名", "value", "xx医生"}, {"医院名称", "value", "xx医院"}, {"中草药", "对应表名", "中草药"},
            {"中药", "对应表名", "药品"}, {"西药", "对应表名", "药品0"}, {"首次进入界面", "value", "住院"},
            {"进价与零售价关系", "value", "1.4"}};
        for (const auto &d : defaults)
            QCOMPARE(platform::readSetting(ini, QString::fromUtf8(d.section), QString::fromUtf8(d.key)),
                     QString::fromUtf8(d.value));
        // In the order written.
        const QString text = QString::fromUtf8(fileBytes(ini));
        // Starting at -1 lets a section at index 0 pass. A missing section makes indexOf return
        // -1, which is never above last, so it fails as well. The brackets in the search keep it
        // to headings: 中草药 is also a value in this file.
        qsizetype last = -1;
        for (const auto &d : defaults) {
            const qsizetype at = text.indexOf(u'[' + QString::fromUtf8(d.section) + u']');
            QVERIFY(at > last);
            last = at;
        }
        QVERIFY(!QFile::exists(folder.databasePath())); // the program never makes one
    }

    // The file written here holds one section and lacks the start system. The program has to use
    // 住院 in memory and leave the file byte for byte as it was, without filling in the missing
    // defaults.
    void anExistingSettingsFileIsNeverRewritten()
    {
        ProgramFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        QFile file(folder.settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[医生姓名]\nvalue=王医生\n"); // no 首次进入界面
        file.close();
        // Read after close(), so that the buffered text is in the file when the bytes are taken.
        const QByteArray before = fileBytes(folder.settingsPath());
        StartedProgram program;
        QVERIFY(program.start());
        QCOMPARE(startSystemSetting, QStringLiteral("住院"));
        QCOMPARE(fileBytes(folder.settingsPath()), before);
        QCOMPARE(databasePassword, folder.password());
        QVERIFY(program.window().数据库连接1.isConnected());
        QVERIFY(program.window().外部数据库1.isOpen());
        QVERIFY(!program.window().外部数据库2.isOpen());
    }

    // 门诊 is the setting that differs from the default 住院, so the value seen at the end cannot have
    // come from the default.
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
        key.write(folder.password() == QStringLiteral("11111") ? "22222\n" : "11111\n");
        key.close();
        StartedProgram program;
        program.dialogs.answer(platform::AnswerOk);
        QVERIFY(!program.start());
        QCOMPARE(program.endCode, 0);
        QCOMPARE(program.dialogs.shownTexts(), QStringList{QStringLiteral("  数据库连接失败！")});
        QCOMPARE(program.dialogs.shown()[0].caption, QString()); // no caption of its own
        QVERIFY(!program.window().外部数据库1.isOpen());
        // The whole file is compared, so even a changed header byte after a refused key would
        // show.
        QCOMPARE(fileBytes(folder.databasePath()), before);
    }

    // The start ends for want of a database, but the settings file has been written by then, so
    // both modes can be read after the refusal.
    void theDataFolderAndTheSettingsFileAreTheOwnersOnly()
    {
        ProgramFolder folder(ProgramFolder::WithoutDatabase);
        StartedProgram program;
        program.dialogs.answer(platform::AnswerOk); // 未发现数据库
        QVERIFY(!program.start());
        QCOMPARE(modeOf(folder.dataFolder()), mode_t(0700));
        QCOMPARE(modeOf(folder.settingsPath()), mode_t(0600));
    }

    void aFileThatIsNotTheProgramsDatabaseIsRefusedUntouched_data()
    {
        // The kind picks the set-up in the test below. All three rows expect the same message and
        // an unchanged file.
        QTest::addColumn<QString>("kind");
        QTest::newRow("0 bytes (an interrupted set-up)") << "empty";
        QTest::newRow("a database of other tables") << "foreign";
        QTest::newRow("one table of the program missing") << "incomplete";
    }
    void aFileThatIsNotTheProgramsDatabaseIsRefusedUntouched()
    {
        QFETCH(QString, kind);
        ProgramFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        const QString password = folder.password();
        // The key file is left alone for all kinds. For "incomplete" and "foreign" the database
        // opens with the folder's own password, so the refusal has to come from the tables found
        // and not from the key.
        if (kind == "incomplete") {
            platform::DatabaseConnection c;
            QVERIFY(c.connect(folder.databasePath(), password));
            QVERIFY(c.execute(QStringLiteral("DROP TABLE \"数据编号\"")));
        } else {
            QVERIFY(QFile::remove(folder.databasePath()));
            if (kind == "empty") {
                writeFile(folder.databasePath(), {});
            } else {
                QString error;
                // The new file is keyed first and then given one table the program does not know,
                // which makes it a readable database with the wrong contents.
                QVERIFY2(platform::createEncryptedDatabase(folder.databasePath(), password, &error), qPrintable(error));
                platform::DatabaseConnection c;
                QVERIFY(c.connect(folder.databasePath(), password));
                QVERIFY(c.execute(QStringLiteral("CREATE TABLE \"别的表\" (\"名称\" TEXT)")));
            }
        }
        // Taken after the set-up, so the DROP or CREATE done by the test itself does not count as
        // a change.
        const QByteArray before = fileBytes(folder.databasePath());

        StartedProgram program;
        program.dialogs.answer(platform::AnswerOk);
        QVERIFY(!program.start());
        QCOMPARE(program.endCode, 0);
        QCOMPARE(program.dialogs.shownTexts(), QStringList{QStringLiteral("  数据库连接失败！")});
        QCOMPARE(program.dialogs.shown()[0].caption, QString());
        QVERIFY(!program.window().数据库连接1.isConnected());
        QVERIFY(!program.window().外部数据库1.isOpen());
        QCOMPARE(fileBytes(folder.databasePath()), before);
    }

    void aKeyFileThatCannotBeReadIsNamed_data()
    {
        QTest::addColumn<QString>("kind");
        // The part of the message that differs by cause. The opening words, the path of the key
        // file and 需要 are checked for every row.
        QTest::addColumn<QString>("saying");
        QTest::newRow("missing (another account, a restored folder)") << "missing" << "找不到数据库密钥文件";
        QTest::newRow("a folder in its place") << "folder" << "无法读取数据库密钥文件";
        QTest::newRow("empty") << "empty" << "数据库密钥文件中没有密钥";
    }
    void aKeyFileThatCannotBeReadIsNamed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, saying);
        ProgramFolder folder;
        QVERIFY(folder.ok());
        QVERIFY(QFile::remove(folder.keyFilePath()));
        // The "missing" row takes neither branch and leaves nothing at the path. The "empty" row
        // writes a lone newline, which must count as no key although the file has one byte.
        if (kind == "folder")
            QVERIFY(QDir().mkdir(folder.keyFilePath()));
        else if (kind == "empty")
            writeFile(folder.keyFilePath(), "\n");
        const QByteArray before = fileBytes(folder.databasePath());

        StartedProgram program;
        program.dialogs.answer(platform::AnswerOk);
        QVERIFY(!program.start());
        QCOMPARE(program.endCode, 0);
        QCOMPARE(program.dialogs.shown().size(), 1);
        const platform::DialogRequest &shown = program.dialogs.shown()[0];
        QVERIFY(shown.text.startsWith(QStringLiteral("  数据库连接失败！")));
        QVERIFY2(shown.text.contains(saying), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(folder.keyFilePath()), qPrintable(shown.text));
        QVERIFY(shown.text.contains(QStringLiteral("需要")));
        QCOMPARE(shown.style, 16);
        // Nothing written: no key file made up, the database as it was.
        QCOMPARE(QFileInfo(folder.keyFilePath()).isFile(), kind == "empty");
        QCOMPARE(fileBytes(folder.databasePath()), before);
        QVERIFY(!program.window().数据库连接1.isConnected());
    }

    void aKeyFileOthersMayReadIsReportedAndTheProgramRuns()
    {
        ProgramFolder folder;
        QVERIFY(folder.ok());
        // Read and write for the owner plus read for group and others make 0644, the mode compared
        // at the end of the test.
        QVERIFY(QFile::setPermissions(folder.keyFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                                | QFile::ReadOther));
        StartedProgram program;
        program.dialogs.answer(platform::AnswerOk);
        // Unlike a key file that cannot be read, this one still yields its key, so the start
        // succeeds and the dialog is a warning.
        QVERIFY(program.start());
        QCOMPARE(program.dialogs.shown().size(), 1);
        QVERIFY(program.dialogs.shown()[0].text.contains(folder.keyFilePath()));
        QVERIFY(program.dialogs.shown()[0].text.contains(QStringLiteral("chmod 600")));
        QVERIFY(program.window().外部数据库1.isOpen());
        QCOMPARE(modeOf(folder.keyFilePath()), mode_t(0644)); // reported, not changed behind the user's back
    }

    void theKeyIsDerivedOncePerStart()
    {
        ProgramFolder folder;
        QVERIFY(folder.ok());
        // The counter runs on through the whole process and other tests add to it, so this test
        // compares differences.
        const int before = keyderivations::count();
        StartedProgram program;
        QVERIFY(program.start());
        QCOMPARE(keyderivations::count() - before, 1);
        // A companion library window opens its own connection on the same file and key.
        platform::DatabaseConnection window;
        // Connecting again with the same path and password must not derive the key a second time:
        // the difference is 1 before this call and still 1 after the query.
        QVERIFY(window.connect(folder.databasePath(), folder.password()));
        platform::RecordSet rs;
        rs.bind(window);
        QVERIFY(rs.open(QStringLiteral("SELECT count(*) AS n FROM \"格式模板\"")));
        // A count read from a table shows that this second connection can really decrypt the file,
        // which a successful connect alone would not prove.
        QVERIFY(rs.integer(QStringLiteral("n")) > 0);
        QCOMPARE(keyderivations::count() - before, 1);
        // The window going away leaves the program's channels working.
        rs.close();
        window.disconnect();
        // A write through the program's own channel, made after the other connection has gone.
        QVERIFY(program.window().外部数据库1.execute(QStringLiteral("DELETE FROM \"主管医生\"")));
    }

    // main() starts keying on a worker thread before the window exists; the start-up must show
    // and end exactly as when the channel keys the file itself, with the key derived once.
    void keyingAheadChangesNothingTheUserSees_data()
    {
        QTest::addColumn<QString>("kind");
        // An empty list means that the start must succeed; otherwise it holds the text of the one
        // dialog expected.
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("derivations"); // -1: not counted
        const QString failed = QStringLiteral("  数据库连接失败！");
        QTest::newRow("right key") << "right" << QStringList{} << 1;
        // A wrong key costs two derivations, the program's own and then the cipher's. The last row
        // adds up from this: two for the old key tried ahead and one for the corrected key make 3.
        QTest::newRow("wrong key") << "wrong" << QStringList{failed} << 2;
        QTest::newRow("0-byte database") << "empty" << QStringList{failed} << -1;
        QTest::newRow("missing database") << "nodatabase" << QStringList{QStringLiteral("  未发现数据库！")} << 0;
        // The text in this list is not compared. It makes the list non-empty, so that a failed
        // start is expected, and the real message is checked for its opening cause in the test.
        QTest::newRow("missing key file") << "nokey" << QStringList{QStringLiteral("key file")} << 0;
        // Keyed ahead with the old key; the channel opens with the key the file holds now.
        QTest::newRow("key file corrected while keying") << "corrected" << QStringList{} << 3;
    }
    void keyingAheadChangesNothingTheUserSees()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, messages);
        QFETCH(int, derivations);
        ProgramFolder folder(kind == "nodatabase" ? ProgramFolder::WithoutDatabase : ProgramFolder::WithDatabase);
        QVERIFY2(kind == "nodatabase" || folder.ok(), qPrintable(folder.error()));
        const QString rightKey = folder.password(); // read from the key file, so kept before it changes
        // With 11111 as the right key this gives 22222, and with any other key it gives 11111, so
        // the two never match.
        const QByteArray wrongKey = rightKey == QStringLiteral("11111") ? "22222\n" : "11111\n";
        if (kind == "wrong" || kind == "corrected")
            writeFile(folder.keyFilePath(), wrongKey);
        else if (kind == "empty")
            writeFile(folder.databasePath(), {});
        else if (kind == "nokey")
            QVERIFY(QFile::remove(folder.keyFilePath()));
        const QByteArray before = fileBytes(folder.databasePath());
        // Taken before the keying ahead begins, so derivations on the worker thread are part of
        // the difference.
        const int derivedBefore = keyderivations::count();

        // Called once the files are in the state the row asks for. The "corrected" row then
        // changes the key file again, and its count of 3 rests on the old key having been taken
        // before that write.
        shell::startOpeningDatabaseAhead();
        if (kind == "corrected")
            writeFile(folder.keyFilePath(), rightKey.toUtf8() + '\n');
        StartedProgram program;
        program.dialogs.answer(platform::AnswerOk);
        const bool started = program.start();

        // One flag decides the rest: the dialogs, the connection and the channel all have to agree
        // with whether the start succeeded.
        QCOMPARE(started, messages.isEmpty());
        QCOMPARE(program.window().数据库连接1.isConnected(), started);
        QCOMPARE(program.window().外部数据库1.isOpen(), started);
        if (!started) {
            QCOMPARE(program.endCode, 0);
            QCOMPARE(program.dialogs.shown().size(), 1);
            if (kind == "nokey")
                QVERIFY(program.dialogs.shown()[0].text.contains(QStringLiteral("找不到数据库密钥文件")));
            else
                QCOMPARE(program.dialogs.shownTexts(), messages);
            QCOMPARE(fileBytes(folder.databasePath()), before);
        } else {
            QVERIFY(program.dialogs.shown().isEmpty());
            QVERIFY(program.window().外部数据库1.execute(QStringLiteral("DELETE FROM \"主管医生\"")));
        }
        // For "nodatabase" the byte comparison sees empty arrays on both sides, so this line is
        // what shows that no file was created.
        QCOMPARE(QFile::exists(folder.databasePath()), kind != "nodatabase");
        if (derivations >= 0)
            QCOMPARE(keyderivations::count() - derivedBefore, derivations);
    }

    void aCopyOfTheDatabaseFileAloneHoldsEverySavedPage()
    {
        ProgramFolder folder;
        QVERIFY(folder.ok());
        StartedProgram program;
        QVERIFY(program.start());
        MainWindow &w = program.window();
        QVERIFY(w.外部数据库1.execute(
            QStringLiteral("INSERT INTO \"在院病人\" (\"编号\", \"姓名\", \"首字母\", \"性别\", \"年龄\", \"住院号\", "
                           "\"入院日期\") VALUES (1, '张三', 'zs', '男', 45, 1024, '2015-05-02 00:00:00')")));
        // The patient already has a discharge record, so the record set opened below has a row to
        // stand on before the first course record is saved.
        QVERIFY(w.外部数据库1.execute(QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"标题\") "
                                                  "VALUES (1, '张三1024', '张三1024出院记录')")));
        // A record set left standing on a row of the very table the save writes.
        QVERIFY(w.记录集2.open(QStringLiteral("SELECT * FROM \"在院病历\"")));
        QVERIFY(!w.记录集2.isAtEnd());

        w.树型框_住院患者->removeAllItems();
        // addItem returns the index of the new row, which becomes the current one, so that the
        // patient is selected before the record functions are called.
        w.树型框_住院患者->setCurrentItem(w.树型框_住院患者->addItem(-1, QStringLiteral("张三"), 5, 1));
        // The order follows a user's steps: the patient's details, the list of records, a new
        // first course record, then the save. The saved title joins name, hospital number and
        // kind: 张三, 1024 and 首次病程录.
        records::listPatientRecords(patients::showInpatientInfo(QStringLiteral("张三"), 1));
        records::onMenuAddFirstCourse();
        program.dialogs.answer(platform::AnswerOk);
        records::onRecordSaveClicked();
        QCOMPARE(program.dialogs.shownTexts().last(), QStringLiteral("[ 张三1024首次病程录 ] 已保存!"));
        QByteArray saved;
        // The page as the running program reads it back, kept to compare with the page in the
        // copy.
        platform::RecordSet live;
        live.bind(w.数据库连接1);
        QVERIFY(live.open(QStringLiteral("SELECT \"数据\" FROM \"在院病历\" WHERE \"标题\" = ?"),
                          {QStringLiteral("张三1024首次病程录")}));
        live.readBytes(QStringLiteral("数据"), saved);
        live.close();

        // The clinic's backup: that one file, copied while the program runs.
        QTemporaryDir backup;
        const QString copy = backup.path() + QStringLiteral("/data.mdb");
        // Nothing but the main file is copied, so a page that was still held in a side file would
        // be absent from the copy.
        QVERIFY(QFile::copy(folder.databasePath(), copy));
        platform::DatabaseConnection restored;
        QVERIFY(restored.connect(copy, folder.password()));
        platform::RecordSet rs;
        rs.bind(restored);
        QVERIFY(rs.open(QStringLiteral("SELECT \"数据\" FROM \"在院病历\" WHERE \"标题\" = ?"),
                        {QStringLiteral("张三1024首次病程录")}));
        QVERIFY(!rs.isAtEnd());
        QCOMPARE(rs.bytes(QStringLiteral("数据")), saved);
        // Two empty arrays would pass the comparison above, so the page must also have content.
        QVERIFY(!saved.isEmpty());
        rs.close();
        // In write-ahead mode SQLite keeps committed pages in a file with this suffix until they
        // are moved to the main one.
        QVERIFY(!QFile::exists(folder.databasePath() + QStringLiteral("-wal")));

        // The standing record set reads on.
        int rows = 0;
        // Counting starts at the row the set already stands on. At least the discharge record must
        // be met; whether the row saved meanwhile also appears is left open.
        for (; !w.记录集2.isAtEnd(); w.记录集2.moveNext())
            ++rows;
        QVERIFY(rows >= 1);
    }

    void closingTheWindowClosesEveryChannel()
    {
        ProgramFolder folder;
        QVERIFY(folder.ok());
        StartedProgram program;
        QVERIFY(program.start());
        MainWindow &w = program.window();
        // Opened first so that the check after close() has something to prove, as a record set
        // never opened would pass it too.
        QVERIFY(w.记录集1.open(QStringLiteral("SELECT 1 AS x")));
        QVERIFY(w.isVisible());
        // The window's members are read after this call, so closing has to leave the window object
        // alive.
        w.close();
        QVERIFY(!w.记录集1.isOpen());
        QVERIFY(!w.数据库连接1.isConnected());
        QVERIFY(!w.外部数据库1.isOpen());
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
