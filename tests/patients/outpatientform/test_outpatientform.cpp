// The registration form driven as a user drives it: opened from 门诊病历, filled, confirmed;
// the stored rows, the number counter, the tree, the current patient and the first outpatient
// record checked afterwards; a modification renaming the keys of the outpatient's documents.
#include <QAction>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "../../package/packagetest.h"
#include "patients/outpatienttest.h"
#include "patients/outpatienttree.h"
#include "platform/dates.h"
#include "platform/modulepackage.h"
#include "platform/ui/tabcontrol.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/startedwindow.h"

using namespace testsupport;
using namespace patienttest;
using namespace outpatienttest;
using patients::OutpatientForm;

namespace {

// Runs the outpatient registration form inside a real main window, with the dialogs scripted. A
// test stores its starting rows, opens the form through a menu item, and works on it in a callback
// that queues the answer to the coming message box before clicking the confirm button. Once the
// form call has returned, the messages shown, the database rows, the tree and the global patient
// are compared. The window is started before a test and stopped after it, and the cleanup also
// fails a test that leaves a queued answer or the form behind.
const QString kTitle = QStringLiteral("Quorvel电子病历管理系统");

// The day as it stands at the front of an outpatient number: 2026-12-29 gives 20261229, and with
// counter 0 behind it the number is 202612290.
QString today()
{
    return platform::DateFormatter::format(platform::DateFormatter::today(), QStringLiteral("%y%m%d"));
}

// Fills what a newly opened form leaves empty and the confirmation insists on. Number and sex are
// left alone because the form proposes the one and preselects the other, so a test that wants them
// wrong has to spoil them afterwards.
void fillRequired(OutpatientForm &f, const QString &name, const QString &initials)
{
    f.编辑框_姓名->setText(name);
    f.组合框1->setEditText(initials);
    f.编辑框_年龄->setText(QStringLiteral("36"));
    f.编辑框_家庭住址->setText(QStringLiteral("城关镇"));
}

// The order matters: rows are compared as one string joined with '|', and a later test cuts name
// and initials out as sections 1 and 2. A column inserted before those shifts the sections and the
// expected strings.
const QStringList kPatientColumns = {
    QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("首字母"), QStringLiteral("性别"),
    QStringLiteral("年龄"), QStringLiteral("门诊号"), QStringLiteral("住址"), QStringLiteral("诊断"),
    QStringLiteral("入院日期"), QStringLiteral("联系电话"), QStringLiteral("设备编号")};
// A prescription title itself contains '|' between key and time, so a joined prescription row has
// four parts, not three: 2|key|key|2026-12-29 10:00:00.000.
const QStringList kDocumentColumns = {QStringLiteral("编号"), QStringLiteral("检索"), QStringLiteral("标题")};

} // namespace

// The one StartedWindow is shared by the tests but started and stopped around each, so the
// accessors below are meant for use between init() and cleanup(). For data-driven tests Qt repeats
// that pair per data row, so rows do not see each other's registrations.
class TestOutpatientForm : public QObject {
    Q_OBJECT

    StartedWindow started;
    MainWindow &w() { return started.window(); }
    ScriptedDialogs &dialogs() { return started.dialogs(); }
    platform::TreeView *tree() { return w().树型框_门诊患者; }

