// The moves to 待结, 出院 and back to 在院, driven through the items of the popup 登陆管理 and
// of the menu 住院病历 with the patient picked in the real tree.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "../../package/packagetest.h"
#include "patients/inpatientpages.h"
#include "patients/patienttest.h"
#include "platform/document/documentcomponent.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "records/recordpages.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/startedwindow.h"

using namespace testsupport;
using namespace patienttest;

namespace {

// The expected caption of the message that reports a successful move.
const QString kTitle = QStringLiteral("Quorvel电子病历管理系统");

// 张三 (住院号 12) with three pages, one of them a prescription with drug lines; 李四's page
// in the same table stays where it is.
QList<Page> zhangSanPages(const QString &key)
{
    // The numbers 5, 9, 2 are out of order on purpose: a move that sorted by number instead of
    // keeping the stored order would give the pages other new numbers. Only the prescription fills
    // the fields after the data, so a move that copied just the text would lose them and fail the
    // comparison.
    return {
        {5, key, QStringLiteral("首次病程录"), key + QStringLiteral("首次病程录"), documentWithText(QStringLiteral("首次病程 甲"))},
        {9, key, QStringLiteral("住院处方"), key + QStringLiteral("住院处方|2026-12-21 09:30:00"),
         documentWithText(QStringLiteral("处方 乙")), QStringLiteral("黄芪|0.5|10|g|5"), 7, 1.4, QStringLiteral("2"), 3},
        {2, key, QStringLiteral("手术记录"), key + QStringLiteral("手术记录"), documentWithText(QStringLiteral("手术 丙"))},
    };
}

} // namespace

// Every test inserts patients into a source and a target pair, shows the source list, picks 张三 and
// triggers a move from one of the two menus. The states are numbered 1 在院, 2 出院 and 3 待结, and
// stateTable() gives the patient or record table of each. One window serves all tests, so init()
// has to bring the database and the globals back to a known state.
class TestPatientMoves : public QObject {
    Q_OBJECT

    StartedWindow started;
    MainWindow &w() { return started.window(); }
    platform::TreeView *tree() { return w().树型框_住院患者; }

