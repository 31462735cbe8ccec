// Two programs on one database file, as a clinic runs them on two workstations: the program
// started for real, and another program (the sqlcipher shell in its own process) that writes
// to the same data.mdb.
#include <QRadioButton>
#include <QTest>

#include "otherprogram.h"
#include "patients/inpatienttree.h"
#include "platform/database/recordset.h"
#include "platform/ui/treeview.h"
#include "records/recordpages.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"

using namespace testsupport;

namespace {

const QString kPage = QStringLiteral("张三1024首次病程录");

// The program with one in-patient shown, the way a doctor leaves it between two clicks.
struct ProgramWithAPatient {
    ProgramFolder folder;
    StartedProgram program;
    bool start()
    {
        if (!folder.ok() || !program.start())
            return false;
        MainWindow &w = program.window();
        // 设备编号 set: the save then runs its one transaction and nothing else.
        if (!w.外部数据库1.execute(QStringLiteral(
                "INSERT INTO \"在院病人\" (\"编号\", \"姓名\", \"首字母\", \"性别\", \"年龄\", \"住院号\", \"设备编号\", "
                "\"入院日期\") VALUES (1, '张三', 'zs', '男', 45, 1024, 'A1', '2015-05-02 00:00:00')"))
            || !w.外部数据库1.execute(QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"标题\") "
                                                  "VALUES (1, '张三1024', '张三1024出院记录')")))
            return false;
        w.单选框_全部患者1->setChecked(true);
        patients::reloadInpatientTree();
        // Chosen in the tree as a user chooses it (item 1: the first patient under the doctor).
        w.树型框_住院患者->setCurrentItem(1);
        return currentPatient.name == QStringLiteral("张三");
    }
    MainWindow &window() { return program.window(); }
    // Writes a 首次病程录 for the patient shown through the save button's handler.
    QString savePage()
    {
        records::onMenuAddFirstCourse();
        program.dialogs.answer(platform::AnswerOk);
        records::onRecordSaveClicked();
        return program.dialogs.shownTexts().value(program.dialogs.shownTexts().size() - 1);
    }
    int pagesTitled(const QString &title)
    {
        platform::RecordSet rs;
        rs.bind(window().数据库连接1);
        return rs.open(QStringLiteral("SELECT count(*) AS n FROM \"在院病历\" WHERE \"标题\" = ?"), {title})
                   ? int(rs.integer(QStringLiteral("n")))
                   : -1;
    }
};

} // namespace

class TestTwoPrograms : public QObject {
    Q_OBJECT

private slots:
    // Nothing the program leaves open between events holds a lock: the other program's
    // writes go through at once, without waiting, and the program sees them.
    void theOtherProgramWritesAtOnceWhileThisOneShowsAPatient()
    {
        QUORVEL_REQUIRE_SHELL();
        ProgramWithAPatient p;
        QVERIFY(p.start());
        MainWindow &w = p.window();
        // A record set left standing on a row of the table both write, as a handler may leave it.
        QVERIFY(w.记录集2.open(QStringLiteral("SELECT * FROM \"在院病历\"")));
        QVERIFY(!w.记录集2.isAtEnd());

        QString errors;
        QVERIFY2(dbtest::runInAnotherProgram(
                     p.folder.databasePath(), p.folder.password(),
                     QStringLiteral("INSERT INTO \"在院病人\" (\"编号\", \"姓名\", \"首字母\", \"性别\", \"年龄\", \"住院号\") "
                                    "VALUES (2, '李四', 'ls', '女', 30, 1025);\n"
                                    "INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"标题\") VALUES (2, '李四1025', '李四1025首页');"),
                     &errors),
                 qPrintable(errors));

        patients::reloadInpatientTree();
        QCOMPARE(w.树型框_住院患者->childCount(0), 2);
        // This program saves on afterwards, and the other program then writes again.
        w.树型框_住院患者->setCurrentItem(1);
        QCOMPARE(currentPatient.name, QStringLiteral("张三"));
        QCOMPARE(p.savePage(), QStringLiteral("[ ") + kPage + QStringLiteral(" ] 已保存!"));
        QVERIFY2(dbtest::runInAnotherProgram(p.folder.databasePath(), p.folder.password(),
                                             QStringLiteral("DELETE FROM \"在院病历\" WHERE \"标题\" = '李四1025首页';"),
                                             &errors),
                 qPrintable(errors));
        QCOMPARE(p.pagesTitled(QStringLiteral("李四1025首页")), 0);
    }

    // The other program is in the middle of a save: this program's save waits for it
    // (within its wait for locks) and then goes through.
    void aSaveWaitsWhileTheOtherProgramIsWriting()
    {
        QUORVEL_REQUIRE_SHELL();
        ProgramWithAPatient p;
        QVERIFY(p.start());
        dbtest::OtherProgram other;
        QVERIFY(other.start(p.folder.databasePath(), p.folder.password()));
        other.send(QStringLiteral("BEGIN IMMEDIATE;\n"
                                  "INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"标题\") VALUES (3, '王五1026', '王五1026首页');\n"
                                  ".shell echo held\n"
                                  ".shell sleep 1\n"
                                  "COMMIT;\n"));
        QVERIFY(other.waitFor("held"));
        QCOMPARE(p.savePage(), QStringLiteral("[ ") + kPage + QStringLiteral(" ] 已保存!"));
        QVERIFY2(other.finish(), qPrintable(other.errors()));
        QCOMPARE(p.pagesTitled(kPage), 1);
        QCOMPARE(p.pagesTitled(QStringLiteral("王五1026首页")), 1);
    }

    // A save that cannot get at the file within the wait is a failed save, never "已保存",
    // and the page stays in the editor to be saved again.
    void aSaveTheOtherProgramHoldsUpTooLongIsReportedAsFailed()
    {
        QUORVEL_REQUIRE_SHELL();
        ProgramWithAPatient p;
        QVERIFY(p.start());
        dbtest::OtherProgram other;
        QVERIFY(other.start(p.folder.databasePath(), p.folder.password()));
        other.send(QStringLiteral("BEGIN IMMEDIATE;\n.shell echo held\n"));
        QVERIFY(other.waitFor("held"));
        QCOMPARE(p.savePage(), QStringLiteral("保存失败!"));
        QCOMPARE(p.program.dialogs.shown().last().style, 16);
        for (const QString &text : p.program.dialogs.shownTexts())
            QVERIFY2(!text.contains(QStringLiteral("已保存")), qPrintable(text));
        other.send(QStringLiteral("COMMIT;\n"));
        QVERIFY2(other.finish(), qPrintable(other.errors()));
        QCOMPARE(p.pagesTitled(kPage), 0);

        p.program.dialogs.answer(platform::AnswerOk);
        records::onRecordSaveClicked();
        QCOMPARE(p.program.dialogs.shownTexts().last(), QStringLiteral("[ ") + kPage + QStringLiteral(" ] 已保存!"));
        QCOMPARE(p.pagesTitled(kPage), 1);
    }
};

QTEST_MAIN(TestTwoPrograms)
#include "test_two_programs.moc"