    // The message boxes shown, without the form itself.
    QList<platform::DialogRequest> messages()
    {
        QList<platform::DialogRequest> shown;
        for (const platform::DialogRequest &r : dialogs().shown())
            if (r.kind == platform::DialogRequest::Message)
                shown << r;
        return shown;
    }
    // Comparing this whole list, rather than looking for one text, also proves that no further box
    // came up.
    QStringList messageTexts()
    {
        QStringList texts;
        for (const platform::DialogRequest &r : messages())
            texts << r.text;
        return texts;
    }
    // The callback runs while the form is open. A failing QCOMPARE or QVERIFY in it returns from
    // the callback alone: the test is marked failed, but the lines after open() still run.
    void open(const QString &item, std::function<void(OutpatientForm &)> act) { openForm(w(), dialogs(), item, act); }
    // Sorted by 编号, so last() is the row with the highest number and before-and-after comparisons
    // do not depend on the order the database happens to return.
    QStringList patientRows()
    {
        return rows(w(), QStringLiteral("SELECT * FROM \"门诊病人\" ORDER BY \"编号\""), kPatientColumns);
    }
    // The table holds both kinds of document, the outpatient's record and his prescriptions, so an
    // unwanted write of either kind shows up here.
    QStringList documentRows()
    {
        return rows(w(), QStringLiteral("SELECT * FROM \"门诊处方\" ORDER BY \"编号\""), kDocumentColumns);
    }
    // Just the outpatient pair of the counter, as in 20261229|0. No counter row gives an empty
    // string, and a second row would appear after a ';' and break the comparison.
    QString counter()
    {
        return rows(w(), QStringLiteral("SELECT * FROM \"数据编号\""), {QStringLiteral("门诊日期"), QStringLiteral("门诊编号")})
            .join(u';');
    }

private slots:
    // Loaded once for the whole run; some tests also call the package's initials function directly
    // to get the expected candidates.
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }
    void init()
    {
        QVERIFY(started.start());
        // Ends up in the 设备编号 column of a registered outpatient, where the first test looks for
        // it.
        currentUser.deviceNumber = QStringLiteral("DEV-9");
        // Page 2 shows the outpatient side. The tree is refreshed by an addition when this side is
        // shown, which the test that switches to page 0 relies on.
        w().高级选择夹_左->setCurrentPage(2);
    }
    // Both values are read while the window still runs, and compared after stop(): a failing
    // QCOMPARE returns at once, and placed earlier it would skip the stop and leave the window to
    // the next test.
    void cleanup()
    {
        const int pending = dialogs().pending();
        const bool formLeft = patients::outpatientForm() != nullptr;
        started.stop();
        QCOMPARE(pending, 0);
        QVERIFY(!formLeft);
    }

    void registrationStoresTheOutpatientAndItsFirstRecord()
    {
        // Takes 编号 1, so the new outpatient is expected as row 2, and gives the tree a patient of
        // today to list.
        QVERIFY(addOutpatient(w(), {1, QStringLiteral("李四"), QStringLiteral("ls")}));
        // Has to be stored before the form opens, since the diagnosis list is checked as soon as
        // the form is up.
        QVERIFY(w().数据库连接1.execute(QStringLiteral("INSERT INTO \"疾病名称\" (\"疾病名称\") VALUES ('上呼吸道感染')")));
        QStringList candidates;
        platform::package::取汉字首拼_支持多重发音(QStringLiteral("单田芳"), 1, 1, candidates);
        // The name must have several readings, otherwise the candidate list would hold one entry
        // and the check on its contents would prove little.
        QVERIFY(candidates.size() > 1);
        open(QStringLiteral("添加"), [&](OutpatientForm &f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("门诊患者信息采集"));
            QCOMPARE(f.size(), QSize(534, 275));
            QCOMPARE(f.pos(), QPoint(50, 50));
            // The counter table is still empty here, so opening the form takes the first number of
            // the day, which ends in 0.
            QCOMPARE(f.编辑框_门诊号->text(), today() + u'0');
            QCOMPARE(f.组合框_性别->selectedText(), QStringLiteral("男"));
            QCOMPARE(f.focusWidget(), f.编辑框_姓名);
            QVERIFY(f.组合框_西医诊断->findItem(QStringLiteral("上呼吸道感染")) >= 0);
            f.编辑框_姓名->setText(QStringLiteral("单田芳"));
            QTest::keyClick(f.编辑框_姓名, Qt::Key_Return);
            QCOMPARE(comboItems(f.组合框1), candidates);
            QCOMPARE(f.组合框1->currentText(), candidates.first());
            QVERIFY(f.isVisible()); // Enter pressed no button
            // The initials typed are the ones stored, not ones computed from the name.
            f.组合框1->setEditText(QStringLiteral("stf"));
            f.编辑框_年龄->setText(QStringLiteral("61"));
            f.组合框_性别->selectItem(1);
            // A fixed day makes the stored 入院日期 predictable and keeps this outpatient out of the
            // tree of today's patients.
            f.日期框_就诊日期->setDate(QDate(2026, 3, 4));
            f.编辑框_家庭住址->setText(QStringLiteral("城关镇"));
            f.编辑框_联系电话->setText(QStringLiteral("13700000000"));
            f.组合框_西医诊断->setEditText(QStringLiteral("上呼吸道感染"));
            // Queued before the click because the message box opens while click() is still
            // running; after it the answer would come too late.
            dialogs().answer(platform::AnswerOk);
            f.按钮_确认登记->click();
        });
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("患者 [ 单田芳 ] 添加成功!")});
        QCOMPARE(messages().first().style, 64);
        QCOMPARE(messages().first().caption, kTitle);
        const QString number = today() + u'0';
        QCOMPARE(patientRows().last(), QStringLiteral("2|单田芳|stf|女|61|%1|城关镇|上呼吸道感染|2026-03-04 00:00:00|13700000000|DEV-9")
                                           .arg(number));
        // Both %1 are replaced by the number: the key is name plus number, and the title is that
        // key followed by 门诊病历.
        QCOMPARE(documentRows(), QStringList{QStringLiteral("1|单田芳%1|单田芳%1门诊病历").arg(number)});
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"门诊处方\""), {QStringLiteral("病历"), QStringLiteral("首字母")}),
                 QStringList{QStringLiteral("门诊病历|stf")});
        // The registration also makes the new outpatient the current one, so the information text
        // and the fields of the record must already show him without a pick in the tree.
        QCOMPARE(currentPatient.name, QStringLiteral("单田芳"));
        QCOMPARE(currentPatient.outpatientNumber, number.toLongLong());
        QVERIFY(w().编辑框_led->toPlainText().contains(QStringLiteral("【姓    名】单田芳")));
        QCOMPARE(w().办公组件->fieldText(QStringLiteral("XM")), QStringLiteral("单田芳"));
        QCOMPARE(w().办公组件->fieldText(QStringLiteral("yyzd")), QStringLiteral("上呼吸道感染"));
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
        QVERIFY(!w().外形框7->isHidden());
        // Visited on another day: the tree of today's patients lists 李四 only.
        QCOMPARE(listedNames(tree()), QStringList{QStringLiteral("李四")});
        QCOMPARE(outpatientFormMode, QStringLiteral("添加"));
    }

    // The first column lists, separated by commas, what to spoil in a valid form; two of its
    // entries put in a bad value instead of clearing a field. An empty focus means the focus is
    // not checked for that row.
    void theChecksStopAtTheFirstFailure_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Two fields are missing but one message is expected, which pins down that the name is
        // checked before the initials and that checking stops there.
        QTest::newRow("name and initials") << "姓名,首拼" << "姓名为必填项，请重新输入！" << "编辑框_姓名";
        QTest::newRow("initials") << "首拼" << "首拼为必填项，请重新输入！" << "组合框1";
        QTest::newRow("age") << "年龄" << "年龄为必填项，请重新输入！" << "编辑框_年龄";
        QTest::newRow("sex") << "性别" << "请选择性别！" << "";
        QTest::newRow("number") << "门诊号" << "门诊号为必填项，请重新输入！" << "编辑框_门诊号";
        QTest::newRow("address") << "住址" << "家庭住址为必填项，请重新输入！" << "编辑框_家庭住址";
        QTest::newRow("age 121") << "121" << " 年龄录入错误!" << "";
        // Twenty nines exceed the largest signed 64-bit value, 9223372036854775807. The limit of
        // 18 digits in the message keeps accepted numbers within that range.
        QTest::newRow("a number beyond 64 bits") << "门诊号长" << "门诊号应为不超过18位的数字，请重新输入！" << "编辑框_门诊号";
    }
    void theChecksStopAtTheFirstFailure()
    {
        QFETCH(QString, emptied);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        open(QStringLiteral("添加"), [&](OutpatientForm &f) {
            // Starting from a form that would pass, the refusal can come from nothing but the
            // fields spoiled next.
            fillRequired(f, QStringLiteral("王五"), QStringLiteral("ww"));
            for (const QString &field : emptied.split(u',')) {
                if (field == QStringLiteral("姓名")) f.编辑框_姓名->clear();
                if (field == QStringLiteral("首拼")) f.组合框1->setEditText(QString());
                if (field == QStringLiteral("年龄")) f.编辑框_年龄->clear();
                if (field == QStringLiteral("性别")) f.组合框_性别->selectItem(-1);
                if (field == QStringLiteral("门诊号")) f.编辑框_门诊号->clear();
                if (field == QStringLiteral("住址")) f.编辑框_家庭住址->clear();
                if (field == QStringLiteral("121")) f.编辑框_年龄->setText(field);
                if (field == QStringLiteral("门诊号长")) f.编辑框_门诊号->setText(QStringLiteral("99999999999999999999"));
            }
            dialogs().answer(platform::AnswerOk);
            f.按钮_确认登记->click();
            QVERIFY(f.isVisible()); // the form stays open with its values
            if (!focus.isEmpty())
                QCOMPARE(f.focusWidget()->objectName(), focus);
        });
        QCOMPARE(messageTexts(), QStringList{message});
        QCOMPARE(messages().first().style, 16);
        QCOMPARE(patientRows(), QStringList());
        QCOMPARE(documentRows(), QStringList());
        // The number taken as the form opened stays taken.
        QCOMPARE(counter(), today() + QStringLiteral("|0"));
    }

    // The accepted side of the limit; 121, the first refused age, is a row of the test before.
    void theOldestAcceptedAgeIs120()
    {
        open(QStringLiteral("添加"), [&](OutpatientForm &f) {
            fillRequired(f, QStringLiteral("王五"), QStringLiteral("ww"));
            f.编辑框_年龄->setText(QStringLiteral("120"));
            dialogs().answer(platform::AnswerOk);
            f.按钮_确认登记->click();
        });
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"门诊病人\""), {QStringLiteral("年龄")}), QStringList{QStringLiteral("120")});
    }

    void aNameStoredAlreadyIsRefused()
    {
        // Stored with a visit in 2015, so the name alone blocks the addition, whatever the day of
        // the earlier visit.
        QVERIFY(addOutpatient(w(), {1, QStringLiteral("王五"), QStringLiteral("ww"), QStringLiteral("2015-05-02 00:00:00")}));
        open(QStringLiteral("添加"), [&](OutpatientForm &f) {
            fillRequired(f, QStringLiteral("王五"), QStringLiteral("ww"));
            dialogs().answer(platform::AnswerOk);
            f.按钮_确认登记->click();
            QVERIFY(f.isVisible());
        });
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("当前患者已存在，无法重复添加！")});
        QCOMPARE(patientRows().size(), 1);
        QCOMPARE(documentRows(), QStringList());
    }

    // The key is the name followed by the number, so names ending in digits can meet another
    // outpatient's key: 李明 with 123 and 李明1 with 23 would share one record. Such a key is
    // refused, naming the other outpatient, and nothing is written; a number typed with a
    // leading zero is stored, and so keyed, without it. An empty number is the one proposed.
    void aKeyOfAnotherOutpatientIsRefused_data()
    {
        QTest::addColumn<bool>("modifying");
        QTest::addColumn<QString>("otherName");
        QTest::addColumn<qint64>("otherNumber");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("refused");
        // 王五 followed by the start of today's number names an outpatient whose 门诊号 is the
        // rest of it: cut where the rest has no leading zero.
        const QString proposed = today() + u'0';
        // Example: for 202612290 the digit at 1 is 0, so cut moves to 2, where a 2 stands. The
        // other outpatient is then 王五20 with 2612290, and both keys read 王五202612290. The loop
        // ends because a date has a digit other than 0 in its month and day.
        qsizetype cut = 1;
        while (proposed.at(cut) == u'0')
            ++cut;
        QTest::newRow("add 李明 123 beside 李明1 23") << false << "李明1" << qint64(23) << "李明" << "123" << true;
        QTest::newRow("add 李明1 23 beside 李明 123") << false << "李明" << qint64(123) << "李明1" << "23" << true;
        QTest::newRow("add 李明1 023 beside 李明 123") << false << "李明" << qint64(123) << "李明1" << "023" << true;
        QTest::newRow("add 李明12 3 beside 李明 123") << false << "李明" << qint64(123) << "李明12" << "3" << true;
        // 李明12 with 0 and 李明1 with 20 both give 李明120, so a stored number of 0 counts as a digit
        // of the key and not as no number.
        QTest::newRow("add beside a key ending in 0") << false << "李明12" << qint64(0) << "李明1" << "20" << true;
        QTest::newRow("the proposed number") << false << QString(QStringLiteral("王五") + proposed.left(cut))
                                             << proposed.mid(cut).toLongLong() << "王五" << "" << true;
        // This row and the next two are near misses that must pass: 李明1023, 李明1230 and 李明23 each
        // resemble 李明123 without being equal to it.
        QTest::newRow("add 李明10 23 beside 李明1 23") << false << "李明1" << qint64(23) << "李明10" << "23" << false;
        QTest::newRow("add 李明 1230 beside 李明1 23") << false << "李明1" << qint64(23) << "李明" << "1230" << false;
        QTest::newRow("add 李明 23 beside 李明1 23") << false << "李明1" << qint64(23) << "李明" << "23" << false;
        QTest::newRow("modify into 李明 123 beside 李明1 23") << true << "李明1" << qint64(23) << "李明" << "123" << true;
        QTest::newRow("modify into 王五 5 beside 王五 5") << true << "王五" << qint64(5) << "王五" << "5" << true;
        // The empty number leaves his own 202612290 in the field, so the keys differ. A name
        // shared with another outpatient, which blocks an addition, is accepted in a modification.
        QTest::newRow("modify into 王五 beside 王五 with 5") << true << "王五" << qint64(5) << "王五" << "" << false;
    }
    void aKeyOfAnotherOutpatientIsRefused()
    {
        QFETCH(bool, modifying);
        QFETCH(QString, otherName);
        QFETCH(qint64, otherNumber);
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(bool, refused);
        // The outpatient modified: 王五 with 202612290, his record and a prescription.
        const QString ownKey = QStringLiteral("王五202612290");
        // The record and the prescription are there so that a rename carried out in spite of a
        // refusal would show in the document rows.
        if (modifying) {
            QVERIFY(addOutpatient(w(), {1, QStringLiteral("王五"), QStringLiteral("ww")}));
            QVERIFY(addDocument(w(), {1, ownKey, QStringLiteral("门诊病历"), ownKey + QStringLiteral("门诊病历")}));
            QVERIFY(addDocument(w(), {2, ownKey, QStringLiteral("门诊处方"), ownKey + QStringLiteral("|2026-12-29 10:00:00.000")}));
        }
        // 编号 7 stays clear of the modified outpatient's 1 and lets the query further down leave
        // this row out.
        QVERIFY(addOutpatient(w(), {7, otherName, QStringLiteral("x"), todayAtMidnight(), QString(), otherNumber}));
        // The rows were written straight to the database; the tree has to be read again before an
        // outpatient can be picked from it.
        patients::reloadOutpatientTree();
        if (modifying)
            QVERIFY(pickOutpatient(w(), 1));
        const QStringList patientsBefore = patientRows(), documentsBefore = documentRows();
        QString key;
        open(modifying ? QStringLiteral("修改") : QStringLiteral("添加"), [&](OutpatientForm &f) {
            // For a modification the form already carries the picked outpatient's values, and just
            // the name and perhaps the number are typed over.
            if (!modifying)
                fillRequired(f, name, QStringLiteral("lm"));
            f.编辑框_姓名->setText(name);
            if (!number.isEmpty())
                f.编辑框_门诊号->setText(number);
            // Built from the field rather than from the test data: an empty number stands for the
            // one the form shows, and going through an integer drops a leading zero, so 李明1 with
            // 023 gives 李明123.
            key = name + QString::number(f.编辑框_门诊号->text().toLongLong());
            // Read after the form has opened, because opening it for an addition takes a number
            // itself; what is tested is that the refused confirmation moves the counter no
            // further.
            const QString counterBefore = counter();
            dialogs().answer(platform::AnswerOk);
            f.按钮_确认登记->click();
            QCOMPARE(f.isVisible(), refused); // a refused form stays open with what was typed
            if (refused) {
                QCOMPARE(f.编辑框_姓名->text(), name);
                QCOMPARE(counter(), counterBefore);
            }
        });
        if (!refused) {
            QCOMPARE(messageTexts().size(), 1);
            QVERIFY2(messageTexts().first().contains(QStringLiteral("成功")), qPrintable(messageTexts().first()));
            // Leaving out 编号 7 leaves the one outpatient added or modified, and the database joins
            // name and stored number the way the key is built.
            QCOMPARE(rows(w(), QStringLiteral("SELECT \"姓名\" || \"门诊号\" AS \"键\" FROM \"门诊病人\" WHERE \"编号\" <> 7"),
                          {QStringLiteral("键")}),
                     QStringList{key});
            return;
        }
        // The three values go in through a single arg() call, which replaces the markers in one
        // pass and does not look for markers in the inserted text.
        QCOMPARE(messageTexts(),
                 QStringList{QStringLiteral("  姓名与门诊号 [ %1 ] 已属于患者 %2（门诊号 %3），两人的病历将无法区分，请修改姓名或门诊号！")
                                 .arg(key, otherName, QString::number(otherNumber))});
        QCOMPARE(messages().first().style, 16);
        QCOMPARE(patientRows(), patientsBefore);
        QCOMPARE(documentRows(), documentsBefore);
    }

    void anAdditionWhileTheInpatientSideIsShownLeavesTheOutpatientTree()
    {
        // Switches away from the outpatient side chosen in init(); the tree then stays empty
        // although the outpatient and his first record are stored.
        w().高级选择夹_左->setCurrentPage(0);
        open(QStringLiteral("添加"), [&](OutpatientForm &f) {
            fillRequired(f, QStringLiteral("王五"), QStringLiteral("ww"));
            dialogs().answer(platform::AnswerOk);
            f.按钮_确认登记->click();
        });
        QCOMPARE(tree()->itemCount(), 0);
        QCOMPARE(patientRows().size(), 1);
        QCOMPARE(documentRows().size(), 1);
    }

    void modifyingNeedsAnOutpatientPicked()
    {
        patients::reloadOutpatientTree();
        // No outpatient is stored, so neither no selection nor the first position stands for one.
        // The menu action is triggered directly because a message is expected here in place of the
        // form.
        for (int item : {-1, 0}) {
            tree()->setCurrentItem(item);
            dialogs().answer(platform::AnswerOk);
            w().menuItem(w().门诊病历, QStringLiteral("修改"))->trigger();
        }
        QCOMPARE(messageTexts(), QStringList(2, QStringLiteral("请先选择需要修改的患者！")));
        QCOMPARE(messages().first().style, 16);
    }

    // 王五 becomes 赵六: the keys of his record and prescriptions follow at their start; a row
    // of another outpatient whose key begins with his stays.
    void aModificationRenamesTheKeysOfTheDocuments()
    {
        const QString oldKey = QStringLiteral("王五202612290"), newKey = QStringLiteral("赵六202612290");
        // The old key plus one digit, 王五2026122901. It starts with the whole old key, so a rename
        // going by the beginning alone would take this row along.
        const QString otherKey = oldKey + u'1';
        QVERIFY(addOutpatient(w(), {1, QStringLiteral("王五"), QStringLiteral("ww")}));
        QVERIFY(addOutpatient(w(), {2, QStringLiteral("王五2"), QStringLiteral("ww"), todayAtMidnight(), QString(), 2612290}));
        QVERIFY(addDocument(w(), {1, oldKey, QStringLiteral("门诊病历"), oldKey + QStringLiteral("门诊病历")}));
        QVERIFY(addDocument(w(), {2, oldKey, QStringLiteral("门诊处方"), oldKey + QStringLiteral("|2026-12-29 10:00:00.000")}));
        QVERIFY(addDocument(w(), {3, otherKey, QStringLiteral("门诊处方"), otherKey + QStringLiteral("|2026-12-29 11:00:00.000")}));
        patients::reloadOutpatientTree();
        QVERIFY(pickOutpatient(w(), 1));
        // Picking him lists his prescription alone: neither his record nor the prescription under
        // the longer key appears.
        QCOMPARE(comboItems(w().组合框_处方), QStringList{oldKey + QStringLiteral("|2026-12-29 10:00:00.000")});
        const QString counterBefore = counter();

        open(QStringLiteral("修改"), [&](OutpatientForm &f) {
            QCOMPARE(f.编辑框_门诊号->text(), QStringLiteral("202612290")); // no number taken
            QCOMPARE(f.组合框1->currentText(), QStringLiteral("ww"));
            QStringList candidates;
            platform::package::取汉字首拼_支持多重发音(QStringLiteral("王五"), 1, 1, candidates);
            QCOMPARE(comboItems(f.组合框1), candidates);
            // The stored initials stand as text above the candidates with no entry selected, so
            // opening the form does not replace them with a computed reading.
            QCOMPARE(f.组合框1->selectedIndex(), -1);
            f.编辑框_姓名->setText(QStringLiteral("赵六"));
            f.组合框1->setEditText(QStringLiteral("zl"));
            dialogs().answer(platform::AnswerOk);
            f.按钮_确认登记->click();
        });
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("患者 [ 赵六 ] 修改成功！")});
        QCOMPARE(counter(), counterBefore);
        // In the first two rows the key and the start of the title change together while the rest
        // of the title, including the time, is kept; the third row is as it was stored.
        QCOMPARE(documentRows(), (QStringList{QStringLiteral("1|%1|%1门诊病历").arg(newKey),
                                              QStringLiteral("2|%1|%1|2026-12-29 10:00:00.000").arg(newKey),
                                              QStringLiteral("3|%1|%1|2026-12-29 11:00:00.000").arg(otherKey)}));
        QCOMPARE(patientRows().first().section(u'|', 1, 2), QStringLiteral("赵六|zl"));
        // The outpatient shown follows: the information, the titles listed and the next save.
        QCOMPARE(currentPatient.name, QStringLiteral("赵六"));
        QVERIFY(w().编辑框_led->toPlainText().contains(QStringLiteral("【姓    名】赵六")));
        QCOMPARE(comboItems(w().组合框_处方), QStringList{newKey + QStringLiteral("|2026-12-29 10:00:00.000")});
        QCOMPARE(listedNames(tree()), (QStringList{QStringLiteral("王五2"), QStringLiteral("赵六")}));
        QCOMPARE(tree()->itemText(tree()->currentItem()), QStringLiteral("赵六"));
        // Saving afterwards must go by the new name; the message naming 赵六 shows that the window
        // no longer works with the old one.
        dialogs().answer(platform::AnswerOk);
        w().图形按钮4->click();
        QCOMPARE(messageTexts().last(), QStringLiteral("赵六病历保存成功！"));
    }

    // Text typed into the shown outpatient's prescription before his name was changed is
    // saved, when asked about, into the prescription under its new title.
    void theShownPrescriptionIsSavedUnderItsNewTitle()
    {
        QVERIFY(addOutpatient(w(), {1, QStringLiteral("王五"), QStringLiteral("ww")}));
        patients::reloadOutpatientTree();
        QVERIFY(pickOutpatient(w(), 1));
        // With nothing unsaved this click starts a prescription titled key|time without asking, so
        // no answer is queued for it.
        w().图形按钮7->click();
        const QString oldTitle = w().组合框_处方->selectedText();
        QVERIFY(oldTitle.startsWith(QStringLiteral("王五202612290|")));
        // Leaves the prescription changed but unsaved across the renaming, which is what brings up
        // the question about saving later.
        w().办公组件_处方->insertTextAtCaret(QStringLiteral("温服"));

        open(QStringLiteral("修改"), [&](OutpatientForm &f) {
            f.编辑框_姓名->setText(QStringLiteral("赵六"));
            dialogs().answer(platform::AnswerOk);
            f.按钮_确认登记->click();
        });
        // Just the name differs; number and time of the title must survive the change.
        const QString newTitle = QString(oldTitle).replace(QStringLiteral("王五"), QStringLiteral("赵六"));
        QCOMPARE(w().组合框_处方->selectedText(), newTitle);

        // Drops the message about the modification, so the list compared below holds the two boxes
        // of the next click.
        dialogs().clear();
        // Used up in this order: yes to saving the changed prescription, then OK to the report
        // that it was saved.
        dialogs().answer(platform::AnswerYes).answer(platform::AnswerOk);
        w().图形按钮7->click();
        QCOMPARE(messageTexts(), (QStringList{QStringLiteral("当前病历尚未保存，是否保存？"),
                                              QStringLiteral("[ ") + newTitle + QStringLiteral(" ] 保存成功!")}));
        // Reads the saved bytes back under the new title into a separate component, so the text is
        // shown to be in the database and not merely still in the editor.
        platform::RecordSet rs;
        rs.bind(w().数据库连接1);
        QVERIFY(rs.open(QStringLiteral("SELECT \"数据\" FROM \"门诊处方\" WHERE \"标题\" = ?"), {newTitle}));
        QVERIFY(!rs.isAtEnd());
        platform::DocumentComponent stored;
        stored.loadBytes(rs.bytes(QStringLiteral("数据")));
        QVERIFY(stored.plainText().contains(QStringLiteral("温服")));
    }

    void aModificationKeepingTheKeyChangesNoDocument()
    {
        const QString key = QStringLiteral("王五202612290");
        QVERIFY(addOutpatient(w(), {1, QStringLiteral("王五"), QStringLiteral("ww")}));
        QVERIFY(addDocument(w(), {1, key, QStringLiteral("门诊病历"), key + QStringLiteral("门诊病历")}));
        patients::reloadOutpatientTree();
        tree()->setCurrentItem(itemWithValue(tree(), 1));
        const QStringList before = documentRows();
        open(QStringLiteral("修改"), [&](OutpatientForm &f) {
            // The age is not part of the key, so the outpatient's row changes while the document
            // rows must come out identical.
            f.编辑框_年龄->setText(QStringLiteral("31"));
            dialogs().answer(platform::AnswerOk);
            f.按钮_确认登记->click();
        });
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"门诊病人\""), {QStringLiteral("年龄")}), QStringList{QStringLiteral("31")});
        QCOMPARE(documentRows(), before);
    }

    // The row went meanwhile (another workstation): nothing is reported as modified and no
    // key is renamed.
    void aModificationThatChangesNoRowSaysSo()
    {
        const QString key = QStringLiteral("王五202612290");
        QVERIFY(addOutpatient(w(), {1, QStringLiteral("王五"), QStringLiteral("ww")}));
        QVERIFY(addDocument(w(), {1, key, QStringLiteral("门诊病历"), key + QStringLiteral("门诊病历")}));
        patients::reloadOutpatientTree();
        tree()->setCurrentItem(itemWithValue(tree(), 1));
        open(QStringLiteral("修改"), [&](OutpatientForm &f) {
            // Deleted while the form is open and already filled, so the confirmation works on an
            // outpatient whose row no longer exists.
            QVERIFY(w().数据库连接1.execute(QStringLiteral("DELETE FROM \"门诊病人\"")));
            f.编辑框_姓名->setText(QStringLiteral("赵六"));
            dialogs().answer(platform::AnswerOk);
            f.按钮_确认登记->click();
        });
        QCOMPARE(messageTexts().size(), 1);
        QVERIFY(messageTexts().first().contains(QStringLiteral("未作修改")));
        QCOMPARE(documentRows(), QStringList{QStringLiteral("1|%1|%1门诊病历").arg(key)});
    }
};

// Supplies main() with the application object the widgets need. The moc file is included after it
// because a class with Q_OBJECT defined in a .cpp needs its generated code in the same translation
// unit.
QTEST_MAIN(TestOutpatientForm)
#include "test_outpatientform.moc"
