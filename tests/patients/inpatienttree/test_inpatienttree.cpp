// The in-patient tree driven through its real handlers and widgets: start-up, the filters and
// the load-all question, the state combo, the opening of a picked patient, the popup menu and
// the information box.
#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>

#include "../../package/packagetest.h"
#include "patients/inpatienttree.h"
#include "patients/patientstate.h"
#include "patients/patienttest.h"
#include "platform/database/databaseconnection.h"
#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "platform/ui/tabcontrol.h"
#include "shell/globals.h"
#include "support/fixedclock.h"
#include "support/fixture.h"
#include "support/startedwindow.h"

using namespace testsupport;
using namespace patienttest;

namespace {

// The load-all question is compared with this text as a whole, so the two leading blanks and the
// full-width punctuation count too.
const QString kAsk = QStringLiteral("  当前未使用首拼检索和诊断检索，届时会加载全部数据，会需要较长时间，请确认继续要加载全部吗？");

// Seven patients of 在院病人: three admitted today, one without a name, two whose initials
// hold LIKE's own wildcard characters or letters next to them.
QList<Patient> inHospital()
{
    // Midnight of the fixed clock's day, not of the real one. Patients 1, 2 and 4 carry it; the
    // others were admitted in 2015 and drop out under the today filter.
    const QString today = todayAtMidnight();
    // The rows are picked so that each filter gives a different list. "高血压病" is the whole
    // diagnosis of 2, the start of that of 3 and the end of that of 4, so only a match on any part
    // finds all three. "a_c" and "abc" differ just where an unescaped LIKE underscore would match
    // both. Changing a row changes the expected lists of several tests.
    return {
        {1, QStringLiteral("张三"), QStringLiteral("zs"), today, QStringLiteral("急性胃炎"), 12},
        {2, QStringLiteral("李四"), QStringLiteral("ls"), today, QStringLiteral("高血压病"), 13, QStringLiteral("女"), 30},
        {3, QStringLiteral("张松"), QStringLiteral("zs"), QStringLiteral("2015-05-02 00:00:00"), QStringLiteral("高血压病2级"), 14},
        {4, QStringLiteral("周顺"), QStringLiteral("zs"), today, QStringLiteral("原发性高血压病"), 15, QStringLiteral("女"), 8},
        {5, QString(), QString(), QStringLiteral("2015-05-02 00:00:00"), QString(), 16},
        {6, QStringLiteral("阿伯"), QStringLiteral("a_c"), QStringLiteral("2015-05-02 00:00:00"), QString(), 17},
        {7, QStringLiteral("阿爸"), QStringLiteral("abc"), QStringLiteral("2015-05-02 00:00:00"), QString(), 18},
    };
}

} // namespace

// Each test gets a fresh folder from init(), starts the window itself and loses it in cleanup().
// Patients are mostly written straight into the database, so the tree shows them only after a
// reload, which a test asks for directly or brings about through a widget. In the tree item 0 is
// the root and patients begin at item 1.
class TestInpatientTree : public QObject {
    Q_OBJECT

    FixedClock clock; // today is 2026-12-21
    // Declared after the clock, so the clock is set up first and destroyed last: the window never
    // runs without the fixed day.
    StartedWindow started;
    MainWindow &w() { return started.window(); }
    platform::TreeView *tree() { return w().树型框_住院患者; }

