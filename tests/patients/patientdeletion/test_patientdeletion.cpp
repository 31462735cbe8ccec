// Deleting in-patients and outpatients with their documents, through 住院病历 > 删除, the popup
// 登陆管理 > 删除 and 门诊病历 > 删除, with the patient picked in the real trees.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "../../package/packagetest.h"
#include "patients/inpatientpages.h"
#include "patients/outpatienttest.h"
#include "patients/outpatienttree.h"
#include "patients/patienttest.h"
#include "platform/document/documentcomponent.h"
#include "platform/ui/tabcontrol.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/startedwindow.h"

using namespace testsupport;
using namespace patienttest;

namespace {

// Also expected when the group item is selected, because the popup asks before it looks at what is
// picked.
const QString kInpatientQuestion = QStringLiteral("删除后将不能恢复，请确认要删除吗？");
// Compared whole with the dialog's text, the two leading spaces included.
const QString kOutpatientQuestion = QStringLiteral("  删除后将不能被恢复，请确认是否继续删除！");

} // namespace

// All tests share one window, started once; init() resets it and empties the tables, so each test
// inserts its own patients. The usual path is to insert rows, pick a patient, queue the answer,
// trigger 删除, and then compare the tables, the tree and the document pages. The tests that expect
// no deletion compare everything() before and after instead.
class TestPatientDeletion : public QObject {
    Q_OBJECT

    StartedWindow started;
    MainWindow &w() { return started.window(); }
    platform::TreeView *inpatients() { return w().树型框_住院患者; }
    platform::TreeView *outpatients() { return w().树型框_门诊患者; }

    // The handler runs inside this call, its dialogs included, so the answers have to be queued
    // beforehand.
    void trigger(QMenu *menu, const QString &caption) { w().menuItem(menu, caption)->trigger(); }
    // A snapshot of the three in-patient pairs and the two outpatient tables as one list of
    // strings. Ordering by rowid keeps two snapshots comparable, so an equal list means that no
    // row was added, removed or renumbered.
    QStringList everything()
    {
        QStringList all;
        for (int state = 1; state <= 3; ++state)
            for (bool records : {false, true})
                all << rows(w(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(stateTable(state, records)),
                            {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("标题")});
        all << rows(w(), QStringLiteral("SELECT * FROM \"门诊病人\" ORDER BY rowid"), {QStringLiteral("编号")});
        all << rows(w(), QStringLiteral("SELECT * FROM \"门诊处方\" ORDER BY rowid"), {QStringLiteral("标题")});
        return all;
    }
    // In the state's pair: 张三 (编号 3, 住院号 12) with a 首次病程录 page and two prescription
    // pages, and 张三 (编号 4, 住院号 1), whose key 张三1 starts his. In another pair a patient
    // with the same 编号 3.
    void addInpatientsIn(int state)
    {
        QVERIFY(addPatient(w().数据库连接1, {3, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), {}, 12},
                           stateTable(state, false)));
        QVERIFY(addPatient(w().数据库连接1, {4, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), {}, 1},
                           stateTable(state, false)));
        // Picks a pair that is not under test: 出院 (2) when the state is 在院 (1), otherwise 在院.
        const int other = state == 1 ? 2 : 1;
        QVERIFY(addPatient(w().数据库连接1, {3, QStringLiteral("王五"), QStringLiteral("ww"), todayAtMidnight(), {}, 14},
                           stateTable(other, false)));
        const QList<QPair<QString, QString>> pages{
            {QStringLiteral("张三12"), QStringLiteral("首次病程录")},
            {QStringLiteral("张三12"), QStringLiteral("住院处方|2026-12-21 09:30:00")},
            {QStringLiteral("张三12"), QStringLiteral("住院处方|2026-12-22 10:00:00")},
            {QStringLiteral("张三1"), QStringLiteral("首次病程录")},
        };
        int number = 1;
        // The title is the key followed by the page name, such as 张三12首次病程录. The deletion tests
        // recognise the surviving pages by these titles.
        for (const auto &p : pages)
            QVERIFY(addPage(w(), stateTable(state, true), {number++, p.first, QStringLiteral("首次病程录"), p.first + p.second,
                                                     documentWithText(p.first)}));
        QVERIFY(addPage(w(), stateTable(other, true), {1, QStringLiteral("王五14"), QStringLiteral("首次病程录"),
                                                 QStringLiteral("王五14首次病程录"), documentWithText(QStringLiteral("王五"))}));
        // chooseState() takes a position counted from 0, so state 3 is passed as 2. It comes last
        // because the list shown has to contain the rows just inserted.
        chooseState(w(), state - 1);
    }
    void pickInpatient(qint64 id)
    {
        inpatients()->setCurrentItem(itemWithValue(inpatients(), id));
        // Forgets what picking the patient may have shown, so that shownTexts() later holds the
        // dialogs of the deletion alone.
        started.dialogs().clear();
    }
    // 赵六 (编号 1, 门诊号 202612291) with his record and two prescriptions; 钱七 with one.
    void addOutpatients()
    {
        using namespace outpatienttest;
        QVERIFY(addOutpatient(w(), {1, QStringLiteral("赵六"), QStringLiteral("zl"), todayAtMidnight(), {}, 202612291}));
        QVERIFY(addOutpatient(w(), {2, QStringLiteral("钱七"), QStringLiteral("qq"), todayAtMidnight(), {}, 202612292}));
        // A document is tied to its outpatient by this key, the name followed by the 门诊号, and not
        // by 编号. Two rows with the same name and number therefore own the same documents.
        const QString zhao = QStringLiteral("赵六202612291");
        const QString qian = QStringLiteral("钱七202612292");
        QVERIFY(addDocument(w(), {1, zhao, QStringLiteral("门诊病历"), zhao + QStringLiteral("门诊病历"), {}, {}, 1,
                                  QStringLiteral("赵六的病历")}));
        QVERIFY(addDocument(w(), {2, zhao, QStringLiteral("门诊处方"), zhao + QStringLiteral("|2026-12-29 10:00:00.000"),
                                  QStringLiteral("中药处方"), QStringLiteral("黄芪|0.5|10|g|5"), 3, QStringLiteral("赵六的处方")}));
        QVERIFY(addDocument(w(), {3, zhao, QStringLiteral("门诊处方"), zhao + QStringLiteral("|2026-12-29 11:00:00.000"),
                                  QStringLiteral("西药处方"), {}, 1, QStringLiteral("又一张")}));
        // 钱七's single document is a record, not a prescription. It is the one that must survive
        // when 赵六 is deleted.
        QVERIFY(addDocument(w(), {4, qian, QStringLiteral("门诊病历"), qian + QStringLiteral("门诊病历"), {}, {}, 1,
                                  QStringLiteral("钱七的病历")}));
        w().高级选择夹_左->setCurrentPage(2);
        // The outpatient tree is filled only on request, so the refresh has to follow the inserts
        // or there would be nothing to pick.
        trigger(w().门诊病历, QStringLiteral("刷新"));
    }
    // Has the same name as the helper in the namespace, so the call inside must be qualified or it
    // would look for this method.
    void pickOutpatient(qint64 id)
    {
        QVERIFY(outpatienttest::pickOutpatient(w(), id));
        started.dialogs().clear();
    }

