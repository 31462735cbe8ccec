// The outpatient tree driven through its real handlers and widgets: the filters and the
// load-all question, the root item, the popup menu and the opening of a picked outpatient.
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>

#include "../../package/packagetest.h"
#include "patients/diseasecombos.h"
#include "patients/outpatienttest.h"
#include "patients/outpatienttree.h"
#include "platform/ui/tabcontrol.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/startedwindow.h"

using namespace testsupport;
using namespace patienttest;
using namespace outpatienttest;

namespace {

// The two leading spaces belong to the text: the tests compare this string whole with what the
// dialog showed.
const QString kAsk = QStringLiteral("  当前未使用首拼检索和诊断检索，届时会加载全部数据，会需要较长时间，请确认继续要加载全部吗？");
// A visit in the past keeps patients 3 and 6 out of today's list, so they turn up only under 全部患者.
const QString kOld = QStringLiteral("2015-05-02 00:00:00");

// The rows overlap on purpose. Patients 1, 3 and 5 share the initials zs, and 2, 3, 4 and 5 have a
// diagnosis containing 高血压病, so every filter has something to leave out. Patient 4 has no name and
// must not appear in any list. A new row here changes the expected lists of most tests below.
QList<Outpatient> outpatients()
{
    return {
        {1, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), QStringLiteral("急性胃炎")},
        {2, QStringLiteral("李四"), QStringLiteral("ls"), todayAtMidnight(), QStringLiteral("高血压病"), 202612291,
         QStringLiteral("女"), 30},
        {3, QStringLiteral("张松"), QStringLiteral("zs"), kOld, QStringLiteral("高血压病2级")},
        {4, QString(), QString(), todayAtMidnight(), QStringLiteral("高血压病")},
        {5, QStringLiteral("周顺"), QStringLiteral("zs"), todayAtMidnight(), QStringLiteral("原发性高血压病"), 202612292,
         QStringLiteral("女"), 8},
        {6, QStringLiteral("阿伯"), QStringLiteral("a_c"), kOld, QString()},
    };
}

} // namespace

// Each test gets a window started in init() and stopped in cleanup(), with the rows of
// outpatients() already in the database but the tree still empty. A test sets the filters,
// triggers 刷新 or acts on a widget, then reads the numbers in the tree. Their order matters too:
// today's list runs from the highest number down, the full list from the lowest up.
class TestOutpatientTree : public QObject {
    Q_OBJECT

    StartedWindow started;
    MainWindow &w() { return started.window(); }
    platform::TreeView *tree() { return w().树型框_门诊患者; }

