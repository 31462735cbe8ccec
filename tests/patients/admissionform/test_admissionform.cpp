// The admission form driven as a user drives it: opened from its menus, filled, confirmed;
// the stored rows, the tree, the current patient and the admission record checked afterwards.
#include <QAction>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTest>
#include <functional>

#include "../../package/packagetest.h"
#include "patients/admissionform.h"
#include "patients/inpatienttree.h"
#include "patients/patienttest.h"
#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "platform/ui/tabcontrol.h"
#include "shell/globals.h"
#include "support/fixedclock.h"
#include "support/fixture.h"
#include "support/forms.h"
#include "support/startedwindow.h"

using namespace testsupport;
using namespace patienttest;
using patients::AdmissionForm;

namespace {

// Caption expected on the success message of a registration and on the refusal to modify without a
// selected patient. The messages for an empty required field come with an empty caption instead.
const QString kTitle = QStringLiteral("Quorvel电子病历管理系统");
// The order matters beyond the SELECT. Rows are compared as one string joined with '|', and
// several tests cut fields out by position: section 4 to 5 is 年龄 and 住院号, section 6 is 住址. A
// column inserted in the middle shifts those positions.
const QStringList kPatientColumns = {
    QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("首字母"), QStringLiteral("性别"),
    QStringLiteral("年龄"), QStringLiteral("住院号"), QStringLiteral("住址"), QStringLiteral("诊断"),
    QStringLiteral("入院日期"), QStringLiteral("床号"), QStringLiteral("主管医生"), QStringLiteral("医疗证号"),
    QStringLiteral("病室"), QStringLiteral("联系电话"), QStringLiteral("设备编号")};
// 检索 holds the patient's key, the name followed directly by the 住院号, and 标题 begins with the same
// key, as in 张三12|张三12首次病程录. A prescription title contains a '|' of its own, so these rows are
// compared whole and not cut into sections.
const QStringList kRecordColumns = {QStringLiteral("检索"), QStringLiteral("标题")};

// Fills the five fields the confirmation insists on and leaves sex, date, doctor and diagnosis as
// the form shows them. It replaces the proposed 住院号 with 12, so the key becomes name + 12. A test
// that needs another number has to set it after this call.
void fillRequired(AdmissionForm &f, const QString &name, const QString &initials)
{
    f.编辑框_姓名->setText(name);
    f.组合框1->setEditText(initials);
    f.编辑框_年龄->setText(QStringLiteral("36"));
    f.编辑框_住院号->setText(QStringLiteral("12"));
    f.编辑框_家庭住址->setText(QStringLiteral("城关镇"));
}

} // namespace

// Dialogs are scripted: answers are queued on started.dialogs() before the trigger or click that
// makes the dialogs appear, and are used up in that order. The shown forms and messages are
// inspected afterwards, the form itself being entry 0 when it was opened first. Tests insert rows
// straight into the tables, so the tree has to be reloaded or the state chosen before such rows
// can be selected. Expectations such as an empty patientRows() or a first 编号 of 1 rely on patient
// tables that start empty.
class TestAdmissionForm : public QObject {
    Q_OBJECT

    FixedClock clock; // today is 2026-12-21
    // Declared after clock, so the clock is constructed before this member and destroyed after it.
    // Swapping the two would take the fixed date away from the start and the end of the window.
    StartedWindow started;
    MainWindow &w() { return started.window(); }
    platform::TreeView *tree() { return w().树型框_住院患者; }