    // The list of the state shown and the patient picked in it, as the user does.
    void showAndPick(int state, qint64 id)
    {
        // States count from 1 and the positions of chooseState() from 0.
        chooseState(w(), state - 1);
        const int item = itemWithValue(tree(), id);
        // Position 0 is the group item, so a patient is found only above it.
        QVERIFY2(item > 0, "the patient is not listed");
        tree()->setCurrentItem(item);
        // Drops whatever picking showed, so the texts a test compares begin with the move.
        started.dialogs().clear();
    }
    // Checks that the menu has such an item before triggering it, so a renamed caption fails here
    // with a message rather than crashing on a null action.
    void trigger(QMenu *menu, const QString &caption)
    {
        QAction *action = w().menuItem(menu, caption);
        QVERIFY(action);
        action->trigger();
    }
    // Every row of every in-patient table, to tell that nothing changed.
    QStringList everything()
    {
        QStringList all;
        for (int state = 1; state <= 3; ++state) {
            // 设备编号 is read as well, because a move rewrites it: a row that went over and came back
            // would differ even with its old number.
            all << rows(w(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(stateTable(state, false)),
                        {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("设备编号")});
            all << rows(w(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(stateTable(state, true)),
                        {QStringLiteral("编号"), QStringLiteral("标题"), QStringLiteral("设备编号")});
        }
        return all;
    }
    // 张三 in the source pair with three pages, 李四 beside him; the target pair already holds
    // a patient numbered 7 and pages numbered up to 20.
    void addPatientsFor(int from, int to)
    {
        Patient zhang{3, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), QStringLiteral("急性胃炎"), 12};
        // Different from the D9 that init() gives the current user, which makes it visible that
        // the moved row takes the number of the user's device and not the old one.
        zhang.deviceNumber = QStringLiteral("D1");
        QVERIFY(addPatient(w().数据库连接1, zhang, stateTable(from, false)));
        QVERIFY(addPatient(w().数据库连接1, {4, QStringLiteral("李四"), QStringLiteral("ls"), todayAtMidnight(), {}, 13},
                           stateTable(from, false)));
        for (const Page &p : zhangSanPages(QStringLiteral("张三12")))
            QVERIFY(addPage(w(), stateTable(from, true), p));
        // Number 6 lies between 张三's 5 and 9, so a move that took a range of numbers instead of
        // his key would carry this page along.
        QVERIFY(addPage(w(), stateTable(from, true), {6, QStringLiteral("李四13"), QStringLiteral("首次病程录"),
                                                 QStringLiteral("李四13首次病程录"), documentWithText(QStringLiteral("李四"))}));
        // With 7 as the largest number in the target, 张三 arrives there as 8.
        QVERIFY(addPatient(w().数据库连接1, {7, QStringLiteral("王五"), QStringLiteral("ww"), todayAtMidnight(), {}, 14},
                           stateTable(to, false)));
        // With 20 as the largest number here, his three pages become 21, 22 and 23. The trigger on
        // number 22 in the failure test relies on this.
        QVERIFY(addPage(w(), stateTable(to, true), {20, QStringLiteral("王五14"), QStringLiteral("首次病程录"),
                                               QStringLiteral("王五14首次病程录"), documentWithText(QStringLiteral("王五"))}));
    }

private slots:
    void initTestCase()
    {
        packagetest::load();
        QVERIFY(started.start());
    }
    void cleanupTestCase()
    {
        started.stop();
        packagetest::release();
    }
    void init()
    {
        started.reset();
        // Set after reset(), and cleared again in cleanup(), because it is a global that would
        // otherwise outlast the test.
        currentUser.deviceNumber = QStringLiteral("D9");
        QVERIFY(clearInpatientTables(w()));
    }
    void cleanup()
    {
        // Fails when a queued answer was not used, that is, when an expected message did not come.
        QCOMPARE(started.dialogs().pending(), 0);
        currentUser.deviceNumber.clear();
    }

    // The third column chooses the menu: false for the popup 登陆管理, true for 住院病历. 返院 is the
    // caption for going back to 在院 from either of the other states.
    void aMoveTakesThePatientWithEveryPage_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QString>("caption");
        QTest::newRow("在院 to 待结, popup") << 1 << 3 << false << "待结";
        QTest::newRow("在院 to 待结, menu") << 1 << 3 << true << "待结";
        QTest::newRow("在院 to 出院, popup") << 1 << 2 << false << "出院";
        QTest::newRow("待结 to 出院, menu") << 3 << 2 << true << "出院";
        QTest::newRow("出院 back to 在院, popup") << 2 << 1 << false << "返院";
        QTest::newRow("待结 back to 在院, menu") << 3 << 1 << true << "返院";
    }
    void aMoveTakesThePatientWithEveryPage()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, fromMenu);
        QFETCH(QString, caption);
        addPatientsFor(from, to);
        // These columns must arrive unchanged. 编号 and 设备编号 are missing from the list because the
        // move gives both new values; they are compared separately as 8|D9.
        const QStringList patientColumns{"姓名", "性别", "年龄", "住院号", "住址", "诊断", "入院日期",
                                         "床号", "主管医生", "病室", "医疗证号", "首字母", "联系电话"};
        // Read while the row is still in the source table, since the move removes it from there.
        const QStringList before = rows(w(), QStringLiteral("SELECT * FROM \"%1\" WHERE \"编号\" = 3").arg(stateTable(from, false)),
                                        patientColumns);
        showAndPick(from, 3);
        QCOMPARE(w().高级选择夹_主->currentPage(), 1); // his pages are shown

        // One answer is enough: a move asks for no confirmation and shows just the message that it
        // succeeded.
        started.dialogs().answer(platform::AnswerOk);
        trigger(fromMenu ? w().住院病历 : w().登陆管理, caption);

        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("患者 [ 张三 ] 转移成功！")});
        QCOMPARE(started.dialogs().shown().first().style, 64);
        QCOMPARE(started.dialogs().shown().first().caption, kTitle);
        // The row, numbered after the target's largest, with every copied column as it was.
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"%1\" WHERE \"姓名\" = '张三'").arg(stateTable(to, false)),
                      {QStringLiteral("编号"), QStringLiteral("设备编号")}),
                 QStringList{QStringLiteral("8|D9")});
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"%1\" WHERE \"编号\" = 8").arg(stateTable(to, false)), patientColumns),
                 before);
        // The pages, in the order they were stored, numbered on from 20, with what they held.
        const QList<Page> expected = zhangSanPages(QStringLiteral("张三12"));
        const QList<Page> moved = pagesOf(w(), stateTable(to, true), QStringLiteral("张三12"));
        QCOMPARE(moved.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // The first stored page, formerly number 5, becomes 21, number 9 becomes 22 and number
            // 2 becomes 23.
            QCOMPARE(moved[i].number, 21 + i);
            QCOMPARE(moved[i].deviceNumber, QStringLiteral("D9"));
            QCOMPARE(moved[i].title, expected[i].title);
            QCOMPARE(moved[i].kind, expected[i].kind);
            QVERIFY(moved[i].data == expected[i].data);
            QCOMPARE(moved[i].drugLines, expected[i].drugLines);
            QCOMPARE(moved[i].doses, expected[i].doses);
            QCOMPARE(moved[i].basePrice, expected[i].basePrice);
            QCOMPARE(moved[i].visits, expected[i].visits);
            QCOMPARE(moved[i].order, expected[i].order);
        }
        // Nothing of his is left behind; 李四 and 王五 keep theirs.
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"%1\"").arg(stateTable(from, false)), {QStringLiteral("姓名")}),
                 QStringList{QStringLiteral("李四")});
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"%1\"").arg(stateTable(from, true)), {QStringLiteral("标题")}),
                 QStringList{QStringLiteral("李四13首次病程录")});
        // Numbers up to 20 are those the target held before the move, so this leaves out the three
        // that arrived.
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"%1\" WHERE \"编号\" <= 20").arg(stateTable(to, true)), {QStringLiteral("标题")}),
                 QStringList{QStringLiteral("王五14首次病程录")});
        // His item is gone from the list shown, the start page is shown and the tree has the focus.
        QCOMPARE(listedNames(tree()), QStringList{QStringLiteral("李四")});
        QCOMPARE(w().高级选择夹_主->currentPage(), 0);
        QVERIFY(w().高级选择夹_主->isPageOff(1));
        // The move does not switch the list: the user stays in the state he was working in.
        QCOMPARE(patientState, from);

        // In the target list he opens with his pages.
        showAndPick(to, 8);
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
        // One entry for each page, which shows that the key still ties all three to him under his
        // new number.
        QCOMPARE(comboItems(w().组合框_病历类型).size(), 3);
        const QString shown = w().办公组件->plainText();
        // Either of the two ordinary pages may be the one that opens; the test does not settle
        // which.
        QVERIFY2(shown.contains(QStringLiteral("首次病程 甲")) || shown.contains(QStringLiteral("手术 丙")), qPrintable(shown));
    }

    // A patient with nothing in the record table must still move. The target is empty here, so he
    // is numbered 1, and the page under 李四13 must stay in the source.
    void aPatientWithoutPagesMovesAlone()
    {
        QVERIFY(addPatient(w().数据库连接1, {3, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), {}, 12}));
        QVERIFY(addPage(w(), stateTable(1, true), {6, QStringLiteral("李四13"), QStringLiteral("首次病程录"),
                                             QStringLiteral("李四13首次病程录"), documentWithText(QStringLiteral("李四"))}));
        chooseState(w(), 0);
        tree()->setCurrentItem(itemWithValue(tree(), 3)); // no page: the record view stays off
        started.dialogs().answer(platform::AnswerOk);
        trigger(w().登陆管理, QStringLiteral("待结"));
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("患者 [ 张三 ] 转移成功！")});
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"待结病人\""), {QStringLiteral("编号"), QStringLiteral("姓名")}),
                 QStringList{QStringLiteral("1|张三")});
        QCOMPARE(rowCount(w(), QStringLiteral("待结病历")), 0);
        QCOMPARE(rowCount(w(), QStringLiteral("在院病人")), 0);
        QCOMPARE(rowCount(w(), QStringLiteral("在院病历")), 1);
    }

    // Each row asks for the state that is already on show, and each state has a message of its
    // own.
    void aMoveIntoTheListShownIsRefused_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::newRow("待结 in 待结") << 3 << "待结" << "当前已是待结状态，无需更改！";
        QTest::newRow("出院 in 出院") << 2 << "出院" << "当前病人已出院！";
        QTest::newRow("返院 in 在院") << 1 << "返院" << "当前病人是在院状态,无法转移！";
    }
    // The refusal has to be the same from both menus and must leave both pairs untouched.
    void aMoveIntoTheListShownIsRefused()
    {
        QFETCH(int, state);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        // The target only has to be some other pair: 出院 for state 1, otherwise 在院.
        addPatientsFor(state, state == 1 ? 2 : 1);
        showAndPick(state, 3);
        const QStringList before = everything();
        for (QMenu *menu : {w().登陆管理, w().住院病历}) {
            // Cleared on each pass, so that the second menu's message is compared by itself.
            started.dialogs().clear();
            started.dialogs().answer(platform::AnswerOk);
            trigger(menu, caption);
            QCOMPARE(started.dialogs().shownTexts(), QStringList{message});
            QCOMPARE(started.dialogs().shown().first().style, 16);
        }
        QCOMPARE(everything(), before);
        QCOMPARE(itemWithValue(tree(), 3) > 0, true);
    }

    void theMenuAsksForAPatientFirst_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("待结") << "待结";
        QTest::newRow("出院") << "出院";
        QTest::newRow("返院") << "返院";
    }
    void theMenuAsksForAPatientFirst()
    {
        QFETCH(QString, caption);
        addPatientsFor(2, 1); // the 出院 list: every item would move
        chooseState(w(), 1);
        tree()->setCurrentItem(-1);
        const QStringList before = everything();
        started.dialogs().answer(platform::AnswerOk);
        trigger(w().住院病历, caption);
        // The missing selection is reported ahead of the state: for 出院 in this list a picked
        // patient would bring 当前病人已出院！ instead.
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("请先选择需要修改的患者！")});
        QCOMPARE(started.dialogs().shown().first().style, 16);
        QCOMPARE(everything(), before);
    }

    // With the group item selected, the popup's 出院 and 返院 end without any message. 待结 is refused
    // because the 待结 list is the one shown, and that check comes before the one for a patient.
    void theGroupItemMovesNothing()
    {
        addPatientsFor(3, 1);
        chooseState(w(), 2);
        tree()->setCurrentItem(0);
        const QStringList before = everything();
        for (const QString &caption : {QStringLiteral("待结"), QStringLiteral("出院"), QStringLiteral("返院")}) {
            // Queued for this caption only, because an answer left over from the silent ones would
            // fail cleanup().
            if (caption == QStringLiteral("待结"))
                started.dialogs().answer(platform::AnswerOk); // refused by the state first
            trigger(w().登陆管理, caption);
        }
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("当前已是待结状态，无需更改！")});
        QCOMPARE(everything(), before);
        // The group item and the two patients of the 待结 list.
        QCOMPARE(tree()->itemCount(), 3);
    }

    // A failure anywhere in the move leaves both pairs as they were and the item in the tree.
    void aFailedMoveChangesNothing_data()
    {
        // Each row is one SQL statement that makes the move fail at a later point than the row
        // before, except the last, which removes the patient himself. The triggers share one name,
        // so init() has to leave none behind from the previous row.
        QTest::addColumn<QString>("failure");
        QTest::newRow("the patient row is refused")
            << "CREATE TRIGGER \"失败\" BEFORE INSERT ON \"待结病人\" BEGIN SELECT RAISE(ABORT, 'full'); END";
        // The pages are numbered from 21, so 22 is the second: by then the patient row and one
        // page have already been written and must be taken back.
        QTest::newRow("the second page is refused")
            << "CREATE TRIGGER \"失败\" BEFORE INSERT ON \"待结病历\" WHEN NEW.\"编号\" = 22 "
               "BEGIN SELECT RAISE(ABORT, 'full'); END";
        // Fails on the page stored last, after the other two were copied.
        QTest::newRow("the last page is refused")
            << "CREATE TRIGGER \"失败\" BEFORE INSERT ON \"待结病历\" WHEN NEW.\"标题\" = '张三12手术记录' "
               "BEGIN SELECT RAISE(ABORT, 'full'); END";
        // Here all copies have succeeded and the move fails while clearing the source; without a
        // rollback the patient's pages would exist in both pairs.
        QTest::newRow("the source pages cannot be deleted")
            << "CREATE TRIGGER \"失败\" BEFORE DELETE ON \"在院病历\" BEGIN SELECT RAISE(ABORT, 'locked'); END";
        // No trigger this time: the row disappears after the patient was picked, so the tree still
        // offers somebody the table no longer has. His pages must not move without him.
        QTest::newRow("the patient row is gone") << "DELETE FROM \"在院病人\" WHERE \"编号\" = 3";
    }
    void aFailedMoveChangesNothing()
    {
        QFETCH(QString, failure);
        addPatientsFor(1, 3);
        showAndPick(1, 3);
        // Run after picking and before the snapshot. Picking needs the intact row, and in the last
        // case the snapshot must already lack it.
        QVERIFY(w().数据库连接1.execute(failure));
        const QStringList before = everything();
        started.dialogs().answer(platform::AnswerOk);
        trigger(w().登陆管理, QStringLiteral("待结"));
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("患者 [ 张三 ] 转移失败！")});
        QCOMPARE(started.dialogs().shown().first().style, 16);
        QCOMPARE(everything(), before);
        // The item and his open record stay, so the user can try again.
        QVERIFY(itemWithValue(tree(), 3) > 0);
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
    }

    // A prescription page opened in the drug editor goes with its patient: after a move or a
    // deletion the pane is off and empty, so nothing can be typed there that no row would take.
    void thePrescriptionPaneClosesWithThePatient_data()
    {
        // The two captions need different answers: the move shows a message closed with OK, the
        // deletion asks a question that takes Yes.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("answer");
        QTest::newRow("待结") << "待结" << int(platform::AnswerOk);
        QTest::newRow("删除") << "删除" << int(platform::AnswerYes);
    }
    void thePrescriptionPaneClosesWithThePatient()
    {
        QFETCH(QString, caption);
        QFETCH(int, answer);
        addPatientsFor(1, 3);
        showAndPick(1, 3);
        const QString page = QStringLiteral("住院处方|2026-12-21 09:30:00");
        // The list names a page without the patient's key, so 住院处方|2026-12-21 09:30:00 stands for
        // the title that starts with 张三12.
        w().组合框_病历类型->selectItem(w().组合框_病历类型->findItem(page));
        started.dialogs().answer(platform::AnswerYes);
        // Selecting the item in code does not stand for the user's choice, so the handler is
        // called directly.
        records::onRecordTypeSelected();
        // The pane must be on and filled first, or finding it off and empty at the end would prove
        // nothing.
        QVERIFY(!w().高级选择夹_主->isPageOff(2));
        QVERIFY(w().办公组件_处方->plainText().contains(QStringLiteral("处方 乙")));
        started.dialogs().clear();

        started.dialogs().answer(answer);
        trigger(w().登陆管理, caption);
        // Only the count is compared, because the text differs between the two captions.
        QCOMPARE(started.dialogs().shownTexts().size(), 1);
        QCOMPARE(rowCount(w(), QStringLiteral("在院病历")), 1); // only 李四's page is left
        QCOMPARE(w().高级选择夹_主->currentPage(), 0);
        QVERIFY(w().高级选择夹_主->isPageOff(2));
        QVERIFY(w().办公组件_处方->plainText().trimmed().isEmpty());
    }

    // Typed text is not thrown away by a move: 取消 keeps it and moves nothing, 是 saves it
    // first, so the saved page moves with the patient.
    void unsavedTextIsSettledFirst()
    {
        addPatientsFor(1, 3);
        showAndPick(1, 3);
        // Makes the open document differ from its stored page, which is what brings up the
        // question about saving.
        w().办公组件->insertTextAtCaret(QStringLiteral("新写的一句"));
        const QStringList before = everything();
        started.dialogs().answer(platform::AnswerCancel);
        trigger(w().登陆管理, QStringLiteral("待结"));
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("当前病历尚未保存，是否保存？")});
        QCOMPARE(everything(), before);
        // The snapshot does not cover the text of the pages, so the modified mark is what shows
        // that Cancel neither saved nor dropped the sentence.
        QVERIFY(w().办公组件->isModified());

        started.dialogs().clear();
        // The answers are used in the order they are queued: Yes to saving first, and at the end
        // the OK for the message that the move succeeded.
        started.dialogs().answer(platform::AnswerYes).answer(platform::AnswerOk).answer(platform::AnswerOk);
        trigger(w().登陆管理, QStringLiteral("待结"));
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("患者 [ 张三 ] 转移成功！"));
        // His three pages and the one 王五 already had there; saving changed a page and added none.
        QCOMPARE(rowCount(w(), QStringLiteral("待结病历")), 4);
        // Which page was open is not fixed, so each moved page is loaded and searched for the
        // sentence, and one hit is enough.
        bool savedTextMoved = false;
        for (const Page &p : pagesOf(w(), QStringLiteral("待结病历"), QStringLiteral("张三12"))) {
            platform::DocumentComponent d;
            d.loadBytes(p.data);
            savedTextMoved = savedTextMoved || d.plainText().contains(QStringLiteral("新写的一句"));
        }
        QVERIFY(savedTextMoved);
        // Saving must not leave a page behind in the source, as it would if the text were written
        // there after the move.
        QVERIFY(pagesOf(w(), QStringLiteral("在院病历"), QStringLiteral("张三12")).isEmpty());
    }
};

QTEST_MAIN(TestPatientMoves)
#include "test_patientmoves.moc"
