// The outpatient record and the outpatient's prescriptions, opened by picking the outpatient
// in the real tree: the record row found, created once or repeated; the prescriptions listed
// and the first opened with its drugs; the save with its category; unsaved changes asked about.
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "../../package/packagetest.h"
#include "patients/outpatienttest.h"
#include "patients/outpatienttree.h"
#include "platform/grid/gridcontrol.h"
#include "platform/ui/tabcontrol.h"
#include "records/outpatientrecord.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/startedwindow.h"

using namespace testsupport;
using namespace patienttest;
using namespace outpatienttest;

namespace {

// 检索 value shared by all of 王五's rows in 门诊处方: his name followed by a number. 李四 is added with
// 202612291, one above the number here, so the keys of the two never meet.
const QString kKey = QStringLiteral("王五202612290");
const QString kRecordTitle = kKey + QStringLiteral("门诊病历");

// n lands in the minutes, so prescriptionTitle(3) ends in "10:03:00.000". It must be a single
// digit, since the 0 before it is fixed text.
QString prescriptionTitle(int n)
{
    return kKey + QStringLiteral("|2026-12-29 10:0%1:00.000").arg(n);
}

} // namespace

// Every test works on one StartedWindow, which init() starts and cleanup() stops, so each begins
// with the same two outpatients and no documents. Dialog answers are queued before the action that
// raises the dialog.
class TestOutpatientRecord : public QObject {
    Q_OBJECT

    StartedWindow started;
    MainWindow &w() { return started.window(); }