    // Opens the form from `item` of `menu`; `act` works on the open form. A form that its
    // confirmation did not close is closed by the user afterwards.
    void openForm(QMenu *menu, const QString &item, std::function<void(AdmissionForm &)> act)
    {
        // The answer must be in place before the trigger, which opens the form. A QCOMPARE or
        // QVERIFY that fails inside act returns from act alone: the test is marked as failed, but
        // the code after openForm still runs.
        testsupport::answerFormWith<AdmissionForm>(started.dialogs(), "not the admission form", act);
        w().menuItem(menu, item)->trigger();
    }
    // Fills and confirms a registration; the messages the confirmation shows get OK.
    void registerPatient(std::function<void(AdmissionForm &)> fill, int messages = 1)
    {
        // The answers are queued after fill and before the click, so dialogs that fill itself
        // opens would not use them up. messages has to equal the number of boxes the confirmation
        // shows; one too many stays pending and fails in cleanup().
        openForm(w().住院病历, QStringLiteral("登记"), [this, fill, messages](AdmissionForm &f) {
            fill(f);
            for (int i = 0; i < messages; ++i)
                started.dialogs().answer(platform::AnswerOk);
            f.按钮_确认录入->click();
        });
    }
    QStringList patientRows(const QString &table = QStringLiteral("在院病人"))
    {
        // Sorting by 编号 is what lets tests take first() as the lowest number and last() as the
        // newest registration. The table name is put in with arg() because SQL cannot bind an
        // identifier to a placeholder.
        return rows(w(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"编号\"").arg(table), kPatientColumns);
    }
    QStringList recordRows(const QString &table)
    {
        // Rowid order is the order of insertion here, so a page whose key was renamed is expected
        // at its old place among the others.
        return rows(w(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table), kRecordColumns);
    }

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }
    // Qt Test calls init() and cleanup() around each test function and also around each row of a
    // _data table, so one row cannot leave its window or its patients to the next.
    void init()
    {
        // If the window does not start, the failed QVERIFY makes Qt Test skip the test function
        // instead of running it against a window that is not there.
        QVERIFY(started.start());
        // Goes into the last column of a newly registered patient, 设备编号. A modification does not
        // put it there: the patient modified in the discharged state keeps the stored D7.
        currentUser.deviceNumber = QStringLiteral("DEV-9");
    }
    void cleanup()
    {
        // The three values are read before stop() and compared after it. Read later, they could
        // describe the stopped window; compared earlier, a failure would return from cleanup() and
        // leave the window running for the next test.
        const int pending = started.dialogs().pending();
        const QString mode = patients::admissionFormMode;
        const bool formLeft = patients::admissionForm() != nullptr;
        started.stop();
        QCOMPARE(pending, 0);
        // The form's mode and pointer are globals that outlive a test. An empty mode and a null
        // pointer show that closing the form reset both.
        QCOMPARE(mode, QString());
        QVERIFY(!formLeft);
    }

    void registrationStoresThePatientAndOpensTheAdmissionRecord()
    {
        // The two patients separate the counters. 编号 continues within 在院病人, so 3 gives 4, while
        // 住院号 continues above the highest of the state tables, so 40 here and 57 among the
        // discharged give 58.
        QVERIFY(addPatient(w().数据库连接1, {3, QStringLiteral("李四"), QStringLiteral("ls"), todayAtMidnight(), QString(), 40}));
        QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("王五"), QStringLiteral("ww"), todayAtMidnight(), QString(), 57},
                           QStringLiteral("出院病人")));
        for (const char *doctor : {"赵医生", "钱医生"})
            QVERIFY(w().数据库连接1.execute(QStringLiteral("INSERT INTO \"主管医生\" VALUES (?)"), {QString::fromUtf8(doctor)}));
        // Counted from the table instead of written as a number, so the check on the diagnosis
        // list holds however many names the database starts with.
        const int diseases = rows(w(), QStringLiteral("SELECT * FROM \"疾病名称\""), {QStringLiteral("疾病名称")}).size();
        QStringList candidates;
        // Asks for the same readings that the form is expected to offer. More than one is
        // required, otherwise the check that the first is chosen from several would prove nothing.
        platform::package::取汉字首拼_支持多重发音(QStringLiteral("单田芳"), 1, 1, candidates);
        QVERIFY(candidates.size() > 1); // 单 has more than one reading

        registerPatient([&](AdmissionForm &f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("患者信息采集"));
            QCOMPARE(f.size(), QSize(619, 394));
            QCOMPARE(f.pos(), QPoint(50, 50));
            QCOMPARE(f.标签1->text(), QStringLiteral("入院患者一般信息采集"));
            QVERIFY(w().isVisible()); // the main window stays behind a registration
            // The next 住院号 counts every state's patients.
            QCOMPARE(f.编辑框_住院号->text(), QStringLiteral("58"));
            QCOMPARE(comboItems(f.组合框_主管医生), (QStringList{QStringLiteral("赵医生"), QStringLiteral("钱医生")}));
            QCOMPARE(f.组合框_性别->selectedText(), QStringLiteral("男"));
            QCOMPARE(f.组合框_西医诊断->itemCount(), diseases);
            QCOMPARE(f.focusWidget(), f.编辑框_姓名);
            QVERIFY(f.单选框_西医->isChecked() && f.单选框_西医->isEnabled());

            // Enter in an empty box changes nothing; with a name it offers the initials and
            // presses no button of the form.
            f.组合框1->setEditText(QStringLiteral("abc"));
            // The name box is still empty, so the abc typed as initials has to survive the Enter
            // key. The second Enter, with a name present, replaces it.
            QTest::keyClick(f.编辑框_姓名, Qt::Key_Return);
            QCOMPARE(f.组合框1->currentText(), QStringLiteral("abc"));
            f.编辑框_姓名->setText(QStringLiteral("单田芳"));
            QTest::keyClick(f.编辑框_姓名, Qt::Key_Return);
            QCOMPARE(comboItems(f.组合框1), candidates);
            QCOMPARE(f.组合框1->selectedIndex(), 0);
            QCOMPARE(f.组合框1->currentText(), candidates.first());

            // Typed key by key so that the box's own filtering takes part: the x is dropped and
            // 3x6 becomes 36.
            QTest::keyClicks(f.编辑框_年龄, QStringLiteral("3x6"));
            QCOMPARE(f.编辑框_年龄->text(), QStringLiteral("36"));
            // Item 1 is 女. Together with 单选框_中医 checked below it decides which admission record
            // opens, 女中医住院病历; the untouched defaults lead to 男西医住院病历 in other tests.
            f.组合框_性别->selectItem(1);
            // The blanks here and around the address are there to be trimmed: the stored row is
            // expected to hold 5 and 城关镇.
            f.编辑框_床号->setText(QStringLiteral(" 5 "));
            f.编辑框_病室->setText(QStringLiteral("2"));
            f.日期框->setDate(platform::DateFormatter::today());
            f.组合框_主管医生->setEditText(QStringLiteral("钱医生"));
            f.编辑框_家庭住址->setText(QStringLiteral("  城关镇 "));
            f.编辑框_联系电话->setText(QStringLiteral("13900000000"));
            f.组合框_西医诊断->setEditText(QStringLiteral("高血压病"));
            f.编辑框_医疗证号->setText(QStringLiteral("YL-2"));
            f.单选框_中医->setChecked(true);
        });
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("  患者 [ 单田芳 ] 添加成功!"));
        QCOMPARE(started.dialogs().shown().last().style, 64);
        QCOMPARE(started.dialogs().shown().last().caption, kTitle);

        const QString today = todayAtMidnight();
        // 4 follows the in-patient with 编号 3 and 58 is the number the form proposed. The initials
        // are the first reading, chosen by the Enter key, and the date is today at midnight.
        QCOMPARE(patientRows().last(), QStringLiteral("4|单田芳|%1|女|36|58|城关镇|高血压病|%2|5|钱医生|YL-2|2|13900000000|DEV-9")
                                          .arg(candidates.first(), today));
        QCOMPARE(patientState, 1);
        // The list runs from the newest 编号 down, and the discharged patient with 编号 1 is not in
        // it.
        QCOMPARE(listedIds(tree()), (QList<qint64>{4, 3}));
        // An item's value is the patient's 编号, so this proves which patient is selected even where
        // names repeat.
        QCOMPARE(tree()->itemValue(tree()->currentItem()), 4);
        QCOMPARE(currentPatient.name, QStringLiteral("单田芳"));
        // The key joins name and number without a separator, 单田芳 + 58. Pages are stored and found
        // under it.
        QCOMPARE(currentPatient.recordKey, QStringLiteral("单田芳58"));
        QVERIFY(w().编辑框_led->toPlainText().contains(QStringLiteral("【姓    名】单田芳")));
        QCOMPARE(currentRecordType, QStringLiteral("女中医住院病历"));
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
        QVERIFY(!w().高级选择夹_主->isPageOff(1));
        QVERIFY(!w().外形框1->isHidden());
        QVERIFY(w().外形框7->isHidden());
        QVERIFY(!w().办公组件->isEmpty());
        QVERIFY(w().办公组件->plainText().contains(QStringLiteral("单田芳")));
        // Document mode must be off, since it is what keeps text from being typed into the page;
        // the discharged patient's page elsewhere has it on.
        QVERIFY(!w().办公组件->documentMode());
    }

    void requiredFieldsInTheirOrder_data()
    {
        // Each row leaves out one or more fields and names the one that must be reported. The row
        // without age and address fixes the order: both are missing, and the message and the focus
        // belong to the age, which is checked first.
        QTest::addColumn<QStringList>("values"); // name, initials, age, number, address
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("nothing") << QStringList{"", "", "", "", ""} << "姓名为必填项，请重新输入！" << "编辑框_姓名";
        QTest::newRow("no initials") << QStringList{"张三", "", "36", "12", "城关镇"} << "检索首拼为必填项，请重新输入！"
                                     << "组合框1";
        QTest::newRow("age and address empty") << QStringList{"张三", "zs", "", "12", ""} << "年龄为必填项，请重新输入！"
                                               << "编辑框_年龄";
        QTest::newRow("no number") << QStringList{"张三", "zs", "36", "", "城关镇"} << "住院号为必填项，请重新输入！"
                                   << "编辑框_住院号";
        QTest::newRow("no address") << QStringList{"张三", "zs", "36", "12", ""} << "家庭住址为必填项，请重新输入！"
                                    << "编辑框_家庭住址";
    }
    void requiredFieldsInTheirOrder()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        openForm(w().住院病历, QStringLiteral("登记"), [&](AdmissionForm &f) {
            f.编辑框_姓名->setText(values[0]);
            f.组合框1->setEditText(values[1]);
            f.编辑框_年龄->setText(values[2]);
            f.编辑框_住院号->setText(values[3]);
            f.编辑框_家庭住址->setText(values[4]);
            // One answer is enough, because the confirmation stops at the first missing field
            // however many are empty. With nothing filled in there is still one message, the one
            // about the name.
            started.dialogs().answer(platform::AnswerOk);
            f.按钮_确认录入->click();
            QVERIFY(f.focusWidget());
            QCOMPARE(f.focusWidget()->objectName(), focus);
            // A dialog's result starts as Rejected, so this shows that the confirmation did not
            // accept the form.
            QCOMPARE(f.result(), int(QDialog::Rejected)); // still open
        });
        QCOMPARE(started.dialogs().shownTexts().last(), message);
        QCOMPARE(started.dialogs().shown().last().style, 16);
        QCOMPARE(started.dialogs().shown().last().caption, QString());
        // The refusal must come before anything is written to the patient table.
        QCOMPARE(patientRows(), QStringList());
    }

    void blanksAreTrimmedAndABlankNameIsStoredEmpty()
    {
        registerPatient([](AdmissionForm &f) {
            // Three blanks pass the required check, although an entirely empty name is refused.
            // The trimmed name is then stored as an empty string, and the initials as x.
            fillRequired(f, QStringLiteral("   "), QStringLiteral(" x "));
            f.编辑框_住院号->setText(QStringLiteral("77 "));
        });
        // The message uses the trimmed name: the two blanks left between the brackets belong to
        // the message text itself.
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("  患者 [  ] 添加成功!"));
        // The empty name's item is found by its number and selected.
        QCOMPARE(patientRows().first().section(u'|', 0, 6), QStringLiteral("1||x|男|36|77|城关镇"));
        QCOMPARE(tree()->itemText(tree()->currentItem()), QString());
        QCOMPARE(tree()->itemValue(tree()->currentItem()), 1);
    }

    void registrationWhileDischargedPatientsAreShown()
    {
        QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("王五"), QStringLiteral("ww"), todayAtMidnight()}, QStringLiteral("出院病人")));
        // Index 1 of the state list is 出院, and patientState is one higher than the index: index 0
        // goes with state 1 and index 1 with state 2.
        chooseState(w(), 1);
        QCOMPARE(listedNames(tree()), QStringList{QStringLiteral("王五")});
        QVERIFY(w().办公组件->documentMode());

        registerPatient([](AdmissionForm &f) { fillRequired(f, QStringLiteral("张三"), QStringLiteral("zs")); });
        QCOMPARE(patientState, 1);
        // The registration has to move the combo box along with patientState, or the box would
        // still say 出院 above a list of in-patients.
        QCOMPARE(w().组合框_患者分类->selectedIndex(), 0);
        QCOMPARE(listedNames(tree()), QStringList{QStringLiteral("张三")});
        QCOMPARE(currentRecordType, QStringLiteral("男西医住院病历"));
        // The new patient's admission record can be written.
        QVERIFY(!w().办公组件->documentMode());
    }

    // Typed into a discharged patient's page, then a registration: the text is asked about
    // before the side switches to 在院, and 是 stores it in the discharged patient's own table.
    void typedTextOfAnotherListIsSavedIntoItsOwnTableBeforeARegistration()
    {
        QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("王五"), QStringLiteral("ww"), todayAtMidnight(), QString(), 57},
                           QStringLiteral("出院病人")));
        QVERIFY(addRecord(w(), QStringLiteral("出院病历"), QStringLiteral("王五57"), QStringLiteral("王五57首次病程录")));
        chooseState(w(), 1);
        tree()->setCurrentItem(1);
        QCOMPARE(currentRecordType, QStringLiteral("首次病程录"));
        // The discharged patient's page opens in document mode, so it is switched off to let the
        // text be inserted and the page become unsaved.
        w().办公组件->setDocumentMode(false);
        w().办公组件->insertTextAtCaret(QStringLiteral("出院后补记"));

        openForm(w().住院病历, QStringLiteral("登记"), [this](AdmissionForm &f) {
            fillRequired(f, QStringLiteral("张三"), QStringLiteral("zs"));
            // The answers follow the order of the boxes: 是 to the question about the unsaved page,
            // OK to the message that it was saved, OK to the message that the patient was added.
            started.dialogs().answer(platform::AnswerYes).answer(platform::AnswerOk).answer(platform::AnswerOk);
            f.按钮_确认录入->click();
        });
        QCOMPARE(started.dialogs().shownTexts().mid(1, 2),
                 (QStringList{QStringLiteral("当前病历尚未保存，是否保存？"), QStringLiteral("[ 王五57首次病程录 ] 已保存!")}));
        // Two things are covered: the discharged patient's text did not end up among the
        // in-patients' pages, and the registration alone stores no record row, since the new
        // admission record is merely opened.
        QCOMPARE(recordRows(QStringLiteral("在院病历")), QStringList{});
        QCOMPARE(recordRows(QStringLiteral("出院病历")), QStringList{QStringLiteral("王五57|王五57首次病程录")});
        QVERIFY(storedPageText(w().数据库连接1, QStringLiteral("出院病历"), QStringLiteral("王五57首次病程录"))
                    .contains(QStringLiteral("出院后补记")));
        QCOMPARE(patientState, 1);
    }

    void aDuplicateNameSelectsTheNewPatientsOwnItem()
    {
        QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), QString(), 12}));
        patients::reloadInpatientTree();
        // Item 0 is the group's heading, so item 1 is the first patient. The older 张三 is selected
        // beforehand, so a search by name or a selection left as it was would end on the wrong
        // patient.
        tree()->setCurrentItem(1);
        registerPatient([](AdmissionForm &f) {
            fillRequired(f, QStringLiteral("张三"), QStringLiteral("zs"));
            // The number must differ from 12, since the key 张三12 belongs to the patient already
            // stored and would be refused.
            f.编辑框_住院号->setText(QStringLiteral("13"));
        });
        // The new patient comes first as item 1 and the namesake moves to item 2, both with the
        // same text; the values 2 and 1 tell them apart.
        QCOMPARE(listedIds(tree()), (QList<qint64>{2, 1}));
        QCOMPARE(tree()->itemValue(tree()->currentItem()), 2);
        QCOMPARE(currentPatient.recordKey, QStringLiteral("张三13"));
        QCOMPARE(tree()->itemText(2), QStringLiteral("张三"));
    }

    void aNewPatientHiddenByTheFiltersIsNotSelected()
    {
        {
            // With signals blocked the filter text is set without starting its search. It takes
            // effect when the registration reads the list again, and 张三 with initials zs does not
            // match ls.
            const QSignalBlocker blocker(w().编辑框_住院首拼检索);
            w().编辑框_住院首拼检索->setText(QStringLiteral("ls"));
        }
        // Two messages are expected: the success message, and the request to choose a patient,
        // because opening the admission record finds nobody selected.
        registerPatient([](AdmissionForm &f) { fillRequired(f, QStringLiteral("张三"), QStringLiteral("zs")); }, 2);
        QCOMPARE(started.dialogs().shownTexts().mid(1), // after the form
                 (QStringList{QStringLiteral("  患者 [ 张三 ] 添加成功!"), QStringLiteral("  请选择需要添加病程的患者！")}));
        // The patient is stored although the list does not show the row.
        QCOMPARE(patientRows().size(), 1);
        QCOMPARE(listedIds(tree()), QList<qint64>{});
        QCOMPARE(tree()->currentItem(), -1);
    }

    void closingTheFormWritesNothingAndTheDiagnosisButtonsFillTheDiagnosis()
    {
        openForm(w().住院病历, QStringLiteral("登记"), [&](AdmissionForm &f) {
            f.组合框_西医诊断->setEditText(QStringLiteral("高血压病"));
            // The maintenance window adds a name; the list follows and the typed text stays.
            started.dialogs().answerForm([&](QDialog &) {
                w().数据库连接1.execute(QStringLiteral("INSERT INTO \"疾病名称\" VALUES ('新的病名')"));
                return int(QDialog::Accepted);
            });
            f.按钮_西医诊断->click();
            QVERIFY(f.组合框_西医诊断->itemCount() > 0);
            // The new name is read from the table again and appears last. The typed diagnosis has
            // to be kept while the list is refilled, which the next check covers.
            QCOMPARE(f.组合框_西医诊断->itemText(f.组合框_西医诊断->itemCount() - 1), QStringLiteral("新的病名"));
            QCOMPARE(f.组合框_西医诊断->currentText(), QStringLiteral("高血压病"));

            // Stands in for the user ticking a disease in the selection window. If the name were
            // not in the list, nothing would be ticked and the check on the joined text below
            // would fail.
            started.dialogs().answerForm([](QDialog &d) {
                auto *names = d.findChild<QListWidget *>(QStringLiteral("列表框_疾病名称"));
                const QList<QListWidgetItem *> found = names->findItems(QStringLiteral("急性胃炎"), Qt::MatchExactly);
                if (!found.isEmpty())
                    found.first()->setCheckState(Qt::Checked);
                return int(QDialog::Accepted);
            });
            f.按钮_西医诊断1->click();
            // The ticked name is added after the existing diagnosis with a full-width comma and
            // does not replace it.
            QCOMPARE(f.组合框_西医诊断->currentText(), QStringLiteral("高血压病，急性胃炎"));
            // With the required fields complete, the one thing that keeps the patient from being
            // stored is that the form is closed without confirming.
            fillRequired(f, QStringLiteral("张三"), QStringLiteral("zs"));
        });
        QCOMPARE(patientRows(), QStringList());
    }

    void modificationInTheDischargedStateRenamesItsKeys()
    {
        // A prescription title has a '|' and a time after its name. It begins with the key like
        // other titles and has to keep the rest unchanged when the key is renamed.
        const QString t = QStringLiteral("张三12住院处方|2026-12-21 10:00:00");
        QVERIFY(addPatient(w().数据库连接1, {5, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), QStringLiteral("高血压病"), 12},
                           QStringLiteral("出院病人")));
        QVERIFY(addPatient(w().数据库连接1, {6, QStringLiteral("王五"), QStringLiteral("ww"), todayAtMidnight(), QString(), 7},
                           QStringLiteral("出院病人")));
        QVERIFY(addRecord(w(), QStringLiteral("出院病历"), QStringLiteral("张三12"), QStringLiteral("张三12首次病程录")));
        QVERIFY(addRecord(w(), QStringLiteral("出院病历"), QStringLiteral("王五7"), QStringLiteral("王五7首次病程录")));
        QVERIFY(addRecord(w(), QStringLiteral("出院病历"), QStringLiteral("张三12"), t));
        // Same key, but among the in-patients' pages. A rename in the discharged state may change
        // 出院病历 only, so this row must come out as it went in.
        QVERIFY(addRecord(w(), QStringLiteral("在院病历"), QStringLiteral("张三12"), QStringLiteral("张三12手术记录")));
        chooseState(w(), 1);
        // Looked up by value, because the list starts with the highest 编号 and 王五 with 6 stands
        // above 张三 with 5.
        tree()->setCurrentItem(itemWithValue(tree(), 5));
        QCOMPARE(currentPatient.name, QStringLiteral("张三"));
        QStringList candidates;
        platform::package::取汉字首拼_支持多重发音(QStringLiteral("张三"), 1, 1, candidates);

        openForm(w().登陆管理, QStringLiteral("修改"), [&](AdmissionForm &f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("患者信息修改"));
            QVERIFY(!w().isVisible()); // hidden while a patient is modified
            QCOMPARE(f.编辑框_姓名->text(), QStringLiteral("张三"));
            QCOMPARE(comboItems(f.组合框1), candidates);
            // The readings are offered but none is selected, so the stored initials zs stay in the
            // box. Selecting a reading would put it in their place before the user had changed
            // anything.
            QCOMPARE(f.组合框1->selectedIndex(), -1);
            QCOMPARE(f.组合框1->currentText(), QStringLiteral("zs"));
            QCOMPARE(f.编辑框_住院号->text(), QStringLiteral("12"));
            QCOMPARE(f.编辑框_联系电话->text(), QStringLiteral("13800000000"));
            QCOMPARE(f.组合框_西医诊断->currentText(), QStringLiteral("高血压病"));
            // No doctors were inserted in this test, so the list is empty and the name shown comes
            // from the patient's row.
            QCOMPARE(f.组合框_主管医生->itemCount(), 0);
            QCOMPARE(f.组合框_主管医生->currentText(), QStringLiteral("王医生"));
            QCOMPARE(f.日期框->date(), platform::DateFormatter::today());
            QVERIFY(!f.单选框_西医->isEnabled() && !f.单选框_中医->isEnabled());
            // The name is set without pressing Enter, so the initials are not worked out again,
            // and the stored row is expected to keep zs beside 李四.
            f.编辑框_姓名->setText(QStringLiteral("李四"));
            f.组合框_性别->selectItem(1);
            started.dialogs().answer(platform::AnswerOk);
            f.按钮_确认录入->click();
        });
        QVERIFY(w().isVisible());
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("  患者 [ 李四 ] 修改成功!"));
        QCOMPARE(patientRows(QStringLiteral("出院病人")).first(),
                 QStringLiteral("5|李四|zs|女|45|12|城关镇|高血压病|%1|12|王医生|YL-1|3|13800000000|D7").arg(todayAtMidnight()));
        // Two pages go from 张三12 to 李四12 in both columns, and 王五7 between them is untouched.
        QCOMPARE(recordRows(QStringLiteral("出院病历")),
                 (QStringList{QStringLiteral("李四12|李四12首次病程录"), QStringLiteral("王五7|王五7首次病程录"),
                              QStringLiteral("李四12|李四12住院处方|2026-12-21 10:00:00")}));
        QCOMPARE(recordRows(QStringLiteral("在院病历")), QStringList{QStringLiteral("张三12|张三12手术记录")});
        QCOMPARE(patientState, 2);
        QCOMPARE(listedNames(tree()), (QStringList{QStringLiteral("王五"), QStringLiteral("李四")}));
        // The sex was changed to 女, so the item's picture must be chosen again from the age 45 and
        // the new sex.
        QCOMPARE(tree()->itemPicture(itemWithValue(tree(), 5)), platform::package::人物头像判定(45, QStringLiteral("女")));
        // The patient shown was the one modified: shown again as stored.
        QCOMPARE(currentPatient.name, QStringLiteral("李四"));
        QCOMPARE(currentPatient.recordKey, QStringLiteral("李四12"));
        QVERIFY(w().编辑框_led->toPlainText().contains(QStringLiteral("【姓    名】李四")));
    }

    // Typed into 张三12's page, the patient renamed to 李四 before saving: the save goes to the
    // renamed row, not to a new row under the old key that nobody lists.
    void aModifiedShownPatientSavesUnderTheNewKey()
    {
        QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), QString(), 12}));
        patients::reloadInpatientTree();
        tree()->setCurrentItem(1);
        // Creates the page that is then saved once under 张三12, so there is a stored row for the
        // rename to find. The text inserted after the save is still unsaved when the form opens.
        w().添加病程->actions().first()->trigger(); // 首次病程
        started.dialogs().answer(platform::AnswerOk);
        w().图形按钮8->click();
        w().办公组件->insertTextAtCaret(QStringLiteral("改名后写的"));

        openForm(w().住院病历, QStringLiteral("修改"), [this](AdmissionForm &f) {
            f.编辑框_姓名->setText(QStringLiteral("李四"));
            started.dialogs().answer(platform::AnswerOk);
            f.按钮_确认录入->click();
        });
        QVERIFY(w().编辑框_led->toPlainText().contains(QStringLiteral("【姓    名】李四")));
        started.dialogs().answer(platform::AnswerOk);
        w().图形按钮8->click();
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("[ 李四12首次病程录 ] 已保存!"));
        // Exactly one row: the second save has to update the renamed page and not add another
        // beside it.
        QCOMPARE(recordRows(QStringLiteral("在院病历")), QStringList{QStringLiteral("李四12|李四12首次病程录")});
        // Selecting the patient again reads the page back, so the text is checked as stored and
        // not as left over in the editor.
        tree()->setCurrentItem(1);
        QVERIFY(w().办公组件->plainText().contains(QStringLiteral("改名后写的")));
    }

    // A key another in-patient holds is refused, naming that patient; nothing is written.
    void aKeyOfAnotherPatientIsRefused_data()
    {
        // Name and number are joined without a separator, so different pairs can give one key: 张三1
        // with 2 and 张三 with 12 both give 张三12. The rows cover that case and plain equality, for
        // registering and for modifying, against patients in 在院病人, 出院病人 and 待结病人.
        QTest::addColumn<QString>("otherName");
        QTest::addColumn<qint64>("otherNumber");
        QTest::addColumn<QString>("otherTable");
        QTest::addColumn<bool>("modifying");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("newNumber");
        QTest::newRow("register 张三12 beside 张三1 with 2") << "张三1" << qint64(2) << "在院病人" << false << "张三" << "12";
        QTest::newRow("register beside a discharged 张三12") << "张三" << qint64(12) << "出院病人" << false << "张三" << "12";
        QTest::newRow("register beside 张三12 awaiting settlement") << "张三" << qint64(12) << "待结病人" << false << "张三" << "12";
        QTest::newRow("modify into 张三 with 12 beside 张三1 with 2") << "张三1" << qint64(2) << "在院病人" << true << "张三" << "12";
        QTest::newRow("modify into 张三 with 1 beside 张三 with 1") << "张三" << qint64(1) << "在院病人" << true << "张三" << "1";
        QTest::newRow("modify beside a discharged 张三1") << "张三" << qint64(1) << "出院病人" << true << "张三" << "1";
    }
    void aKeyOfAnotherPatientIsRefused()
    {
        QFETCH(QString, otherName);
        QFETCH(qint64, otherNumber);
        QFETCH(QString, otherTable);
        QFETCH(bool, modifying);
        QFETCH(QString, newName);
        QFETCH(QString, newNumber);
        QVERIFY(addPatient(w().数据库连接1, {7, otherName, QStringLiteral("x"), todayAtMidnight(), QString(), otherNumber}, otherTable));
        if (modifying) {
            // The patient to be modified starts as 王五 with 12 and has a page of its own, so a
            // refusal that came too late would show as a renamed page.
            QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("王五"), QStringLiteral("ww"), todayAtMidnight(), QString(), 12}));
            QVERIFY(addRecord(w(), QStringLiteral("在院病历"), QStringLiteral("王五12"), QStringLiteral("王五12首次病程录")));
            patients::reloadInpatientTree();
            tree()->setCurrentItem(itemWithValue(tree(), 1));
        }
        // Taken before the form opens and compared afterwards. When otherTable is 在院病人 its rows
        // appear twice, which does no harm as both sides are built the same way.
        const QStringList before = patientRows() + patientRows(otherTable) + recordRows(QStringLiteral("在院病历"));
        openForm(w().住院病历, modifying ? QStringLiteral("修改") : QStringLiteral("登记"), [&](AdmissionForm &f) {
            // A registration needs its other required fields first, or the message would be about
            // one of those. When modifying, they are already loaded from the row. Name and number
            // are set afterwards in both cases.
            if (!modifying)
                fillRequired(f, newName, QStringLiteral("zs"));
            f.编辑框_姓名->setText(newName);
            f.编辑框_住院号->setText(newNumber);
            started.dialogs().answer(platform::AnswerOk);
            f.按钮_确认录入->click();
            QVERIFY(f.isVisible()); // the form stays open with its values
        });
        QCOMPARE(started.dialogs().shown().size(), 2); // the form and the one message
        const QString message = started.dialogs().shownTexts().last();
        // For the first row the message must contain 张三1（在院病人, which says who holds the key and
        // where, and 张三12, the key that was asked for.
        QVERIFY2(message.contains(otherName + QStringLiteral("（") + otherTable) && message.contains(newName + newNumber),
                 qPrintable(message));
        QCOMPARE(started.dialogs().shown().last().style, 16);
        QCOMPARE(patientRows() + patientRows(otherTable) + recordRows(QStringLiteral("在院病历")), before);
    }

    // The proposed 住院号 is above every state's numbers and no name typed with it gives a key
    // in use: with 张三1 holding 2, 12 would give 张三 the key 张三12 of 张三1 with 2. A tail in
    // use takes the number only where that patient's name ends with the digits before it.
    void theProposedNumberGivesNoKeyOfAnother()
    {
        // The highest number is 11, so 12 would be next. But 12 splits into 1 and 2, and 张三1 holds
        // 2 and ends with 1, so 12 is passed over. 13 splits into 1 and 3; 赵六 holds 3 but does not
        // end with 1, so 13 is proposed.
        QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("张三1"), QStringLiteral("zs"), todayAtMidnight(), QString(), 2}));
        QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("王五"), QStringLiteral("ww"), todayAtMidnight(), QString(), 11},
                           QStringLiteral("待结病人")));
        QVERIFY(addPatient(w().数据库连接1, {2, QStringLiteral("赵六"), QStringLiteral("zl"), todayAtMidnight(), QString(), 3}));
        openForm(w().住院病历, QStringLiteral("登记"), [](AdmissionForm &f) {
            QCOMPARE(f.编辑框_住院号->text(), QStringLiteral("13")); // 赵六 does not end with 1
        });
        // 李四1 holding 3 changes the answer: 李四 with 13 would now give the key 李四13 already in use.
        // The proposal moves on to 14, and it has to look at the discharged patients to notice
        // this.
        QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("李四1"), QStringLiteral("ls"), todayAtMidnight(), QString(), 3},
                           QStringLiteral("出院病人")));
        openForm(w().住院病历, QStringLiteral("登记"), [](AdmissionForm &f) {
            QCOMPARE(f.编辑框_住院号->text(), QStringLiteral("14"));
        });
    }

    // A 住院号 or an age the tables cannot hold is refused with the field's message.
    void numbersOutOfRangeAreRefused_data()
    {
        // An empty message marks the row that must be accepted. It sits exactly on both limits,
        // age 150 and 18 digits, opposite the refused 151 and 19 digits.
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("age beyond 64 bits") << "99999999999999999999" << "12" << "年龄应为0到150之间的整数，请重新输入！";
        QTest::newRow("age 151") << "151" << "12" << "年龄应为0到150之间的整数，请重新输入！";
        QTest::newRow("住院号 of 19 digits") << "36" << "1234567890123456789" << "住院号应为不超过18位的数字，请重新输入！";
        QTest::newRow("住院号 beyond 64 bits") << "36" << "99999999999999999999" << "住院号应为不超过18位的数字，请重新输入！";
        QTest::newRow("age 150 and 18 digits") << "150" << "123456789012345678" << "";
    }
    void numbersOutOfRangeAreRefused()
    {
        QFETCH(QString, age);
        QFETCH(QString, number);
        QFETCH(QString, message);
        openForm(w().住院病历, QStringLiteral("登记"), [&](AdmissionForm &f) {
            fillRequired(f, QStringLiteral("张三"), QStringLiteral("zs"));
            f.编辑框_年龄->setText(age);
            f.编辑框_住院号->setText(number);
            started.dialogs().answer(platform::AnswerOk);
            f.按钮_确认录入->click();
            // The focus must be on the refused field. A text longer than three characters, or 151,
            // picks out the rows with a bad age; in the rows with age 36 the number is at fault.
            // The accepted row does not get here.
            if (!message.isEmpty())
                QCOMPARE(f.focusWidget(), age.size() > 3 || age == QStringLiteral("151") ? static_cast<QWidget *>(f.编辑框_年龄)
                                                                                         : f.编辑框_住院号);
        });
        if (message.isEmpty()) {
            QCOMPARE(started.dialogs().shownTexts().at(1), QStringLiteral("  患者 [ 张三 ] 添加成功!"));
            // Sections 4 and 5 are age and number. All 18 digits have to come back unchanged;
            // passing the number through a double would alter the last ones.
            QCOMPARE(patientRows().first().section(u'|', 4, 5), QStringLiteral("150|123456789012345678"));
        } else {
            QCOMPARE(started.dialogs().shown().size(), 2); // the form and the one message
            QCOMPARE(started.dialogs().shownTexts().last(), message);
            QCOMPARE(patientRows(), QStringList());
        }
    }

    // With a blank name the key is "12", which the time of a prescription title holds too:
    // only the key at the start is renamed, so the page can be opened again.
    void aRenameReplacesTheKeyOnlyAtTheStart()
    {
        QVERIFY(addPatient(w().数据库连接1, {1, QString(), QStringLiteral("x"), todayAtMidnight(), QString(), 12}));
        QVERIFY(addRecord(w(), QStringLiteral("在院病历"), QStringLiteral("12"), QStringLiteral("12住院处方|2026-12-12 12:12:12")));
        patients::reloadInpatientTree();
        tree()->setCurrentItem(1);
        openForm(w().住院病历, QStringLiteral("修改"), [this](AdmissionForm &f) {
            f.编辑框_姓名->setText(QStringLiteral("王"));
            started.dialogs().answer(platform::AnswerOk);
            f.按钮_确认录入->click();
        });
        // Replacing each 12 in the title would give 2026-王12-王12 for the date and spoil the time
        // in the same way. The expected title changes in its first two characters alone.
        QCOMPARE(recordRows(QStringLiteral("在院病历")), QStringList{QStringLiteral("王12|王12住院处方|2026-12-12 12:12:12")});
    }

    // The row was deleted at another workstation while the form was open: nothing is
    // reported as modified and no key is renamed.
    void aModificationThatChangesNoRowSaysSo()
    {
        QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), QString(), 12}));
        QVERIFY(addRecord(w(), QStringLiteral("在院病历"), QStringLiteral("张三12"), QStringLiteral("张三12首次病程录")));
        patients::reloadInpatientTree();
        tree()->setCurrentItem(1);
        openForm(w().住院病历, QStringLiteral("修改"), [this](AdmissionForm &f) {
            // Runs while the form is open, so the form has already read the patient and its
            // confirmation meets a missing row. Deleting earlier would test the case of a row that
            // could not be read.
            QVERIFY(w().数据库连接1.execute(QStringLiteral("DELETE FROM \"在院病人\"")));
            f.编辑框_姓名->setText(QStringLiteral("李四"));
            started.dialogs().answer(platform::AnswerOk);
            f.按钮_确认录入->click();
        });
        QCOMPARE(started.dialogs().shownTexts().last(),
                 QStringLiteral("  患者 [ 李四 ] 已不在当前患者列表中（可能已被其他工作站删除或转移），未作修改！"));
        // The page is still there under 张三12, so it would have been renamed had the confirmation
        // not noticed that the patient update changed no row.
        QCOMPARE(recordRows(QStringLiteral("在院病历")), QStringList{QStringLiteral("张三12|张三12首次病程录")});
    }

    // A rename that cannot write the pages' keys leaves the patient row unchanged too.
    void aFailedRenameChangesNothing()
    {
        QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), QString(), 12}));
        QVERIFY(addRecord(w(), QStringLiteral("在院病历"), QStringLiteral("张三12"), QStringLiteral("张三12首次病程录")));
        // Makes SQLite refuse each update of a page, while the patient row can still be written.
        // ABORT undoes just the failing statement, so a patient update made earlier in the same
        // transaction has to be rolled back by the program.
        QVERIFY(w().数据库连接1.execute(QStringLiteral(
            "CREATE TRIGGER refuse_rename BEFORE UPDATE ON \"在院病历\" BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        patients::reloadInpatientTree();
        tree()->setCurrentItem(1);
        // Patient and page are compared together: keeping one change without the other would leave
        // pages stored under a key that no patient has.
        const QStringList before = patientRows() + recordRows(QStringLiteral("在院病历"));
        openForm(w().住院病历, QStringLiteral("修改"), [this](AdmissionForm &f) {
            f.编辑框_姓名->setText(QStringLiteral("李四"));
            started.dialogs().answer(platform::AnswerOk);
            f.按钮_确认录入->click();
        });
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("  患者 [ 李四 ] 修改失败，患者信息和病历均未改变！"));
        QCOMPARE(patientRows() + recordRows(QStringLiteral("在院病历")), before);
    }

    void modificationKeepingTheKeyChangesNoRecordRow()
    {
        QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), QString(), 12}));
        QVERIFY(addRecord(w(), QStringLiteral("在院病历"), QStringLiteral("张三12"), QStringLiteral("张三12首次病程录")));
        patients::reloadInpatientTree();
        tree()->setCurrentItem(1);
        // The key is built from name and number, so a new address leaves 张三12 as it is and the
        // record table has no reason to change. The rowid is compared along with key and title.
        const QStringList before = rows(w(), QStringLiteral("SELECT rowid, * FROM \"在院病历\""),
                                        {QStringLiteral("rowid"), QStringLiteral("检索"), QStringLiteral("标题")});
        openForm(w().住院病历, QStringLiteral("修改"), [this](AdmissionForm &f) {
            f.编辑框_家庭住址->setText(QStringLiteral("新城区"));
            started.dialogs().answer(platform::AnswerOk);
            f.按钮_确认录入->click();
        });
        QCOMPARE(rows(w(), QStringLiteral("SELECT rowid, * FROM \"在院病历\""),
                      {QStringLiteral("rowid"), QStringLiteral("检索"), QStringLiteral("标题")}),
                 before);
        QCOMPARE(patientRows().first().section(u'|', 6, 6), QStringLiteral("新城区"));
    }

    void aRowThatCouldNotBeReadIsNotOverwritten()
    {
        QVERIFY(addPatient(w().数据库连接1, {1, QStringLiteral("张三"), QStringLiteral("zs"), todayAtMidnight(), QString(), 12}));
        QVERIFY(addPatient(w().数据库连接1, {2, QStringLiteral("王五"), QStringLiteral("ww"), todayAtMidnight(), QString(), 7}));
        QVERIFY(addRecord(w(), QStringLiteral("在院病历"), QStringLiteral("王五7"), QStringLiteral("王五7首次病程录")));
        patients::reloadInpatientTree();
        tree()->setCurrentItem(itemWithValue(tree(), 1));
        // The row goes behind the tree's back; an earlier modification left its old key.
        QVERIFY(w().数据库连接1.execute(QStringLiteral("DELETE FROM \"在院病人\" WHERE \"编号\" = 1")));
        // A leftover key of another patient. If the confirmation used it, the page of 王五7 would be
        // renamed to 李四12, the key made from the values typed below.
        editedInpatientOldKey = QStringLiteral("王五7");
        // Taken after the deletion, so it holds 王五 alone, the row that must not be overwritten.
        const QStringList patientsBefore = patientRows();
        openForm(w().住院病历, QStringLiteral("修改"), [this](AdmissionForm &f) {
            QCOMPARE(f.编辑框_姓名->text(), QString());
            QVERIFY(!f.单选框_西医->isEnabled() && !f.单选框_中医->isEnabled());
            // Fills the empty form completely, so the confirmation gets past the required fields
            // and has to refuse because the row was not read.
            fillRequired(f, QStringLiteral("李四"), QStringLiteral("ls"));
            started.dialogs().answer(platform::AnswerOk);
            f.按钮_确认录入->click();
        });
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("  未能读取该患者的信息，未作修改！"));
        QCOMPARE(patientRows(), patientsBefore);
        QCOMPARE(recordRows(QStringLiteral("在院病历")), QStringList{QStringLiteral("王五7|王五7首次病程录")});
    }

    // A new user's round: register, write the admission record, save it, find the patient
    // again by initials and by diagnosis, rename the patient and find the pages under the new key.
    void registerWriteSaveFindAndRename()
    {
        // No number is entered, so the proposed one is used; with empty tables it is 1 and the key
        // becomes 张三1. The initials zs come from the Enter key.
        registerPatient([](AdmissionForm &f) {
            f.编辑框_姓名->setText(QStringLiteral("张三"));
            QTest::keyClick(f.编辑框_姓名, Qt::Key_Return);
            f.编辑框_年龄->setText(QStringLiteral("50"));
            f.编辑框_家庭住址->setText(QStringLiteral("城关镇"));
            f.组合框_西医诊断->setEditText(QStringLiteral("高血压病"));
        });
        QCOMPARE(patientRows().first().section(u'|', 0, 5), QStringLiteral("1|张三|zs|男|50|1"));
        QCOMPARE(currentRecordType, QStringLiteral("男西医住院病历"));
        w().办公组件->insertTextAtCaret(QStringLiteral("主诉：头晕三天。"));
        started.dialogs().answer(platform::AnswerOk);
        w().图形按钮8->click();
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("[ 张三1男西医住院病历 ] 已保存!"));

        // True when the first page type listed is the admission record and the editor holds the
        // typed text. It looks at the window each time it is called, so it serves both before and
        // after the rename.
        auto pagesShown = [&] {
            return w().组合框_病历类型->itemCount() > 0 && w().组合框_病历类型->itemText(0) == QStringLiteral("男西医住院病历")
                   && w().办公组件->plainText().contains(QStringLiteral("主诉：头晕三天。"));
        };
        QTest::keyClicks(w().编辑框_住院首拼检索, QStringLiteral("zs"));
        QCOMPARE(listedNames(tree()), QStringList{QStringLiteral("张三")});
        QVERIFY(tree()->isItemExpanded(0));
        // Empties the editor first, so the text found after selecting the patient must have been
        // loaded from the table and cannot be what was typed earlier.
        w().办公组件->loadBytes({});
        tree()->setCurrentItem(1);
        QVERIFY(pagesShown());

        w().编辑框_住院首拼检索->clear(); // 今日患者 is selected: nothing asked
        w().组合框6->selectItem(w().组合框6->findItem(QStringLiteral("高血压病")));
        // Qt emits activated for a choice made by the user and not for one made by code, so the
        // signal is sent by hand to start the search by diagnosis.
        emit w().组合框6->activated(w().组合框6->selectedIndex());
        QCOMPARE(listedNames(tree()), QStringList{QStringLiteral("张三")});
        tree()->setCurrentItem(1);

        openForm(w().住院病历, QStringLiteral("修改"), [this](AdmissionForm &f) {
            f.编辑框_姓名->setText(QStringLiteral("李四"));
            f.组合框1->setEditText(QStringLiteral("ls"));
            started.dialogs().answer(platform::AnswerOk);
            f.按钮_确认录入->click();
        });
        QCOMPARE(listedNames(tree()), QStringList{QStringLiteral("李四")});
        w().办公组件->loadBytes({});
        tree()->setCurrentItem(1);
        QCOMPARE(currentPatient.recordKey, QStringLiteral("李四1"));
        QVERIFY(pagesShown());
        // The page keeps its type in the title, 李四1男西医住院病历, and there is one row, so the rename
        // moved the saved page instead of copying it.
        QCOMPARE(recordRows(QStringLiteral("在院病历")), QStringList{QStringLiteral("李四1|李四1男西医住院病历")});
    }

    void modifyWithoutAPatientItem()
    {
        patients::reloadInpatientTree();
        // Item 0 is the heading and no patient, so there is nothing to modify. The menu 住院病历
        // answers this with a message.
        tree()->setCurrentItem(0);
        started.dialogs().answer(platform::AnswerOk);
        w().menuItem(w().住院病历, QStringLiteral("修改"))->trigger();
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("请先选择需要修改的患者！")});
        QCOMPARE(started.dialogs().shown().first().style, 16);
        QCOMPARE(started.dialogs().shown().first().caption, kTitle);
        // The popup item does nothing: no form, no message.
        w().menuItem(w().登陆管理, QStringLiteral("修改"))->trigger();
        // Repeats the popup item with nothing selected at all. No answer is queued for either
        // popup call, and the count of shown dialogs stays at the one message from before.
        tree()->setCurrentItem(-1);
        w().menuItem(w().登陆管理, QStringLiteral("修改"))->trigger();
        QCOMPARE(started.dialogs().shown().size(), 1);
        // Modifying a patient hides the main window, so it has to be still visible after calls
        // that opened no form.
        QVERIFY(w().isVisible());
    }
};

QTEST_MAIN(TestAdmissionForm)
#include "test_admissionform.moc"