private slots:
    void initTestCase()
    {
        packagetest::load();
        QVERIFY(started.start());
    }
    // The reverse of initTestCase(): the window goes before the package data that was loaded ahead
    // of it.
    void cleanupTestCase()
    {
        started.stop();
        packagetest::release();
    }
    // Since the window outlives each test, rows left by one would be counted by the next. All
    // in-patient and outpatient tables are therefore emptied here, and the left tabs go back to
    // page 0, away from the outpatient page that addOutpatients() turns to.
    void init()
    {
        started.reset();
        w().高级选择夹_左->setCurrentPage(0);
        QVERIFY(clearInpatientTables(w()));
        QVERIFY(w().数据库连接1.execute(QStringLiteral("DELETE FROM \"门诊病人\"")));
        QVERIFY(w().数据库连接1.execute(QStringLiteral("DELETE FROM \"门诊处方\"")));
    }
    // An answer still queued means that an expected dialog never came, and fails the test.
    void cleanup() { QCOMPARE(started.dialogs().pending(), 0); }

    // The states are 1 在院, 2 出院 and 3 待结, each with its own patient and record table. fromMenu
    // chooses between the two menus that offer 删除.
    void anInpatientGoesWithEveryPage_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("在院, popup") << 1 << false;
        QTest::newRow("在院, menu") << 1 << true;
        QTest::newRow("出院, popup") << 2 << false;
        QTest::newRow("待结, menu") << 3 << true;
    }
    // Deletes 张三 number 3 and checks three borders: his namesake number 4 stays, the pages under
    // the shorter key 张三1 stay, and the patient with the same number 3 in another pair stays. A
    // deletion by name alone, or in the wrong table, would fail one of them.
    void anInpatientGoesWithEveryPage()
    {
        QFETCH(int, state);
        QFETCH(bool, fromMenu);
        addInpatientsIn(state);
        const int other = state == 1 ? 2 : 1;
        // Taken before the deletion and read again afterwards with the same queries, so the two
        // lists can be compared directly.
        const QStringList otherPair = rows(w(), QStringLiteral("SELECT * FROM \"%1\"").arg(stateTable(other, false)),
                                           {QStringLiteral("编号"), QStringLiteral("姓名")})
                                      + rows(w(), QStringLiteral("SELECT * FROM \"%1\"").arg(stateTable(other, true)),
                                             {QStringLiteral("标题")});
        pickInpatient(3);
        // Confirms that his record is open, so that the later check for page 0 really shows it
        // being closed.
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);

        started.dialogs().answer(platform::AnswerYes);
        trigger(fromMenu ? w().住院病历 : w().登陆管理, QStringLiteral("删除"));

        QCOMPARE(started.dialogs().shownTexts(), QStringList{kInpatientQuestion});
        QCOMPARE(started.dialogs().shown().first().style, 36);
        // Each row is its columns joined by a bar: 4|1 is 编号 4 with 住院号 1, the other 张三.
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"%1\"").arg(stateTable(state, false)),
                      {QStringLiteral("编号"), QStringLiteral("住院号")}),
                 QStringList{QStringLiteral("4|1")});
        // Of the four pages inserted, the three under 张三12 are gone.
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"%1\"").arg(stateTable(state, true)), {QStringLiteral("标题")}),
                 QStringList{QStringLiteral("张三1首次病程录")});
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"%1\"").arg(stateTable(other, false)),
                      {QStringLiteral("编号"), QStringLiteral("姓名")})
                     + rows(w(), QStringLiteral("SELECT * FROM \"%1\"").arg(stateTable(other, true)), {QStringLiteral("标题")}),
                 otherPair);
        QCOMPARE(w().高级选择夹_主->currentPage(), 0);
        QVERIFY(w().办公组件->plainText().trimmed().isEmpty());
        QVERIFY(w().高级选择夹_主->isPageOff(1)); // nothing can be saved under his key any more
        QCOMPARE(listedIds(inpatients()), QList<qint64>{4});
        // No neighbour is selected in his place, so a second 删除 cannot hit the next patient by
        // accident.
        QCOMPARE(inpatients()->currentItem(), -1);
    }

    void answeringNoKeepsTheInpatient()
    {
        addInpatientsIn(1);
        pickInpatient(3);
        const QStringList before = everything();
        started.dialogs().answer(platform::AnswerNo);
        trigger(w().登陆管理, QStringLiteral("删除"));
        QCOMPARE(everything(), before);
        // Position 0 is the group item and a missing value gives a negative position, so a listed
        // patient is always above 0.
        QVERIFY(itemWithValue(inpatients(), 3) > 0);
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
    }

    // With nothing selected, the item in 住院病历 asks for a patient instead of for confirmation, and
    // the OK only closes that message.
    void theMenuAsksForAnInpatientFirst()
    {
        addInpatientsIn(1);
        inpatients()->setCurrentItem(-1);
        const QStringList before = everything();
        started.dialogs().answer(platform::AnswerOk);
        trigger(w().住院病历, QStringLiteral("删除"));
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("请选择需要删除的患者！")});
        QCOMPARE(started.dialogs().shown().first().style, 16);
        QCOMPARE(everything(), before);
    }

    // The popup does ask its question for the group item, but even a Yes deletes nothing. The
    // three items left are the group and the two patients.
    void theGroupItemIsAskedAboutAndKept()
    {
        addInpatientsIn(1);
        inpatients()->setCurrentItem(0);
        const QStringList before = everything();
        started.dialogs().answer(platform::AnswerYes);
        trigger(w().登陆管理, QStringLiteral("删除"));
        QCOMPARE(started.dialogs().shownTexts(), QStringList{kInpatientQuestion});
        QCOMPARE(everything(), before);
        QCOMPARE(inpatients()->itemCount(), 3);
    }

    // The row and its pages go together: pages that cannot be deleted keep the row too.
    void aFailedDeletionKeepsRowAndPages()
    {
        addInpatientsIn(1);
        pickInpatient(3);
        // The trigger refuses only the prescription pages, so the 首次病程录 page and the patient row
        // could still be deleted. ABORT undoes just the statement that met it; whatever earlier
        // statements deleted comes back only if the whole deletion is one transaction that is
        // rolled back.
        QVERIFY(w().数据库连接1.execute(QStringLiteral(
            "CREATE TRIGGER \"失败\" BEFORE DELETE ON \"在院病历\" WHEN OLD.\"标题\" LIKE '张三12住院处方%' "
            "BEGIN SELECT RAISE(ABORT, 'locked'); END")));
        // Taken after the trigger is in place and before the attempt, so any row missing
        // afterwards was lost by the failed deletion.
        const QStringList before = everything();
        started.dialogs().answer(platform::AnswerYes);
        trigger(w().登陆管理, QStringLiteral("删除"));
        QCOMPARE(everything(), before);
        QVERIFY(itemWithValue(inpatients(), 3) > 0);
    }

    // Unlike the in-patient question, this one is confirmed with OK, not Yes. Three of the four
    // documents go with 赵六, both document views are emptied and their pages switched off, and the
    // id of the shown outpatient returns to 0, so nothing still points at the deleted patient.
    void anOutpatientGoesWithHisRecordAndPrescriptions()
    {
        addOutpatients();
        pickOutpatient(1);
        QVERIFY(!w().高级选择夹_主->isPageOff(2)); // his prescription is open
        started.dialogs().answer(platform::AnswerOk);
        trigger(w().门诊病历, QStringLiteral("删除"));
        QCOMPARE(started.dialogs().shownTexts(), QStringList{kOutpatientQuestion});
        QCOMPARE(started.dialogs().shown().first().style, 33);
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"门诊病人\""), {QStringLiteral("姓名")}),
                 QStringList{QStringLiteral("钱七")});
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"门诊处方\""), {QStringLiteral("标题")}),
                 QStringList{QStringLiteral("钱七202612292门诊病历")});
        QVERIFY(w().办公组件->plainText().trimmed().isEmpty());
        QVERIFY(w().办公组件_处方->plainText().trimmed().isEmpty());
        QVERIFY(w().高级选择夹_主->isPageOff(1));
        QVERIFY(w().高级选择夹_主->isPageOff(2));
        QCOMPARE(w().高级选择夹_主->currentPage(), 0);
        QCOMPARE(listedIds(outpatients()), QList<qint64>{2});
        QCOMPARE(outpatients()->currentItem(), -1);
        QCOMPARE(patients::shownOutpatientId(), 0);
    }

    // After Cancel the record page must also stay on, since the patient is still the one shown.
    void cancelKeepsTheOutpatient()
    {
        addOutpatients();
        pickOutpatient(1);
        const QStringList before = everything();
        started.dialogs().answer(platform::AnswerCancel);
        trigger(w().门诊病历, QStringLiteral("删除"));
        QCOMPARE(everything(), before);
        QVERIFY(itemWithValue(outpatients(), 1) > 0);
        QVERIFY(!w().高级选择夹_主->isPageOff(1));
    }

    // Both rows end in the same request to pick a patient. This differs from the in-patient popup,
    // which puts its delete question even for the group item.
    void theOutpatientMenuAsksForAPatientFirst_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("nothing selected") << -1;
        QTest::newRow("the group item") << 0;
    }
    void theOutpatientMenuAsksForAPatientFirst()
    {
        QFETCH(int, item);
        addOutpatients();
        outpatients()->setCurrentItem(item);
        // Cleared after the selection changed, so the single text expected below can only come
        // from the menu item.
        started.dialogs().clear();
        const QStringList before = everything();
        started.dialogs().answer(platform::AnswerOk);
        trigger(w().门诊病历, QStringLiteral("删除"));
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("请先选择需要删除的患者！")});
        QCOMPARE(started.dialogs().shown().first().style, 16);
        QCOMPARE(everything(), before);
    }

    // Two outpatient rows with one name and number share their documents: deleting one row
    // leaves them to the other.
    void documentsSharedWithAnotherRowStay()
    {
        addOutpatients();
        // The third row repeats 赵六's name and 门诊号 and so has the key 赵六202612291 too.
        QVERIFY(outpatienttest::addOutpatient(
            w(), {3, QStringLiteral("赵六"), QStringLiteral("zl"), todayAtMidnight(), {}, 202612291}));
        // addOutpatients() refreshed the tree before this row existed, so it is listed again.
        trigger(w().门诊病历, QStringLiteral("刷新"));
        pickOutpatient(1);
        started.dialogs().answer(platform::AnswerOk);
        trigger(w().门诊病历, QStringLiteral("删除"));
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"门诊病人\" ORDER BY \"编号\""), {QStringLiteral("编号")}),
                 (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
        // Nothing is deleted here: three documents of 赵六 and one of 钱七 make four.
        QCOMPARE(rowCount(w(), QStringLiteral("门诊处方")), 4);
    }

};

QTEST_MAIN(TestPatientDeletion)
#include "test_patientdeletion.moc"