    // Puts the filters in place without listing anything. setChecked() emits no clicked(), and the
    // blocker holds back textChanged() from the initials box, which would otherwise rebuild the
    // tree or ask the load-all question at once. Call refresh() afterwards to apply them.
    void setFilters(bool todayOnly, const QString &initials, const QString &diagnosis)
    {
        (todayOnly ? w().单选框_今日患者 : w().单选框_全部患者)->setChecked(true);
        const QSignalBlocker blocker(w().编辑框_门诊首拼检索);
        w().编辑框_门诊首拼检索->setText(initials);
        // An empty diagnosis selects nothing (-1), which is a different state from item 0, the
        // entry for no filter.
        w().组合框5->selectItem(diagnosis.isEmpty() ? -1 : w().组合框5->findItem(diagnosis));
    }
    void refresh() { w().menuItem(w().门诊病历, QStringLiteral("刷新"))->trigger(); }

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }
    // The disease names go in before fillDiseaseCombos(), because the tests look up 高血压病 and 急性胃炎
    // in 组合框5 and need to find them there.
    void init()
    {
        QVERIFY(started.start());
        for (const Outpatient &p : outpatients())
            QVERIFY(addOutpatient(w(), p));
        for (const char *name : {"高血压病", "急性胃炎"})
            QVERIFY(w().数据库连接1.execute(QStringLiteral("INSERT INTO \"疾病名称\" (\"疾病名称\") VALUES (?)"),
                                            {QString::fromUtf8(name)}));
        patients::fillDiseaseCombos(w().组合框5, w().组合框6);
        w().高级选择夹_左->setCurrentPage(2);
    }
    void cleanup()
    {
        // The count is taken before stop() and compared after it: a failing QCOMPARE returns at
        // once and would leave the window running.
        const int pending = started.dialogs().pending();
        started.stop();
        QCOMPARE(pending, 0);
    }

    // Patients 1, 2 and 5 all have today's midnight as their visit, so the date cannot separate
    // them and the expected 5, 2, 1 is the order of falling numbers.
    void todaysOutpatientsComeNewestFirst()
    {
        QCOMPARE(tree()->itemCount(), 0); // filled only when asked
        QVERIFY(w().单选框_今日患者->isChecked());
        refresh();
        QCOMPARE(tree()->itemText(0), currentUser.doctorName);
        QCOMPARE(tree()->itemPicture(0), groupItemImage);
        QVERIFY(tree()->isItemExpanded(0));
        // 4 came today too, without a name: the in-patient tree's to list.
        QCOMPARE(listedIds(tree()), (QList<qint64>{5, 2, 1}));
        QCOMPARE(listedNames(tree()), (QStringList{QStringLiteral("周顺"), QStringLiteral("李四"), QStringLiteral("张三")}));
        // Patient 5 is the one child in the data, a girl of 8, so her picture shows that both age
        // and sex reach the choice of the portrait.
        QCOMPARE(tree()->itemPicture(itemWithValue(tree(), 5)), platform::package::人物头像判定(8, QStringLiteral("女")));
        QVERIFY(!w().外形框7->isHidden());
        QVERIFY(w().外形框1->isHidden());
        for (QWidget *filter : std::initializer_list<QWidget *>{w().单选框_今日患者, w().单选框_全部患者,
                                                                w().编辑框_门诊首拼检索, w().组合框5})
            QVERIFY(filter->isEnabled());
    }

    // Each row names the three filters and the numbers expected in tree order. The same patients
    // come out reversed between the two radio buttons: zs gives 5, 1 for today but 1, 3, 5 for
    // all.
    void filters_data()
    {
        QTest::addColumn<bool>("todayOnly");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("diagnosis");
        QTest::addColumn<QList<qint64>>("listed");
        QTest::newRow("initials of today") << true << "zs" << "" << QList<qint64>{5, 1};
        // Blanks around and inside the initials are ignored, so " z s " finds the same patients as
        // zs.
        QTest::newRow("initials with blanks") << false << " z s " << "" << QList<qint64>{1, 3, 5};
        // The match is on a part of the diagnosis: 高血压病 finds 高血压病 (2), 高血压病2级 (3) and 原发性高血压病
        // (5). Patient 4 has it as well but is left out for want of a name.
        QTest::newRow("diagnosis contained") << false << "" << "高血压病" << QList<qint64>{2, 3, 5};
        QTest::newRow("diagnosis and initials") << false << "zs" << "高血压病" << QList<qint64>{3, 5};
        QTest::newRow("all three") << true << "zs" << "高血压病" << QList<qint64>{5};
        QTest::newRow("an underscore is a letter") << false << "a_" << "" << QList<qint64>{6};
        // Taken as an SQL wildcard, the percent sign would match everybody; taken as a letter it
        // matches no initials, hence the empty list.
        QTest::newRow("a percent sign is a letter") << false << "%" << "" << QList<qint64>{};
    }
    void filters()
    {
        QFETCH(bool, todayOnly);
        QFETCH(QString, initials);
        QFETCH(QString, diagnosis);
        QFETCH(QList<qint64>, listed);
        setFilters(todayOnly, initials, diagnosis);
        refresh();
        QCOMPARE(listedIds(tree()), listed);
    }

    void theLoadAllQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK loads all") << int(platform::AnswerOk);
        QTest::newRow("Cancel keeps today's") << int(platform::AnswerCancel);
    }
    // The answer is queued before click(), because the question opens and is answered inside that
    // call. OK lists 1, 2, 3, 5, 6. Cancel must also move the check mark back to 今日患者, or the
    // buttons would disagree with the list still shown.
    void theLoadAllQuestion()
    {
        QFETCH(int, answer);
        refresh();
        started.dialogs().answer(answer);
        w().单选框_全部患者->click();
        QCOMPARE(started.dialogs().shownTexts(), QStringList{kAsk});
        QCOMPARE(started.dialogs().shown().first().style, 33);
        QVERIFY(tree()->isItemExpanded(0));
        if (answer == platform::AnswerOk) {
            QCOMPARE(listedIds(tree()), (QList<qint64>{1, 2, 3, 5, 6}));
            QVERIFY(w().单选框_全部患者->isChecked());
        } else {
            QCOMPARE(listedIds(tree()), (QList<qint64>{5, 2, 1}));
            QVERIFY(w().单选框_今日患者->isChecked());
            QVERIFY(!w().单选框_全部患者->isChecked());
        }
    }

    // Emptying the initials box under 全部患者 asks too; Cancel leaves the tree as it was.
    void emptyingTheInitialsUnderAllAsks()
    {
        // With zs in the box the refresh under 全部患者 asks nothing, so the one question recorded
        // below comes from clear().
        setFilters(false, QStringLiteral("zs"), QString());
        refresh();
        started.dialogs().answer(platform::AnswerCancel);
        w().编辑框_门诊首拼检索->clear();
        QCOMPARE(started.dialogs().shownTexts(), QStringList{kAsk});
        QCOMPARE(listedIds(tree()), (QList<qint64>{1, 3, 5}));
        // Typing gives no question and lists at once.
        w().编辑框_门诊首拼检索->setText(QStringLiteral("l"));
        QCOMPARE(listedIds(tree()), QList<qint64>{2});
        QCOMPARE(started.dialogs().shown().size(), 1);
    }

    // Keys typed while the tree is being rebuilt for the first one reach the box, and the tree
    // ends filtered by everything typed.
    void keysTypedDuringAReloadAreKept()
    {
        // Both new patients match after the first w. Only the second key separates wa from ww, so
        // a list holding just 8 proves that both keys counted.
        QVERIFY(addOutpatient(w(), {7, QStringLiteral("王安"), QStringLiteral("wa")}));
        QVERIFY(addOutpatient(w(), {8, QStringLiteral("王五"), QStringLiteral("ww")}));
        QLineEdit *box = w().编辑框_门诊首拼检索;
        box->setFocus();
        // Both key presses are posted before events are processed, so the second is already
        // waiting in the queue while the handler of the first rebuilds the tree.
        for (int i = 0; i < 2; ++i) {
            QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("w")));
            QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, Qt::Key_W, Qt::NoModifier, QStringLiteral("w")));
        }
        QCoreApplication::processEvents();
        QCOMPARE(box->text(), QStringLiteral("ww"));
        QCOMPARE(listedIds(tree()), QList<qint64>{8});
    }

    void choosingADiagnosisLists()
    {
        const int item = w().组合框5->findItem(QStringLiteral("急性胃炎"));
        // Position 0 is the entry that filters nothing, so a real disease has to be found above
        // it.
        QVERIFY(item > 0);
        w().组合框5->selectItem(item);
        // activated() is emitted by hand to stand for the user's choice; the listing hangs on that
        // signal.
        emit w().组合框5->activated(item);
        QCOMPARE(listedIds(tree()), QList<qint64>{1});
        QVERIFY(tree()->isItemExpanded(0));
        // Item 0 "--- 不检索 ---" filters nothing.
        w().组合框5->selectItem(0);
        emit w().组合框5->activated(0);
        QCOMPARE(listedIds(tree()), (QList<qint64>{5, 2, 1}));
    }

    void theRootOpensNothingButStillPopsUpTheMenu()
    {
        refresh();
        // A marker value: it would be overwritten if selecting the root loaded a patient.
        currentPatient.name = QStringLiteral("未变");
        tree()->setCurrentItem(0);
        QCOMPARE(currentPatient.name, QStringLiteral("未变"));
        QCOMPARE(w().编辑框_led->toPlainText(), QString());
        emit tree()->rightButtonPressed();
        QVERIFY(w().门诊病历->isVisible());
        // The popup is closed again so that it does not stay open over the rest of the test.
        w().门诊病历->hide();
        QCOMPARE(w().menuItem(w().门诊病历, QStringLiteral("添加"))->isEnabled(), true);
    }

    // Picking must itself set everything checked here, so the test first puts the opposite in
    // place: a leftover prescription category and two disabled controls. Patient 2 has no
    // documents, and still the record page opens with the name filled into its XM field.
    void pickingAnOutpatientOpensItsDocuments()
    {
        refresh();
        currentPrescriptionCategory = QStringLiteral("西医处方");
        w().组合框_处方->setEnabled(false);
        w().图形按钮_删除->setEnabled(false);
        QVERIFY(pickOutpatient(w(), 2));
        QCOMPARE(currentPatient.name, QStringLiteral("李四"));
        QCOMPARE(currentPatient.outpatientNumber, qint64(202612291));
        QVERIFY(w().编辑框_led->toPlainText().contains(QStringLiteral("【姓    名】李四")));
        QCOMPARE(currentPrescriptionCategory, QString()); // no prescription gave one
        QVERIFY(w().组合框_处方->isEnabled());
        QVERIFY(w().图形按钮_删除->isEnabled());
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
        QCOMPARE(w().高级选择夹_主->pageCaption(1), QStringLiteral("门诊病历"));
        QCOMPARE(w().办公组件->fieldText(QStringLiteral("XM")), QStringLiteral("李四"));
        QCOMPARE(patients::shownOutpatientId(), qint64(2));
    }
};

QTEST_MAIN(TestOutpatientTree)
#include "test_outpatienttree.moc"