    // QVERIFY leaves the function it stands in with a plain return, so helpers that use it return
    // void.
    void start()
    {
        QVERIFY(started.start());
    }
    // Needs a started window, whose connection it uses. The tree is not reloaded here; the caller
    // does that once its filters are set.
    void addInHospital()
    {
        for (const Patient &p : inHospital())
            QVERIFY(addPatient(w().数据库连接1, p));
    }
    // Filters set as the user leaves them, without running their handlers.
    void setFilters(bool todayOnly, const QString &initials, const QString &diagnosis)
    {
        (todayOnly ? w().单选框_今日患者1 : w().单选框_全部患者1)->setChecked(true);
        // setText() emits textChanged, which would reload the tree and might raise the load-all
        // question before the diagnosis is set. The radio and the combo need no blocker:
        // setChecked() emits no clicked, and tests that want the combo's handler emit activated
        // themselves.
        const QSignalBlocker blocker(w().编辑框_住院首拼检索);
        w().编辑框_住院首拼检索->setText(initials);
        // An empty diagnosis means no selection at all (-1), which is a different state from the
        // chosen "--- 不检索 ---" at index 0. Both list without a diagnosis filter, but only the
        // second counts as a typed filter for the load-all question.
        w().组合框6->selectItem(diagnosis.isEmpty() ? -1 : w().组合框6->findItem(diagnosis));
    }

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }
    void init()
    {
        // Only the folder is made here. The window is left to the test, so that a test can write
        // to the database before start-up.
        QVERIFY(started.makeFolder());
    }
    void cleanup()
    {
        // Read while the window still runs, but compared only after stop(): a failing QCOMPARE
        // returns at once and would leave the window running into the next test.
        const int pending = started.isStarted() ? started.dialogs().pending() : 0;
        started.stop();
        QCOMPARE(pending, 0);
    }

    void startUpListsTodaysPatientsAndFillsTheDiagnosisFilters()
    {
        {
            // A connection of its own, in a scope that ends before start(), puts the patients in
            // place beforehand, so the list below comes from start-up itself and not from a later
            // reload.
            platform::DatabaseConnection c;
            QVERIFY(c.connect(started.folder().databasePath(), started.folder().password()));
            for (const Patient &p : inHospital())
                QVERIFY(c.execute(QStringLiteral("INSERT INTO \"在院病人\" (\"编号\", \"姓名\", \"首字母\", \"入院日期\") "
                                                 "VALUES (?, ?, ?, ?)"),
                                  {p.id, p.name, p.initials, p.admitted}));
        }
        start();
        // The root carries the doctor's name, and its value 0 belongs to none of the patients used
        // here.
        QCOMPARE(tree()->itemText(0), QStringLiteral("xx医生"));
        QCOMPARE(tree()->itemPicture(0), 9);
        QCOMPARE(tree()->itemValue(0), 0);
        QVERIFY(tree()->isItemExpanded(0));
        // Today's patients come newest first, hence 4, 2, 1; patients 3, 5, 6 and 7 have the 2015
        // date.
        QCOMPARE(listedIds(tree()), (QList<qint64>{4, 2, 1}));
        QCOMPARE(w().高级选择夹_主->pageCaption(1), QStringLiteral("病程记录"));

        const QStringList names = rows(w(), QStringLiteral("SELECT \"疾病名称\" FROM \"疾病名称\""), {QStringLiteral("疾病名称")});
        // Guards the comparisons below: with an empty table they would pass on the no-filter item
        // alone.
        QVERIFY(names.size() > 100);
        const QStringList expected = QStringList{QStringLiteral("--- 不检索 ---")} + names;
        QCOMPARE(comboItems(w().组合框5), expected);
        QCOMPARE(comboItems(w().组合框6), expected);
        // Nothing is preselected, not even the no-filter item at index 0.
        QCOMPARE(w().组合框5->selectedIndex(), -1);
        QCOMPARE(w().组合框6->selectedIndex(), -1);
        QCOMPARE(w().focusWidget(), w().编辑框_住院首拼检索);
    }

    void filters_data()
    {
        QTest::addColumn<bool>("todayOnly");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("diagnosis");
        QTest::addColumn<QList<qint64>>("expected");
        // The two radios also differ in order: today's list runs down from the highest number, the
        // full list runs up in table order.
        QTest::newRow("today, newest first") << true << "" << "" << QList<qint64>{4, 2, 1};
        QTest::newRow("all, in table order") << false << "" << "" << QList<qint64>{1, 2, 3, 4, 5, 6, 7};
        // Blanks are dropped wherever they stand, so " z s " filters like "zs" and finds 1, 3 and
        // 4.
        QTest::newRow("initials with a blank") << false << " z s " << "" << QList<qint64>{1, 3, 4};
        QTest::newRow("today and initials") << true << "zs" << "" << QList<qint64>{4, 1};
        QTest::newRow("any part of the diagnosis") << false << "" << "高血压病" << QList<qint64>{2, 3, 4};
        QTest::newRow("diagnosis and initials") << false << "zs" << "高血压病" << QList<qint64>{3, 4};
        // The filters narrow each other: "zs" leaves 1, 3, 4, the diagnosis leaves 3, 4 of these,
        // and today leaves 4.
        QTest::newRow("all three") << true << "zs" << "高血压病" << QList<qint64>{4};
        QTest::newRow("the no-filter item") << false << "" << "--- 不检索 ---" << QList<qint64>{1, 2, 3, 4, 5, 6, 7};
        // As a LIKE wildcard the underscore would let "a_" match "abc" of patient 7 as well; taken
        // literally it matches only "a_c" of patient 6.
        QTest::newRow("an underscore matches itself") << false << "a_" << "" << QList<qint64>{6};
        // As a wildcard "%" would list everybody. No initials hold the character, so the list is
        // empty.
        QTest::newRow("a percent sign matches itself") << false << "%" << "" << QList<qint64>{};
    }
    void filters()
    {
        QFETCH(bool, todayOnly);
        QFETCH(QString, initials);
        QFETCH(QString, diagnosis);
        QFETCH(QList<qint64>, expected);
        start();
        addInHospital();
        setFilters(todayOnly, initials, diagnosis);
        // Called directly, the reload asks nothing even when no filter is set; the question
        // belongs to the handlers of the radio and the box.
        patients::reloadInpatientTree();
        QCOMPARE(listedIds(tree()), expected);
        // A reload must leave the tree, the state combo and the initials box usable, also when it
        // lists nobody.
        QVERIFY(tree()->isEnabled() && w().组合框_患者分类->isEnabled() && w().编辑框_住院首拼检索->isEnabled());
    }

    // Today is the clock's day, 2026-12-21: admitted the day before or after is not today.
    void theTodayFilterListsOnlyTheClocksDay()
    {
        start();
        // One patient on each side of the day, both at midnight, so that a limit wrong by one day
        // at either end would show up as an extra name.
        QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("昨天"), QStringLiteral("zt"), QStringLiteral("2026-12-20 00:00:00")}));
        QVERIFY(addPatient(w().数据库连接1, {2, QStringLiteral("今天"), QStringLiteral("jt"), QStringLiteral("2026-12-21 00:00:00")}));
        QVERIFY(addPatient(w().数据库连接1, {3, QStringLiteral("明天"), QStringLiteral("mt"), QStringLiteral("2026-12-22 00:00:00")}));
        setFilters(true, QString(), QString());
        patients::reloadInpatientTree();
        QCOMPARE(listedNames(tree()), QStringList{QStringLiteral("今天")});
    }

    void itemsCarryNamePictureAndNumber()
    {
        start();
        addInHospital();
        setFilters(false, QString(), QString());
        patients::reloadInpatientTree();
        // listedNames() leaves out the root, so index 4 is the fifth patient, number 5. The item
        // calls below count the root, so item 2 is patient 2.
        QCOMPARE(listedNames(tree()).at(4), QString()); // the row without a name is listed
        QCOMPARE(tree()->itemText(2), QStringLiteral("李四"));
        // The picture follows from age and sex. Patients 2 and 4 are both 女 but 30 and 8 years
        // old, which covers an adult and a child.
        QCOMPARE(tree()->itemPicture(2), platform::package::人物头像判定(30, QStringLiteral("女")));
        QCOMPARE(tree()->itemPicture(4), platform::package::人物头像判定(8, QStringLiteral("女")));
        QVERIFY(tree()->itemPicture(2) != groupItemImage);
        QCOMPARE(tree()->parentItem(2), 0);
    }

    void theLoadAllQuestion_data()
    {
        QTest::addColumn<bool>("fromRadio");
        QTest::addColumn<int>("answer");
        QTest::newRow("全部患者, Cancel") << true << int(platform::AnswerCancel);
        QTest::newRow("全部患者, OK") << true << int(platform::AnswerOk);
        QTest::newRow("initials cleared, Cancel") << false << int(platform::AnswerCancel);
        QTest::newRow("initials cleared, OK") << false << int(platform::AnswerOk);
    }
    void theLoadAllQuestion()
    {
        QFETCH(bool, fromRadio);
        QFETCH(int, answer);
        start();
        addInHospital();
        // Each case starts one step away from having no filter. With the today radio on, choosing
        // 全部患者 removes the last limit; with 全部患者 on, clearing "zs" does.
        if (fromRadio)
            setFilters(true, QString(), QString());
        else
            setFilters(false, QStringLiteral("zs"), QString());
        patients::reloadInpatientTree();
        // The list that Cancel must leave alone: 4, 2, 1 in the radio case and 1, 3, 4 in the
        // initials case.
        const QList<qint64> before = listedIds(tree());

        // Queued first, because the question is shown and answered inside click() or clear().
        started.dialogs().answer(answer);
        if (fromRadio)
            w().单选框_全部患者1->click();
        else
            w().编辑框_住院首拼检索->clear();
        QCOMPARE(started.dialogs().shownTexts(), QStringList{kAsk});
        QCOMPARE(started.dialogs().shown().first().style, 33);
        QCOMPARE(started.dialogs().shown().first().caption, QStringLiteral("Quorvel电子病历管理系统"));
        if (answer == platform::AnswerCancel) {
            // Cancel does not reload. In the radio case the choice also has to go back to 今日患者, or
            // the radios would no longer match the list.
            QCOMPARE(listedIds(tree()), before);
            if (fromRadio) {
                QVERIFY(w().单选框_今日患者1->isChecked());
                QVERIFY(!w().单选框_全部患者1->isChecked());
            }
        } else {
            QCOMPARE(listedIds(tree()), (QList<qint64>{1, 2, 3, 4, 5, 6, 7}));
        }
    }

    void noQuestionOnceAFilterIsTyped()
    {
        start();
        addInHospital();
        // Sets the state without a reload, so the text change below is the first handler to run.
        setFilters(false, QStringLiteral("zs"), QString());
        // Blanks only: the box is not empty, nothing is asked and every patient is listed.
        w().编辑框_住院首拼检索->setText(QStringLiteral("  "));
        QCOMPARE(listedIds(tree()).size(), 7);

        w().编辑框_住院首拼检索->setText(QStringLiteral("zs"));
        QCOMPARE(listedIds(tree()), (QList<qint64>{1, 3, 4}));
        // The reload must give the focus back to the box, or the user could not go on typing.
        QCOMPARE(w().focusWidget(), w().编辑框_住院首拼检索);
        // After "--- 不检索 ---" was chosen the combo has a text: clearing asks nothing.
        w().组合框6->selectItem(0);
        // selectItem() alone does not run the handler; the signal stands in for the user's choice.
        emit w().组合框6->activated(0);
        w().编辑框_住院首拼检索->clear();
        QCOMPARE(listedIds(tree()).size(), 7);
        // Covers all the steps so far, since shown dialogs are collected from the start of the
        // window.
        QVERIFY(started.dialogs().shown().isEmpty());

        // The today radio and the diagnosis filter reload without a question.
        w().组合框6->selectItem(w().组合框6->findItem(QStringLiteral("高血压病")));
        emit w().组合框6->activated(w().组合框6->selectedIndex());
        QCOMPARE(listedIds(tree()), (QList<qint64>{2, 3, 4}));
        w().单选框_今日患者1->click();
        // Of 2, 3 and 4, patient 3 was admitted in 2015 and drops out; the other two turn to
        // newest first.
        QCOMPARE(listedIds(tree()), (QList<qint64>{4, 2}));
    }

    void choosingAStateListsItsPatients_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("protectedMode");
        // protectedMode is the document mode expected after the choice. The test sets the opposite
        // beforehand, so the value can only come from the choice.
        QTest::newRow("出院") << 1 << "出院病人" << true;
        QTest::newRow("待结") << 2 << "待结病人" << false;
        QTest::newRow("在院") << 0 << "在院病人" << false;
    }
    void choosingAStateListsItsPatients()
    {
        QFETCH(int, index);
        QFETCH(QString, table);
        QFETCH(bool, protectedMode);
        start();
        QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("王五"), QStringLiteral("ww"), todayAtMidnight()}, table));
        // The leftovers of an earlier patient: text in the information box and an open page 1. The
        // choice must clear the text, switch the page off and go back to page 0.
        w().编辑框_led->setPlainText(QStringLiteral("旧的信息"));
        w().高级选择夹_主->setPageOff(1, false);
        w().高级选择夹_主->setCurrentPage(1);
        w().办公组件->setDocumentMode(!protectedMode);

        chooseState(w(), index);
        // The combo counts from 0 and patientState from 1, so index 2 (待结) gives state 3.
        QCOMPARE(patientState, index + 1);
        QCOMPARE(w().编辑框_led->toPlainText(), QString());
        QVERIFY(w().高级选择夹_主->isPageOff(1));
        QCOMPARE(w().高级选择夹_主->currentPage(), 0);
        QCOMPARE(listedNames(tree()), QStringList{QStringLiteral("王五")});
        QCOMPARE(w().办公组件->documentMode(), protectedMode);
        QVERIFY(w().组合框_患者分类->isEnabled());
    }

    // Keys typed while the tree is rebuilt for the first one reach the box, and the tree ends
    // filtered by everything typed.
    void keysTypedDuringAReloadAreKept()
    {
        start();
        QVERIFY(addPatient(w().数据库连接1, {7, QStringLiteral("王安"), QStringLiteral("wa"), todayAtMidnight()}));
        QVERIFY(addPatient(w().数据库连接1, {8, QStringLiteral("王五"), QStringLiteral("ww"), todayAtMidnight()}));
        QLineEdit *box = w().编辑框_住院首拼检索;
        box->setFocus();
        // Posted rather than sent, so that both keystrokes are already waiting when the first one
        // starts a reload. Sent one by one, the second would come after the reload and prove
        // nothing.
        for (int i = 0; i < 2; ++i) {
            QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("w")));
            QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, Qt::Key_W, Qt::NoModifier, QStringLiteral("w")));
        }
        QCoreApplication::processEvents();
        QCOMPARE(box->text(), QStringLiteral("ww"));
        // "w" alone fits both "wa" and "ww"; only the full "ww" leaves 王五 by himself.
        QCOMPARE(listedNames(tree()), QStringList{QStringLiteral("王五")});
    }

    // Initials shared by hundreds of patients: listed in the order of the initials (letter case
    // ignored; then capitals first, then by 编号, as the initials index holds them), the first
    // screenful at once and every one of them in the end; initials typed meanwhile replace
    // the list coming in.
    void aLongListComesWholeInTheOrderOfTheInitials()
    {
        start();
        const QStringList initials{QStringLiteral("zc"), QStringLiteral("zb"), QStringLiteral("za"), QStringLiteral("ZB")};
        QList<QList<qint64>> byInitials(4); // za, ZB, zb, zc
        // One transaction for all 900 inserts, rather than one for each.
        QVERIFY(w().数据库连接1.execute(QStringLiteral("BEGIN")));
        for (int id = 1; id <= 900; ++id) {
            // The initials go round by number: 1 gets "zb", 2 "za", 3 "ZB", 4 "zc". Each group has
            // 225 patients, and neighbours in the table are far apart in the expected list.
            const QString typed = initials.at(id % initials.size());
            QVERIFY(addPatient(w().数据库连接1, {id, QStringLiteral("病人%1").arg(id), typed, todayAtMidnight()}));
            // Numbers are appended in rising order, so each group is already sorted by 编号, and the
            // groups joined in slot order give the whole list.
            byInitials[typed == QStringLiteral("za") ? 0 : typed == QStringLiteral("ZB") ? 1 : typed == QStringLiteral("zb") ? 2 : 3] << id;
        }
        QVERIFY(w().数据库连接1.execute(QStringLiteral("COMMIT")));
        w().单选框_全部患者1->setChecked(true);

        w().编辑框_住院首拼检索->setText(QStringLiteral("z"));
        // setText() returns with only part of the list in the tree, which must already be usable.
        QVERIFY(tree()->hasPendingItems());
        QVERIFY(tree()->isEnabled());
        QCOMPARE(listedIds(tree()), byInitials[0] + byInitials[1] + byInitials[2] + byInitials[3]);

        // Letter case is ignored, so "Z" starts the same long list again, and "zb" arrives while
        // that list is still coming in.
        w().编辑框_住院首拼检索->setText(QStringLiteral("Z"));
        QVERIFY(tree()->hasPendingItems());
        w().编辑框_住院首拼检索->setText(QStringLiteral("zb"));
        // The limit of 100 turns makes a list that never finishes fail the test instead of hanging
        // it.
        for (int turn = 0; turn < 100 && tree()->hasPendingItems(); ++turn)
            QCoreApplication::processEvents();
        // Only "ZB" and then "zb" may remain; a late batch from the "Z" list would add "za" or
        // "zc" patients.
        QCOMPARE(listedIds(tree()), byInitials[1] + byInitials[2]);
    }

    // A patient picked in a long list and moved or deleted while the rest is still coming
    // in: he leaves the list, every other patient is listed once, in the order of the list.
    void aPatientMovedOrDeletedWhileTheListComesInLeavesTheOthersListedOnce_data()
    {
        QTest::addColumn<QString>("caption");
        // These are the captions of the popup menu's actions, used below to find the action to
        // trigger.
        for (const char *caption : {"待结", "出院", "删除"})
            QTest::newRow(caption) << QString::fromUtf8(caption);
    }
    void aPatientMovedOrDeletedWhileTheListComesInLeavesTheOthersListedOnce()
    {
        QFETCH(QString, caption);
        start();
        QList<qint64> ids;
        QVERIFY(w().数据库连接1.execute(QStringLiteral("BEGIN")));
        for (int id = 1; id <= 3000; ++id) {
            // Everyone has the same initials, so the list falls back to the order of 编号, and ids
            // is the expected list as it stands.
            QVERIFY(addPatient(w().数据库连接1, {id, QStringLiteral("张三%1").arg(id), QStringLiteral("zs"), todayAtMidnight(),
                                                 QString(), 1000 + id}));
            ids << id;
        }
        QVERIFY(w().数据库连接1.execute(QStringLiteral("COMMIT")));
        w().单选框_全部患者1->setChecked(true);
        w().编辑框_住院首拼检索->setText(QStringLiteral("zs"));
        QVERIFY(tree()->hasPendingItems());
        const qint64 picked = tree()->itemValue(3);
        tree()->setCurrentItem(3);
        // Opening the patient must not bring in the rest of the list, or the action below would
        // run on a complete list.
        QVERIFY(tree()->hasPendingItems());

        started.dialogs().clear();
        // The deletion's question, or the move's report.
        started.dialogs().answer(caption == QStringLiteral("删除") ? platform::AnswerYes : platform::AnswerOk);
        w().menuItem(w().登陆管理, caption)->trigger();
        for (int turn = 0; turn < 100 && tree()->hasPendingItems(); ++turn)
            QCoreApplication::processEvents();
        ids.removeOne(picked);
        QCOMPARE(listedIds(tree()), ids);
        // No neighbour is selected in place of the patient who left.
        QCOMPARE(tree()->currentItem(), -1);
    }

    void pickingAPatientOpensItsPages_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("withPages");
        QTest::addColumn<bool>("protectedMode");
        QTest::newRow("在院 with pages") << 0 << true << false;
        QTest::newRow("出院 with pages") << 1 << true << false;
        // protectedMode is the mode expected when pages are opened. Without pages the mode stays
        // as it was, so the last row checks for the opposite.
        QTest::newRow("待结 with pages") << 2 << true << true;
        QTest::newRow("待结 without pages") << 2 << false << false;
    }
    void pickingAPatientOpensItsPages()
    {
        QFETCH(int, index);
        QFETCH(bool, withPages);
        QFETCH(bool, protectedMode);
        start();
        const QString word = QStringList{QStringLiteral("在院"), QStringLiteral("出院"), QStringLiteral("待结")}.at(index);
        QVERIFY(addPatient(w().数据库连接1, {7, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), QString(), 12},
                           word + QStringLiteral("病人")));
        // Pages are found by 检索, which is the name followed by the number given as 12: "张三12", the
        // same text as currentPatient.recordKey.
        if (withPages)
            QVERIFY(addRecord(w(), word + QStringLiteral("病历"), QStringLiteral("张三12"), QStringLiteral("张三12首次病程录")));
        chooseState(w(), index);
        // Has to follow chooseState(), which sets the mode itself and would overwrite this
        // starting value.
        w().办公组件->setDocumentMode(!protectedMode);
        patientState = 1; // the handler takes the state from the combo again
        w().高级选择夹_主->setPageCaption(1, QStringLiteral("手术记录"));

        tree()->setCurrentItem(1);
        QCOMPARE(patientState, index + 1);
        QCOMPARE(currentPatient.id, 7);
        QCOMPARE(currentPatient.recordKey, QStringLiteral("张三12"));
        QVERIFY(w().编辑框_led->toPlainText().contains(QStringLiteral("【住 院 号】12")));
        if (withPages) {
            QCOMPARE(w().高级选择夹_主->currentPage(), 1);
            QVERIFY(!w().高级选择夹_主->isPageOff(1));
            QCOMPARE(w().办公组件->documentMode(), protectedMode);
        } else {
            // With nothing to show, page 1 is switched off and the mode set above is left
            // untouched.
            QVERIFY(w().高级选择夹_主->isPageOff(1));
            QCOMPARE(w().办公组件->documentMode(), !protectedMode);
        }
    }

    // Text typed into a patient's prescription page in the drug editor is asked about before
    // another patient is shown; 是 stores it into that page's row.
    void typedPrescriptionTextIsAskedAboutBeforeAnotherPatient()
    {
        start();
        QVERIFY(addPatient(w().数据库连接1, {7, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), QString(), 12}));
        QVERIFY(addPatient(w().数据库连接1, {8, QStringLiteral("李四"), QStringLiteral("ls"), todayAtMidnight(), QString(), 13}));
        const QString title = QStringLiteral("张三12住院处方|2026-12-21 10:00:00");
        // The row goes in before the patient is picked, since picking reads his pages and switches
        // on the prescription page checked below.
        QVERIFY(w().数据库连接1.execute(
            QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"病历\", \"标题\", \"数据\") VALUES (1, '张三12', '住院处方', ?, ?)"),
            {title, documentWithText(QStringLiteral("处方"))}));
        patients::reloadInpatientTree();
        tree()->setCurrentItem(itemWithValue(tree(), 7));
        QVERIFY(!w().高级选择夹_主->isPageOff(2));
        w().办公组件_处方->insertTextAtCaret(QStringLiteral("温服"));

        // Cancel keeps everything: patient 7 stays current and the typed text stays in the editor,
        // so the same change can be tried again below.
        started.dialogs().answer(platform::AnswerCancel);
        tree()->setCurrentItem(itemWithValue(tree(), 8));
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("当前病历尚未保存，是否保存？")});
        QCOMPARE(currentPatient.id, 7);
        QVERIFY(w().办公组件_处方->plainText().contains(QStringLiteral("温服")));

        started.dialogs().clear();
        // Two dialogs follow each other: the question, then the report that the page was saved.
        started.dialogs().answer(platform::AnswerYes).answer(platform::AnswerOk);
        tree()->setCurrentItem(itemWithValue(tree(), 8));
        QCOMPARE(started.dialogs().shownTexts(),
                 (QStringList{QStringLiteral("当前病历尚未保存，是否保存？"), QStringLiteral("[ ") + title + QStringLiteral(" ]已保存!")}));
        QCOMPARE(currentPatient.id, 8);
        platform::RecordSet rs;
        rs.bind(w().数据库连接1);
        QVERIFY(rs.open(QStringLiteral("SELECT \"数据\" FROM \"在院病历\" WHERE \"标题\" = ?"), {title}));
        // The bytes are loaded from the database into a separate component, so the check sees what
        // was stored and not what the editor still holds. The caret stood at the start, so "温服"
        // comes before "处方".
        platform::DocumentComponent stored;
        stored.loadBytes(rs.bytes(QStringLiteral("数据")));
        QCOMPARE(stored.plainText().trimmed(), QStringLiteral("温服处方"));
    }

    void pickingTheRootDoesNothing()
    {
        start();
        addInHospital();
        patients::reloadInpatientTree();
        // Marks that a handler treating the root as a patient would overwrite. The state is 2
        // while the combo stands at 在院, so taking it from the combo would show as well.
        currentPatient.name = QStringLiteral("之前的患者");
        patientState = 2;
        tree()->setCurrentItem(0);
        QCOMPARE(currentPatient.name, QStringLiteral("之前的患者"));
        QCOMPARE(patientState, 2);
        QCOMPARE(w().编辑框_led->toPlainText(), QString());
        // patientState is a global that outlives the window, so it is put back for the tests that
        // follow.
        patientState = 1;
    }

    void thePopupMenuOpensOnAPatientOnly()
    {
        start();
        addInHospital();
        patients::reloadInpatientTree();
        QMenu *menu = w().登陆管理;
        // Presses the right button on an item, or for -1 near the bottom of the viewport, below
        // the short list. Visibility is read between press and release, and the menu is hidden
        // again so that one call does not affect the next.
        auto rightClick = [&](int item) {
            const QPoint at = item < 0 ? QPoint(5, tree()->viewport()->height() - 5)
                                       : tree()->itemRect(item).center();
            QTest::mousePress(tree()->viewport(), Qt::RightButton, {}, at);
            const bool shown = menu->isVisible();
            menu->hide();
            QTest::mouseRelease(tree()->viewport(), Qt::RightButton, {}, at);
            return shown;
        };
        QVERIFY(!rightClick(-1));
        QVERIFY(!rightClick(0));
        // The list is 4, 2, 1, so item 2 is patient 2. The right press also selects him, which
        // makes the menu act on the patient under the mouse.
        QVERIFY(rightClick(2));
        QCOMPARE(tree()->currentItem(), 2);
        QCOMPARE(currentPatient.name, QStringLiteral("李四"));

        // 刷新 rebuilds the tree.
        QVERIFY(addPatient(w().数据库连接1, {8, QStringLiteral("新人"), QStringLiteral("xr"), todayAtMidnight()}));
        w().menuItem(menu, QStringLiteral("刷新"))->trigger();
        // The new patient was admitted today and has the highest number, so he comes first.
        QCOMPARE(listedIds(tree()), (QList<qint64>{8, 4, 2, 1}));
    }

    void aLeftClickHidesTheReferralPanel()
    {
        start();
        w().外形框5->show();
        QTest::mousePress(tree()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w().外形框5->isHidden());
    }

    void theInformationBoxRefusesTyping()
    {
        start();
        QPlainTextEdit *box = w().编辑框_led;
        box->setPlainText(QStringLiteral("【姓    名】张三"));
        // Refused by the key handler itself, not only by the box being read-only.
        box->setReadOnly(false);
        // Letters and Backspace are both tried, as one would add text and the other remove it.
        QTest::keyClicks(box, QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->toPlainText(), QStringLiteral("【姓    名】张三"));
        // A false result means that the key is refused.
        QVERIFY(!patients::onInfoBoxKeyDown(Qt::Key_A));
    }
};

QTEST_MAIN(TestInpatientTree)
#include "test_inpatienttree.moc"