    // Each row comes back as one string with its columns joined by "|". The order by 编号 keeps the
    // comparison independent of how the database returns the rows.
    QStringList documentRows(const QStringList &columns)
    {
        return rows(w(), QStringLiteral("SELECT * FROM \"门诊处方\" ORDER BY \"编号\""), columns);
    }
    // Turns to the outpatient page and fills its tree. Documents a test needs are added before the
    // pick that follows, because it is the pick that reads them.
    void showOutpatients()
    {
        w().高级选择夹_左->setCurrentPage(2);
        patients::reloadOutpatientTree();
    }

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }
    // A QVERIFY that fails here makes Qt Test skip the test function, so no test runs without its
    // window or its two outpatients.
    void init()
    {
        QVERIFY(started.start());
        QVERIFY(addOutpatient(w(), {1, QStringLiteral("王五"), QStringLiteral("ww")}));
        QVERIFY(addOutpatient(w(), {2, QStringLiteral("李四"), QStringLiteral("ls"), todayAtMidnight(), QString(), 202612291}));
    }
    void cleanup()
    {
        // Read before stop() and compared after it: QCOMPARE returns on a mismatch, and comparing
        // first would leave the window running. The count must be 0, so a test that queues an
        // answer no dialog takes fails here.
        const int pending = started.dialogs().pending();
        started.stop();
        QCOMPARE(pending, 0);
    }

    // The first opening makes the record row from the template, filled; the second loads it.
    void aMissingRecordRowIsCreatedOnce()
    {
        showOutpatients();
        QVERIFY(pickOutpatient(w(), 1));
        QCOMPARE(w().办公组件->fieldText(QStringLiteral("XM")), QStringLiteral("王五"));
        QCOMPARE(w().办公组件->fieldText(QStringLiteral("NL")), QStringLiteral("30岁"));
        const QStringList columns{QStringLiteral("检索"), QStringLiteral("病历"), QStringLiteral("标题"),
                                  QStringLiteral("首字母"), QStringLiteral("处方类别")};
        // Five columns give four separators. The empty 处方类别 comes last, which is why the expected
        // string ends in "|" after the initials ww.
        QCOMPARE(documentRows(columns), QStringList{kKey + QStringLiteral("|门诊病历|") + kRecordTitle + QStringLiteral("|ww|")});
        // isHidden() reads the widget's own state, so the check does not depend on whether its
        // parents are on screen.
        QVERIFY(!w().外形框7->isHidden());
        QVERIFY(w().外形框1->isHidden());
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);

        // The stored row is what opens next time, and nothing is filled into it.
        QVERIFY(w().数据库连接1.execute(QStringLiteral("UPDATE \"门诊处方\" SET \"数据\" = ?"),
                                        {documentWithText(QStringLiteral("复诊所见"))}));
        // 李四 is picked in between so that 王五's record has to be loaded again from the changed row
        // instead of simply staying on show. This pick also makes 李四's own row, the second one
        // counted below.
        QVERIFY(pickOutpatient(w(), 2));
        QVERIFY(pickOutpatient(w(), 1));
        QCOMPARE(w().办公组件->plainText().trimmed(), QStringLiteral("复诊所见"));
        QCOMPARE(documentRows(columns).size(), 2); // 王五's and now 李四's
    }

    // The two rows agree in key, type and title and differ only in 编号 and text. The later one is
    // shown, and the count of 2 proves that no third row was made.
    void twoRecordRowsOfOneKeyShowTheLast()
    {
        // The values are, in order, 编号, key, type, title, category, drug lines, doses and the
        // document's text.
        QVERIFY(addDocument(w(), {1, kKey, QStringLiteral("门诊病历"), kRecordTitle, QString(), QString(), 1, QStringLiteral("第一份")}));
        QVERIFY(addDocument(w(), {2, kKey, QStringLiteral("门诊病历"), kRecordTitle, QString(), QString(), 1, QStringLiteral("第二份")}));
        showOutpatients();
        QVERIFY(pickOutpatient(w(), 1));
        QCOMPARE(w().办公组件->plainText().trimmed(), QStringLiteral("第二份"));
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"门诊处方\""), {QStringLiteral("编号")}).size(), 2);
    }

    // No prescriptions: the combo is empty and enabled, page 2 goes off and the grid keeps
    // its header only.
    void anOutpatientWithoutPrescriptions()
    {
        // Leftovers of an earlier outpatient are planted first: page 2 on, a drug in the grid and
        // an item in the combo. Without them the checks below could pass on a fresh window even if
        // nothing were cleared.
        w().高级选择夹_主->setPageOff(2, false);
        w().高级表格1->appendRow();
        w().高级表格1->setCell(1, 1, platform::GridControl::Plain, QStringLiteral("黄芪"));
        w().组合框_处方->addItemWithValue(QStringLiteral("旧的处方"), 0);
        showOutpatients();
        QVERIFY(pickOutpatient(w(), 2));
        QCOMPARE(w().组合框_处方->itemCount(), 0);
        QVERIFY(w().组合框_处方->isEnabled());
        QVERIFY(w().高级选择夹_主->isPageOff(2));
        // Row 0 is the header, so a count of 1 means that the planted 黄芪 row is gone.
        QCOMPARE(w().高级表格1->rowCount(), 1);
    }

    // drugKind is the index expected in 组合框1, which the test sets to 1 beforehand. The rows
    // expecting 2 and 0 therefore show a change, and those expecting 1 show that the kind was left
    // alone.
    void prescriptionsAreListedAndTheFirstOpened_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<qint64>("doses");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("drugKind");
        // The qint64 casts are needed because Qt Test demands the exact type of the column, and a
        // bare 7 is an int. Plain literals are taken as QString.
        QTest::newRow("western, 7 doses") << "西医处方" << qint64(7) << "西医处方" << 2;
        QTest::newRow("herbal, 1 dose") << "中医处方" << qint64(1) << "中医处方" << 0;
        QTest::newRow("no category keeps the kind") << "" << qint64(3) << "未知处方" << 1;
        QTest::newRow("a certificate keeps the kind") << "诊断证明" << qint64(1) << "诊断证明" << 1;
    }
    void prescriptionsAreListedAndTheFirstOpened()
    {
        QFETCH(QString, category);
        QFETCH(qint64, doses);
        QFETCH(QString, label);
        QFETCH(int, drugKind);
        // Stored out of title order: the combo follows the stored order.
        QVERIFY(addDocument(w(), {4, kKey, QStringLiteral("门诊处方"), prescriptionTitle(3), category,
                                  QStringLiteral("黄芪|0.5|15|g|7.5\r\n当归|0.8|10|g|8"), doses, QStringLiteral("第一张")}));
        QVERIFY(addDocument(w(), {5, kKey, QStringLiteral("门诊病历"), kRecordTitle, QString(), QString(), 1, QStringLiteral("病历")}));
        QVERIFY(addDocument(w(), {6, kKey, QStringLiteral("门诊处方"), prescriptionTitle(1), QStringLiteral("中医处方"),
                                  QStringLiteral("甘草|0.2|6|g|1.2"), 5, QStringLiteral("第二张")}));
        QVERIFY(addDocument(w(), {7, kKey, QStringLiteral("门诊处方"), prescriptionTitle(2), QStringLiteral("西医处方"),
                                  QString(), 2, QStringLiteral("第三张")}));
        // Same key but another type: this row must appear neither in the combo nor as the record.
        QVERIFY(addDocument(w(), {8, kKey, QStringLiteral("其他"), kKey + QStringLiteral("其他"), QString(), QString(), 1,
                                  QStringLiteral("不列出")}));
        w().组合框1->selectItem(1);
        showOutpatients();
        QVERIFY(pickOutpatient(w(), 1));

        // Titles 3, 1, 2 follow the numbers 4, 6 and 7. The record stored between them as 5 is
        // left out of the list and goes to the record page.
        QCOMPARE(comboItems(w().组合框_处方), (QStringList{prescriptionTitle(3), prescriptionTitle(1), prescriptionTitle(2)}));
        QCOMPARE(w().组合框_处方->selectedIndex(), 0);
        // The doses combo counts from 0, so 7 doses select index 6 and 1 dose selects index 0.
        QCOMPARE(w().组合框4->selectedIndex(), int(doses - 1));
        // The category is kept as stored, even when empty; only the label puts 未知处方 in place of
        // the empty one.
        QCOMPARE(currentPrescriptionCategory, category);
        QCOMPARE(w().标签15->text(), label);
        QCOMPARE(w().组合框1->selectedIndex(), drugKind);
        // The header and the two drugs of the first prescription make 3 rows, with 当归 in row 2.
        QCOMPARE(w().高级表格1->rowCount(), 3);
        QCOMPARE(w().高级表格1->cellText(2, 1), QStringLiteral("当归"));
        QVERIFY(!w().高级选择夹_主->isPageOff(2));
        QCOMPARE(w().办公组件_处方->plainText().trimmed(), QStringLiteral("第一张"));
        QCOMPARE(w().办公组件->plainText().trimmed(), QStringLiteral("病历"));
        // The record page stays in front although opening a prescription has switched page 2 on.
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"门诊处方\""), {QStringLiteral("编号")}).size(), 5); // none made
    }

    // The save writes the document and the category of the prescription opened last.
    void theSaveWritesTheDocumentAndTheCategory()
    {
        // The record is stored with an empty category, so the 西医处方 read back at the end can only
        // have come from the save.
        QVERIFY(addDocument(w(), {1, kKey, QStringLiteral("门诊病历"), kRecordTitle, QString(), QString(), 1, QStringLiteral("初诊")}));
        QVERIFY(addDocument(w(), {2, kKey, QStringLiteral("门诊处方"), prescriptionTitle(1), QStringLiteral("中医处方"),
                                  QString(), 1, QStringLiteral("处方")}));
        showOutpatients();
        QVERIFY(pickOutpatient(w(), 1));
        w().办公组件->insertTextAtCaret(QStringLiteral("主诉："));
        // Set to something other than the 中医处方 just opened, to show that the save takes the
        // category from this global and not from the prescription's row.
        currentPrescriptionCategory = QStringLiteral("西医处方"); // as opening a Western prescription leaves it
        started.dialogs().answer(platform::AnswerOk);
        w().图形按钮4->click();
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("王五病历保存成功！")});
        QCOMPARE(started.dialogs().shown().first().style, 64);
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"门诊处方\" WHERE \"标题\" = ?"), {QStringLiteral("处方类别")},
                      {kRecordTitle}),
                 QStringList{QStringLiteral("西医处方")});
        // No answer is queued for this pick: after the save the typed text no longer counts as
        // unsaved. Coming back to 王五 then shows what was really stored.
        QVERIFY(pickOutpatient(w(), 2));
        QVERIFY(pickOutpatient(w(), 1));
        QCOMPARE(w().办公组件->plainText().trimmed(), QStringLiteral("主诉：初诊"));
    }

    // A record row gone meanwhile is not a save.
    void aSaveThatChangesNoRowSaysSo()
    {
        showOutpatients();
        QVERIFY(pickOutpatient(w(), 1));
        // The row goes while its page is still open, so the save has nothing to write to. It must
        // return false and say 失败, even though no database error occurred.
        QVERIFY(w().数据库连接1.execute(QStringLiteral("DELETE FROM \"门诊处方\"")));
        started.dialogs().answer(platform::AnswerOk);
        QVERIFY(!records::saveOutpatientRecord());
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("王五病历保存失败!")});
    }

    // Leaving the outpatient side with typed text saves the outpatient record on 是, into its
    // own row and never as a page of an in-patient.
    void leavingTheOutpatientSideSavesTheOutpatientRecord()
    {
        QVERIFY(addDocument(w(), {1, kKey, QStringLiteral("门诊病历"), kRecordTitle, QString(), QString(), 1, QStringLiteral("初诊")}));
        showOutpatients();
        QVERIFY(pickOutpatient(w(), 1));
        w().办公组件->insertTextAtCaret(QStringLiteral("改过"));
        // Taken in the order queued: 是 for the question, then OK for the message that the save
        // shows.
        started.dialogs().answer(platform::AnswerYes).answer(platform::AnswerOk);
        w().高级选择夹_左->setCurrentPage(0);
        QCOMPARE(started.dialogs().shownTexts(),
                 (QStringList{QStringLiteral("当前病历尚未保存，是否保存？"), QStringLiteral("王五病历保存成功！")}));
        // The in-patient table stays empty, so the text was not filed as an in-patient's page.
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"在院病历\""), {QStringLiteral("标题")}), QStringList());
        platform::RecordSet rs;
        rs.bind(w().数据库连接1);
        QVERIFY(rs.open(QStringLiteral("SELECT \"数据\" FROM \"门诊处方\" WHERE \"标题\" = ?"), {kRecordTitle}));
        // A separate component reads the stored bytes, so the check sees what the database holds
        // and not what the window still displays. The text was typed at the start, hence 改过 before
        // 初诊.
        platform::DocumentComponent read;
        read.loadBytes(rs.bytes(QStringLiteral("数据")));
        rs.close();
        QCOMPARE(read.plainText().trimmed(), QStringLiteral("改过初诊"));
    }

    // A stored record or first prescription the reader refuses is said when the outpatient
    // opens, and no save writes the blank page shown over it; the next outpatient's documents
    // are saved again.
    void aDocumentThatCannotBeReadIsNotSavedOver_data()
    {
        // damaged is the 编号 of the row to spoil, and title names the same row for the final check.
        // opened is only the beginning of the message, which is compared with startsWith.
        QTest::addColumn<qint64>("damaged");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("refused");
        QTest::newRow("record") << qint64(1) << kRecordTitle
                                << "  该病历无法读取（已损坏，或由更新版本的程序保存），为保护原有病历，此页不能保存！"
                                << "  当前病历未能读取，不能保存，以免覆盖原有病历！";
        QTest::newRow("first prescription") << qint64(2) << prescriptionTitle(1) << "  处方 [ " + prescriptionTitle(1)
                                            << "  当前处方的文档无法读取，为免覆盖数据库中的原处方，不能保存！";
    }
    void aDocumentThatCannotBeReadIsNotSavedOver()
    {
        QFETCH(qint64, damaged);
        QFETCH(QString, title);
        QFETCH(QString, opened);
        QFETCH(QString, refused);
        QVERIFY(addDocument(w(), {1, kKey, QStringLiteral("门诊病历"), kRecordTitle, QString(), QString(), 1, QStringLiteral("初诊")}));
        QVERIFY(addDocument(w(), {2, kKey, QStringLiteral("门诊处方"), prescriptionTitle(1), QStringLiteral("中医处方"),
                                  QStringLiteral("甘草|0.2|6|g|1.2"), 1, QStringLiteral("处方")}));
        // Replaces one of the two documents with four bytes the reader refuses. The hex() query
        // further down gives the same digits back only if neither save touched that row.
        QVERIFY(w().数据库连接1.execute(QStringLiteral("UPDATE \"门诊处方\" SET \"数据\" = x'51525354' WHERE \"编号\" = ?"),
                                        {damaged}));
        showOutpatients();
        started.dialogs().answer(platform::AnswerOk);
        QVERIFY(pickOutpatient(w(), 1));
        // Both documents are opened by the pick, but only the damaged one may bring a message.
        QCOMPARE(started.dialogs().shownTexts().size(), 1);
        QVERIFY2(started.dialogs().shownTexts().first().startsWith(opened), qPrintable(started.dialogs().shownTexts().first()));

        started.dialogs().clear();
        w().办公组件->insertTextAtCaret(QStringLiteral("新写"));
        w().办公组件_处方->insertTextAtCaret(QStringLiteral("新写"));
        // Both saves are tried and each shows one message, a refusal for the damaged document and
        // the usual one for the other. Which comes first depends on the data row, so the refusal
        // is looked for with contains().
        started.dialogs().answer(platform::AnswerOk).answer(platform::AnswerOk);
        w().图形按钮4->click();
        w().图形按钮11->click();
        QVERIFY(started.dialogs().shownTexts().contains(refused));
        QCOMPARE(rows(w(), QStringLiteral("SELECT hex(\"数据\") AS v FROM \"门诊处方\" WHERE \"标题\" = ?"),
                      {QStringLiteral("v")}, {title}),
                 QStringList{QStringLiteral("51525354")});

        // 李四's record is made from the template and saved as any other.
        started.dialogs().clear();
        // The text typed over the unreadable document could not be saved and still counts as a
        // change, so leaving 王五 asks once; 否 drops it.
        started.dialogs().answer(platform::AnswerNo);
        QVERIFY(pickOutpatient(w(), 2));
        w().办公组件->insertTextAtCaret(QStringLiteral("李四所见"));
        started.dialogs().answer(platform::AnswerOk);
        // Must succeed: the refusal belongs to the document that could not be read and must not
        // carry over to the next outpatient.
        QVERIFY(records::saveOutpatientRecord());
    }

    // Leaving the prescription pane with 退出 saves nothing: its typed text is still asked
    // about before another outpatient's documents replace it.
    void aPrescriptionLeftWithTypedTextIsAskedAbout()
    {
        QVERIFY(addDocument(w(), {1, kKey, QStringLiteral("门诊处方"), prescriptionTitle(1), QStringLiteral("中医处方"),
                                  QString(), 1, QStringLiteral("处方")}));
        showOutpatients();
        QVERIFY(pickOutpatient(w(), 1));
        w().办公组件_处方->insertTextAtCaret(QStringLiteral("温服"));
        // 退出 turns page 2 off but leaves the typed text in the component, which is what the next
        // pick has to notice.
        w().图形按钮_退出4->click();
        QVERIFY(w().高级选择夹_主->isPageOff(2));
        started.dialogs().answer(platform::AnswerYes).answer(platform::AnswerOk);
        QVERIFY(pickOutpatient(w(), 2));
        QCOMPARE(started.dialogs().shownTexts(),
                 (QStringList{QStringLiteral("当前病历尚未保存，是否保存？"),
                              QStringLiteral("[ ") + prescriptionTitle(1) + QStringLiteral(" ] 保存成功!")}));
        // Still one row under this title: the save updated the prescription and did not add a
        // second one.
        QCOMPARE(rows(w(), QStringLiteral("SELECT * FROM \"门诊处方\" WHERE \"标题\" = ?"), {QStringLiteral("标题")},
                      {prescriptionTitle(1)}).size(), 1);
        platform::RecordSet rs;
        rs.bind(w().数据库连接1);
        QVERIFY(rs.open(QStringLiteral("SELECT \"数据\" FROM \"门诊处方\" WHERE \"标题\" = ?"), {prescriptionTitle(1)}));
        platform::DocumentComponent read;
        read.loadBytes(rs.bytes(QStringLiteral("数据")));
        rs.close();
        QCOMPARE(read.plainText().trimmed(), QStringLiteral("温服处方"));
    }

    // shown is the id of the outpatient on show after the answer, and stored is the text then in
    // 王五's row. Only 是 changes the row, and only 取消 keeps id 1.
    void unsavedChangesAreAskedAbout_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<qint64>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("yes saves, then opens") << int(platform::AnswerYes) << qint64(2) << "改过初诊";
        QTest::newRow("no drops, then opens") << int(platform::AnswerNo) << qint64(2) << "初诊";
        QTest::newRow("cancel stays") << int(platform::AnswerCancel) << qint64(1) << "初诊";
    }
    void unsavedChangesAreAskedAbout()
    {
        QFETCH(int, answer);
        QFETCH(qint64, shown);
        QFETCH(QString, stored);
        QVERIFY(addDocument(w(), {1, kKey, QStringLiteral("门诊病历"), kRecordTitle, QString(), QString(), 1, QStringLiteral("初诊")}));
        showOutpatients();
        QVERIFY(pickOutpatient(w(), 1));
        w().办公组件->insertTextAtCaret(QStringLiteral("改过"));
        // Only 是 leads to a save and so to a second dialog. Queuing its OK for the other answers
        // would leave it pending and fail cleanup().
        started.dialogs().answer(answer);
        if (answer == platform::AnswerYes)
            started.dialogs().answer(platform::AnswerOk); // the save's message
        // Expected to be true for 取消 as well, so the effect of the answer is read from the shown
        // id and the tree below.
        QVERIFY(pickOutpatient(w(), 2));
        QCOMPARE(started.dialogs().shownTexts().first(), QStringLiteral("当前病历尚未保存，是否保存？"));
        // The low four bits of 35 are 3, the 是 / 否 / 取消 buttons, so each answer in the table can
        // be given.
        QCOMPARE(started.dialogs().shown().first().style, 35);
        QCOMPARE(patients::shownOutpatientId(), shown);
        // The tree must agree with the page: after 取消 its selection goes back from 李四 to 王五.
        QCOMPARE(w().树型框_门诊患者->itemValue(w().树型框_门诊患者->currentItem()), shown);
        platform::DocumentComponent read;
        platform::RecordSet rs;
        rs.bind(w().数据库连接1);
        QVERIFY(rs.open(QStringLiteral("SELECT \"数据\" FROM \"门诊处方\" WHERE \"标题\" = ?"), {kRecordTitle}));
        QVERIFY(!rs.isAtEnd());
        read.loadBytes(rs.bytes(QStringLiteral("数据")));
        rs.close();
        QCOMPARE(read.plainText().trimmed(), stored);
        // 取消 keeps the typed text on the page while the row still holds 初诊.
        if (answer == platform::AnswerCancel)
            QCOMPARE(w().办公组件->plainText().trimmed(), QStringLiteral("改过初诊"));
        // A saved record is not asked about again.
        if (answer == platform::AnswerYes) {
            // Forgets the question and the save message shown so far, so that the empty list below
            // speaks for the pick back to 王五 alone.
            started.dialogs().clear();
            QVERIFY(pickOutpatient(w(), 1));
            QVERIFY(started.dialogs().shownTexts().isEmpty());
        }
    }
};

// Supplies main() for this class. Because the Q_OBJECT class is defined in a .cpp, its moc output
// has to be included after it.
QTEST_MAIN(TestOutpatientRecord)
#include "test_outpatientrecord.moc"
