// In-patient record pages against a database made as quorvel-initdb makes one, with its real
// templates: the current patient, the listing, opening, saving and deleting of pages.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QTest>
#include <tuple>

#include "patients/patientinfo.h"
#include "patients/patientstate.h"
#include "platform/document/documentcomponent.h"
#include "platform/document/templatesource.h"
#include "platform/grid/gridcontrol.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "records/recordfields.h"
#include "records/recordpages.h"
#include "records/recordtypes.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "support/fixture.h"
#include "support/itemtexts.h"
#include "support/rows.h"
#include "support/startedwindow.h"

using namespace testsupport;

namespace {

// Pages of this patient are filed under the name followed by the in-patient number, 张三1024. Many
// titles below spell that key out, so neither value can change alone.
Patient zhangSan()
{
    return {.id = 1, .name = QStringLiteral("张三"), .inpatientNumber = 1024, .doctor = QString(), .insuranceNumber = QString(),
            .deviceNumber = QString()};
}

// The second patient, with the key 王五77. The empty device number matters: it makes the row one
// without an owner.
Patient wangWu()
{
    return {.id = 2, .name = QStringLiteral("王五"), .inpatientNumber = 77, .doctor = QString(), .insuranceNumber = QString(),
            .deviceNumber = QString()};
}

// Selects the patient as the tree would: an item, the info text, the listing.
bool selectPatient(MainWindow &w, const Patient &p)
{
    w.树型框_住院患者->removeAllItems();
    const int item = w.树型框_住院患者->addItem(-1, p.name, 5, p.id);
    w.树型框_住院患者->setCurrentItem(item);
    // The order matters: this call makes the patient current and returns the key, and the listing
    // then looks for pages under that key. The result is false when no page is listed.
    const QString key = patients::showInpatientInfo(p.name, p.id);
    return records::listPatientRecords(key);
}

// The condition and table name are pasted into the SQL, and only the values are bound, so both
// must be literals from the tests. A refused query gives -1, which no expected count equals.
int rowCount(MainWindow &w, const QString &where, const QVariantList &values, const QString &table = QStringLiteral("在院病历"))
{
    platform::RecordSet rs;
    rs.bind(w.数据库连接1);
    if (!rs.open(QStringLiteral("SELECT * FROM \"%1\" WHERE %2").arg(table, where), values))
        return -1;
    return rs.recordCount();
}

} // namespace

// Each test works on its own started window and database. Dialog answers are queued before the
// action that asks for them, and the texts shown are checked afterwards, so a test must queue
// exactly as many answers as its steps use.
class TestRecordPages : public QObject {
    Q_OBJECT

    StartedWindow started;
    // Fetched at each use and not kept, since the window is started anew for each test.
    MainWindow &w() { return started.window(); }

private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init()
    {
        QVERIFY(started.start());
    }
    void cleanup()
    {
        // An answer left in the queue means that an expected dialog never appeared, which the test
        // itself might not notice.
        QCOMPARE(started.dialogs().pending(), 0);
        started.stop();
    }

    // The state picks the first half of the name and the flag the second: state 3 gives 待结病历 with
    // records and 待结病人 without.
    void stateTableNames_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("records");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1 patients") << 1 << false << "在院病人";
        QTest::newRow("2 records") << 2 << true << "出院病历";
        QTest::newRow("3 records") << 3 << true << "待结病历";
        QTest::newRow("3 patients") << 3 << false << "待结病人";
    }
    void stateTableNames()
    {
        QFETCH(int, state);
        QFETCH(bool, records);
        QFETCH(QString, expected);
        patientState = state;
        QCOMPARE(patients::stateTableName(records), expected);
        // The state is a global that the other tests expect to be 1, so it is put back.
        patientState = 1;
    }

    void theInformationTextAndKey()
    {
        QVERIFY(addPatient(w().数据库连接1, zhangSan()));
        // The returned key joins name and number with nothing between them, which is why listing
        // has to guard against keys that are prefixes of others.
        QCOMPARE(patients::showInpatientInfo(QStringLiteral("张三"), 1), QStringLiteral("张三1024"));
        const QStringList lines = w().编辑框_led->toPlainText().split(u'\n');
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines[0], QStringLiteral("  患者信息："));
        // Bed, ward and date are not set by zhangSan(); they come from the row addPatient stored,
        // so these lines show that the patient was read from the database.
        QCOMPARE(lines[5], QStringLiteral("【床    号】12床"));
        QCOMPARE(lines[6], QStringLiteral("【病    室】3室"));
        QCOMPARE(lines[7], QStringLiteral("【入院日期】2015-05-02"));
        // The text itself separates lines with \r\n, while the edit box gives them back with \n
        // alone, hence the different split above.
        QVERIFY(patients::inpatientInfoText().contains(QStringLiteral("\r\n【性    别】男\r\n")));
        QCOMPARE(currentPatient.ward, QStringLiteral("3"));

        // An outpatient shown afterwards keeps the in-patient's own fields.
        QVERIFY(w().外部数据库1.execute(
            QStringLiteral("INSERT INTO \"门诊病人\" (\"编号\", \"姓名\", \"性别\", \"年龄\", \"门诊号\", \"入院日期\") "
                           "VALUES (7, '李四', '女', 30, 98765432101, '2026-12-21 09:00:00')")));
        QString name = QStringLiteral("李四");
        // The number is returned through this variable. The value expected, 98765432101, does not
        // fit in 32 bits, so the type must stay 64 bits wide.
        qint64 number = 0;
        QCOMPARE(patients::showOutpatientInfo(name, 7, number), QStringLiteral("李四98765432101"));
        QCOMPARE(number, 98765432101LL);
        QCOMPARE(currentPatient.sex, QStringLiteral("女"));
        // Shared fields such as the sex now describe the outpatient, but the in-patient number,
        // bed and record key still belong to 张三. Code that uses them after an outpatient is shown
        // must expect this mix.
        QCOMPARE(currentPatient.inpatientNumber, 1024);
        QCOMPARE(currentPatient.bedNumber, QStringLiteral("12"));
        QCOMPARE(currentPatient.recordKey, QStringLiteral("张三1024"));
        QVERIFY(w().编辑框_led->toPlainText().startsWith(QStringLiteral("【当前患者信息】")));
    }

    void aPatientWithoutPagesShowsTheHomePage()
    {
        QVERIFY(addPatient(w().数据库连接1, zhangSan()));
        // False because nothing is listed, although the patient exists and has become current.
        QVERIFY(!selectPatient(w(), zhangSan()));
        QCOMPARE(w().组合框_病历类型->itemCount(), 0);
        QCOMPARE(w().高级选择夹_主->currentPage(), 0);
    }

    void aNewPageOpensFromItsTemplateFilledAndIsSavedOnce()
    {
        const Patient p = zhangSan();
        QVERIFY(addPatient(w().数据库连接1, p));
        selectPatient(w(), p);
        // The menu action uses the selected tree item and the current patient, so the selection
        // above must come first. It sets the record type, opens the document tab and fills the
        // template.
        records::onMenuAddFirstCourse();
        QCOMPARE(currentRecordType, QStringLiteral("首次病程录"));
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
        QCOMPARE(w().办公组件->fieldText(QStringLiteral("xm")), QStringLiteral("张三"));
        QCOMPARE(w().办公组件->fieldText(QStringLiteral("bt")), QStringLiteral("张三首次病程录"));
        QVERIFY(w().办公组件->plainText().contains(QStringLiteral("年龄：45岁")));

        // One answer for each of the two saves, as each ends in a message.
        started.dialogs().answer(platform::AnswerOk).answer(platform::AnswerOk);
        records::onRecordSaveClicked();
        records::onRecordSaveClicked();
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("[ 张三1024首次病程录 ] 已保存!"));
        // The title 张三1024首次病程录 has no time in it, so the second save replaces the first row.
        QCOMPARE(rowCount(w(), QStringLiteral("\"标题\" = ?"), {QStringLiteral("张三1024首次病程录")}), 1);
        // There is one row, yet after two saves the first two combo entries both carry its type.
        QCOMPARE(comboItems(w().组合框_病历类型).mid(0, 2),
                 (QStringList{QStringLiteral("首次病程录"), QStringLiteral("首次病程录")}));

        // Reopened through the menu, the stored page still gets the patient's current name.
        QVERIFY(w().外部数据库1.execute(QStringLiteral("UPDATE \"在院病人\" SET \"姓名\" = '张叁' WHERE \"编号\" = 1")));
        // Emptied so that the xm field found below can only come from the page the menu loads.
        w().办公组件->loadBytes({});
        patients::showInpatientInfo(QStringLiteral("张三"), 1); // the tree still shows the old text
        records::onMenuAddFirstCourse();
        QVERIFY(w().办公组件->hasField(QStringLiteral("xm")));
        // The name expected is the one handed to showInpatientInfo, not the 张叁 now in the
        // patient's row.
        QCOMPARE(w().办公组件->fieldText(QStringLiteral("xm")), QStringLiteral("张三"));
    }

    // The stored page goes only together with the new one: an insert the database refuses
    // (here a trigger) leaves the old page as it was.
    void aRefusedSaveKeepsTheStoredPage()
    {
        const Patient p = zhangSan();
        QVERIFY(addPatient(w().数据库连接1, p));
        selectPatient(w(), p);
        records::onMenuAddFirstCourse();
        started.dialogs().answer(platform::AnswerOk);
        records::onRecordSaveClicked();
        const QString title = QStringLiteral("张三1024首次病程录");
        platform::RecordSet rs;
        rs.bind(w().数据库连接1);
        QVERIFY(rs.open(QStringLiteral("SELECT \"数据\" FROM \"在院病历\" WHERE \"标题\" = ?"), {title}));
        const QByteArray stored = rs.bytes(QStringLiteral("数据"));
        // Closed here and opened again after the refused save, so the comparison uses bytes read
        // from the table at that point.
        rs.close();
        QVERIFY(!stored.isEmpty());

        // In SQLite, RAISE(ABORT) undoes only the failing insert, not earlier statements of the
        // same transaction. The old row therefore survives only if the save itself takes back
        // whatever it did before the insert.
        QVERIFY(w().数据库连接1.execute(QStringLiteral(
            "CREATE TRIGGER \"拒绝保存\" BEFORE INSERT ON \"在院病历\" BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        // Makes the open document differ from the stored bytes; without a change, an overwritten
        // page could look like a kept one.
        w().办公组件->insertTextAtCaret(QStringLiteral("改过的内容"));
        started.dialogs().answer(platform::AnswerOk);
        records::onRecordSaveClicked();
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("保存失败!"));
        QCOMPARE(started.dialogs().shown().last().style, 16);
        QVERIFY(rs.open(QStringLiteral("SELECT \"数据\" FROM \"在院病历\" WHERE \"标题\" = ?"), {title}));
        // Checked before the bytes, so a deleted row is reported as such and not as a difference
        // in content.
        QVERIFY2(!rs.isAtEnd(), "the stored page was deleted");
        QCOMPARE(rs.bytes(QStringLiteral("数据")), stored);
    }

    // A patient row without an owner takes the user's device number with the saved page, and
    // keeps none when the page could not be saved.
    void theOwnerIsWrittenOnlyWithThePage()
    {
        const Patient p = wangWu();
        QVERIFY(addPatient(w().数据库连接1, p));
        selectPatient(w(), p);
        // The current user is a global, so the device number is kept here and put back once the
        // second save is done.
        const QString savedDevice = currentUser.deviceNumber;
        currentUser.deviceNumber = QStringLiteral("07");
        // Queries again on each call, so it sees the row as the last save left it. A missing
        // patient row gives "<no row>" and cannot be mistaken for an empty owner.
        const auto owner = [&] {
            platform::RecordSet rs;
            rs.bind(w().数据库连接1);
            return rs.open(QStringLiteral("SELECT \"设备编号\" FROM \"在院病人\" WHERE \"编号\" = 2"))
                       ? rs.text(QStringLiteral("设备编号"))
                       : QStringLiteral("<no row>");
        };

        QVERIFY(w().数据库连接1.execute(QStringLiteral(
            "CREATE TRIGGER \"拒绝保存\" BEFORE INSERT ON \"在院病历\" BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        // The page is opened with the trigger already in place, so the first save is the one
        // refused.
        records::onMenuAddFirstCourse();
        started.dialogs().answer(platform::AnswerOk);
        records::onRecordSaveClicked();
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("保存失败!"));
        QCOMPARE(owner(), QString());

        QVERIFY(w().数据库连接1.execute(QStringLiteral("DROP TRIGGER \"拒绝保存\"")));
        started.dialogs().answer(platform::AnswerOk);
        // Saves the same open page again without reopening it: a refused save must leave the page
        // ready for another try.
        records::onRecordSaveClicked();
        currentUser.deviceNumber = savedDevice;
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("[ 王五77首次病程录 ] 已保存!"));
        QCOMPARE(owner(), QStringLiteral("07"));
        // The page's own row carries the device number too, not only the patient's row.
        QCOMPARE(rowCount(w(), QStringLiteral("\"设备编号\" = '07'"), {}), 1);
    }

    // Prescription titles carry a time after the type, as in 住院处方|2026-12-21 10:00:00. A newly
    // opened one therefore gets a row for each save, while a first course page keeps a single row.
    void twoPrescriptionSavesGiveTwoRows()
    {
        const Patient p = zhangSan();
        QVERIFY(addPatient(w().数据库连接1, p));
        selectPatient(w(), p);
        records::onMenuAddInpatientPrescription();
        QVERIFY(w().办公组件->fieldText(QStringLiteral("RQ")).contains(u'年'));
        started.dialogs().answer(platform::AnswerOk).answer(platform::AnswerOk);
        records::onRecordSaveClicked();
        records::onRecordSaveClicked();
        QCOMPARE(rowCount(w(), QStringLiteral("\"检索\" = ? AND \"病历\" = '住院处方'"), {QStringLiteral("张三1024")}), 2);
        // Named as the listing names it, the item opens the saved row again, and a save of the
        // page opened by it replaces that row.
        const QString item = w().组合框_病历类型->itemText(0);
        QVERIFY2(item.startsWith(QStringLiteral("住院处方|")), qPrintable(item));
        // Choosing a prescription in the combo asks whether to take it to the drug editor, so an
        // answer must be waiting before the selection is handled.
        started.dialogs().answer(platform::AnswerYes);
        // Blanked first, so that the RQ field found below proves the stored row was loaded.
        w().办公组件->loadBytes({});
        w().组合框_病历类型->selectItem(0);
        records::onRecordTypeSelected();
        // The prescription combo holds the full title, key included, while the record combo shows
        // only the part after the key.
        QCOMPARE(w().组合框_处方->selectedText(), QStringLiteral("张三1024") + item);
        QVERIFY(w().办公组件->hasField(QStringLiteral("RQ")));
        w().办公组件->insertTextAtCaret(QStringLiteral("再次修改"));
        started.dialogs().answer(platform::AnswerOk);
        records::onRecordSaveClicked();
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("[ 张三1024") + item + QStringLiteral(" ] 已保存!"));
        // Still two rows under the key, and the next check finds one with this title: the save
        // replaced the row it was opened from and added none.
        QCOMPARE(rowCount(w(), QStringLiteral("\"检索\" = ?"), {QStringLiteral("张三1024")}), 2);
        QCOMPARE(rowCount(w(), QStringLiteral("\"标题\" = ?"), {QStringLiteral("张三1024") + item}), 1);
        QCOMPARE(w().组合框_病历类型->itemText(0), item);
        QVERIFY(selectPatient(w(), p));
        // Listing again may change the order, so the entry is found by its text and not by
        // position.
        const int at = w().组合框_病历类型->findItem(item);
        QVERIFY(at >= 0);
        // Answering No keeps the page in the record document, which is where the text is looked
        // for.
        started.dialogs().answer(platform::AnswerNo);
        w().组合框_病历类型->selectItem(at);
        records::onRecordTypeSelected();
        QVERIFY(w().办公组件->plainText().contains(QStringLiteral("再次修改")));
    }

    // Under the key 张三1 only 张三1's own pages are listed: not those of 张三1床 (住院号 5), whose
    // titles begin with 张三1 too, nor a title that is no record type after the key.
    void theListingTakesExactlyThePatientsTitles()
    {
        // Name 张三 and number 1 give the key 张三1, which is also how the other patient's name, 张三1床,
        // begins.
        const Patient p{.id = 1, .name = QStringLiteral("张三"), .inpatientNumber = 1};
        QVERIFY(addPatient(w().数据库连接1, p));
        QVERIFY(addPatient(w().数据库连接1, {.id = 2, .name = QStringLiteral("张三1床"), .inpatientNumber = 5}));
        // Only the first row is filed under the other key. The second has the right key, but
        // 床5手术记录 remains once the key is removed, and that is no type. 住院处方|不是时间 fails because no
        // time follows the bar, and 笔记 because it is no type.
        const struct {
            const char *key, *title;
        } pages[] = {{"张三1床5", "张三1床5手术记录"}, {"张三1", "张三1床5手术记录"}, {"张三1", "张三1首次病程录"},
                     {"张三1", "张三1住院处方|2026-12-21 10:00:00"}, {"张三1", "张三1处方|2026-12-21"},
                     {"张三1", "张三1住院处方|不是时间"}, {"张三1", "张三1笔记"}};
        // The rows share the same 编号, so it cannot tell the patients apart; only 检索 and 标题 can.
        for (const auto &page : pages)
            QVERIFY(w().外部数据库1.execute(
                QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"标题\", \"数据\") VALUES (1, ?, ?, ?)"),
                {QString::fromUtf8(page.key), QString::fromUtf8(page.title), QByteArray()}));
        QVERIFY(selectPatient(w(), p));
        // A prescription may carry a date with a time or a date alone; both forms are listed.
        QCOMPARE(comboItems(w().组合框_病历类型),
                 (QStringList{QStringLiteral("首次病程录"), QStringLiteral("住院处方|2026-12-21 10:00:00"),
                              QStringLiteral("处方|2026-12-21")}));
    }

    void anEmptyStoredPageLoadsTheTemplateAndADischargedPatientGetsNothing()
    {
        const Patient p = zhangSan();
        QVERIFY(addPatient(w().数据库连接1, p));
        // The row exists but its document is empty, so opening it has to fall back to the
        // template.
        QVERIFY(w().外部数据库1.execute(QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"病历\", \"标题\", \"数据\") "
                                                       "VALUES (1, '张三1024', '死亡记录', '张三1024死亡记录', ?)"),
                                        {QByteArray()}));
        selectPatient(w(), p);
        records::onMenuAddDeathRecord();
        // The whole header is compared, padding included: 33 spaces before the title, 44 before
        // the name and 46 before the number. A change in spacing fails this check.
        QCOMPARE(w().办公组件->pageHeaderText(),
                 QString(33, u' ') + QStringLiteral("张三死亡记录") + QString(44, u' ') + QStringLiteral("姓名：张三")
                     + QString(46, u' ') + QStringLiteral("住院号：1024"));

        patientState = 2;
        // State 2 reads the discharged tables, so the patient has to be stored in 出院病人 to be
        // found.
        QVERIFY(addPatient(w().数据库连接1, wangWu(), QStringLiteral("出院病人")));
        selectPatient(w(), wangWu());
        // Blanked so that an empty document afterwards shows that the menu loaded nothing.
        w().办公组件->loadBytes({});
        records::onMenuAddSurgeryRecord();
        QVERIFY(w().办公组件->isEmpty());
        // No page is made, so the page a save writes stays the one before.
        QCOMPARE(currentRecordType, QStringLiteral("死亡记录"));
        patientState = 1;
    }

    void listingByTitle()
    {
        const Patient p = zhangSan();
        QVERIFY(addPatient(w().数据库连接1, p));
        // The pages of 张三10245 and 李张三1024 hold the key too, but are not this patient's.
        for (const char *title : {"张三10245首次病程录", "张三1024病历首页", "李张三1024死亡记录", "张三1024手术记录",
                                  "张三1024住院处方|2026-12-21 10:00:00"})
            QVERIFY(w().外部数据库1.execute(
                QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"标题\", \"数据\") VALUES (1, '张三1024', ?, ?)"),
                {QString::fromUtf8(title), QByteArray()}));
        QVERIFY(selectPatient(w(), p));
        // 张三1024病历首页 is listed as 首页. 张三10245首次病程录 leaves 5首次病程录 after the key, and 李张三1024死亡记录
        // does not begin with the key, so both are left out.
        QCOMPARE(comboItems(w().组合框_病历类型),
                 (QStringList{QStringLiteral("首页"), QStringLiteral("手术记录"), QStringLiteral("住院处方|2026-12-21 10:00:00")}));
        // The first page listed is not a prescription, so the drug editor tab, page 2, is switched
        // off.
        QVERIFY(w().高级选择夹_主->isPageOff(2));
    }

    void aFirstPrescriptionPageIsShownInBothDocuments()
    {
        const Patient p = zhangSan();
        QVERIFY(addPatient(w().数据库连接1, p));
        // Writing the text into a real document gives bytes that the reader accepts when the page
        // is opened.
        platform::DocumentComponent scratch;
        scratch.insertTextAtCaret(QStringLiteral("处方正文"));
        QVERIFY(w().外部数据库1.execute(
            QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"标题\", \"数据\", \"药品数据\", \"药品剂量\") "
                           "VALUES (1, '张三1024', '张三1024住院处方|2026-12-21 10:00:00', ?, '黄芪|0.1|15|g|1.5', 3)"),
            {scratch.getBytes()}));
        QVERIFY(selectPatient(w(), p));
        // The first page listed is a prescription this time, so the listing alone turns the drug
        // editor on, with no question asked.
        QVERIFY(!w().高级选择夹_主->isPageOff(2));
        QCOMPARE(w().标签15->text(), QStringLiteral("住院处方"));
        QVERIFY(w().办公组件_处方->plainText().contains(QStringLiteral("处方正文")));
        QVERIFY(w().办公组件->plainText().contains(QStringLiteral("处方正文")));

        // Chosen again in the combo: the drug-editor question, No then Yes.
        started.dialogs().answer(platform::AnswerNo);
        w().组合框_病历类型->selectItem(0);
        records::onRecordTypeSelected();
        // No switches the drug editor off again and shows the page in the record document.
        QVERIFY(w().高级选择夹_主->isPageOff(2));
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
        // Sets the dose box by hand, a choice that must give way to the dose count stored with the
        // page.
        w().组合框4->selectItem(0);
        started.dialogs().answer(platform::AnswerYes);
        records::onRecordTypeSelected();
        QCOMPARE(w().高级选择夹_主->currentPage(), 2);
        // The dose box shows the stored three doses, which the next import stores again.
        QCOMPARE(w().组合框4->selectedText(), QStringLiteral("3"));
        // The total is the line's last value times the doses: 黄芪|0.1|15|g|1.5 is 0.1 × 15 = 1.5
        // for one dose, and 3 doses make 4.5.
        QCOMPARE(w().标签17->text(), QStringLiteral("4.5"));
        QCOMPARE(currentPrescriptionCategory, QStringLiteral("中医处方"));
        QCOMPARE(w().组合框_处方->selectedText(), QStringLiteral("张三1024住院处方|2026-12-21 10:00:00"));
        // Locked, so the title that the editor saves under cannot be changed while this page is
        // open.
        QVERIFY(!w().组合框_处方->isEnabled());
    }

    // A patient's first prescription page, shown in the drug editor at once, is saved from
    // there into its own row, never into the page of the patient shown before.
    void aFirstPrescriptionPageIsSavedIntoItsOwnRow()
    {
        QVERIFY(addPatient(w().数据库连接1, zhangSan()));
        QVERIFY(addPatient(w().数据库连接1, wangWu()));
        const QString zhangTitle = QStringLiteral("张三1024住院处方|2026-12-21 10:00:00");
        const QString wangTitle = QStringLiteral("王五77住院处方|2026-12-21 11:00:00");
        // The two pages differ in text, drug and dose count, so anything left over from the first
        // patient shows up in the checks on the second.
        for (const auto &[key, title, text, drugs, doses] :
             {std::tuple{QStringLiteral("张三1024"), zhangTitle, QStringLiteral("张三的处方"), QStringLiteral("黄芪|0.5|10|g|5"), 3},
              std::tuple{QStringLiteral("王五77"), wangTitle, QStringLiteral("王五的处方"), QStringLiteral("甘草|0.1|6|g|0.6"), 2}}) {
            platform::DocumentComponent scratch;
            scratch.insertTextAtCaret(text);
            QVERIFY(w().外部数据库1.execute(
                QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"标题\", \"数据\", \"药品数据\", \"药品剂量\") "
                               "VALUES (1, ?, ?, ?, ?, ?)"),
                {key, title, scratch.getBytes(), drugs, doses}));
        }
        // 张三's page taken to the drug editor names his row in the prescription combo.
        QVERIFY(selectPatient(w(), zhangSan()));
        started.dialogs().answer(platform::AnswerYes);
        w().组合框_病历类型->selectItem(0);
        records::onRecordTypeSelected();
        QCOMPARE(w().组合框_处方->selectedText(), zhangTitle);

        // Only the patient is selected here, with nothing chosen in the combo. The title, text,
        // drugs and doses must all move to the new patient by this step alone, since the save
        // relies on them.
        QVERIFY(selectPatient(w(), wangWu()));
        QVERIFY(w().办公组件_处方->plainText().contains(QStringLiteral("王五的处方")));
        QCOMPARE(w().组合框_处方->selectedText(), wangTitle);
        // With its own drugs and dose count, not those of 张三's page.
        QCOMPARE(w().高级表格1->rowCount(), 2);
        // The drug is in row 1, so the two rows counted above are row 0 and this single drug line.
        QCOMPARE(w().高级表格1->cellText(1, 1), QStringLiteral("甘草"));
        QCOMPARE(w().组合框4->selectedText(), QStringLiteral("2"));
        QCOMPARE(currentPrescriptionCategory, QStringLiteral("中医处方"));
        w().办公组件_处方->insertTextAtCaret(QStringLiteral("加"));
        started.dialogs().answer(platform::AnswerOk);
        // This button saves the drug editor's document under the title in the prescription combo;
        // a title left over from 张三 would put 王五's text into his row.
        w().图形按钮11->click();
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("[ ") + wangTitle + QStringLiteral(" ]已保存!"));
        // Reads both rows back: 张三's must be as inserted, and 王五's must begin with the added 加,
        // which was typed at the start of the text.
        for (const auto &[title, text] : {std::pair{zhangTitle, QStringLiteral("张三的处方")}, std::pair{wangTitle, QStringLiteral("加王五的处方")}}) {
            platform::RecordSet rs;
            rs.bind(w().数据库连接1);
            QVERIFY(rs.open(QStringLiteral("SELECT \"数据\" FROM \"在院病历\" WHERE \"标题\" = ?"), {title}));
            platform::DocumentComponent stored;
            stored.loadBytes(rs.bytes(QStringLiteral("数据")));
            QCOMPARE(stored.plainText().trimmed(), text);
        }
    }

    // A prescription page the reader refuses goes to the drug editor as a blank page, which
    // the editor's save does not write over the stored one.
    void aPrescriptionPageThatCannotBeReadIsNotSavedFromTheDrugEditor()
    {
        const Patient p = zhangSan();
        QVERIFY(addPatient(w().数据库连接1, p));
        // The four bytes are written as a blob literal and are no document the reader can load.
        // They are also easy to compare afterwards as hex.
        QVERIFY(w().外部数据库1.execute(
            QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"标题\", \"数据\") "
                           "VALUES (1, '张三1024', '张三1024住院处方|2026-12-21 10:00:00', x'51525354')")));
        // Listing already tries to load the first prescription, so the message about the
        // unreadable page comes up here.
        started.dialogs().answer(platform::AnswerOk);
        QVERIFY(selectPatient(w(), p));
        // Choosing the page raises the message again and then the drug editor question, so the
        // answers must be queued in this order.
        started.dialogs().answer(platform::AnswerOk).answer(platform::AnswerYes);
        w().组合框_病历类型->selectItem(0);
        records::onRecordTypeSelected();
        QCOMPARE(w().高级选择夹_主->currentPage(), 2);
        // The title is set even though the page is blank, so the title alone cannot tell the save
        // that the stored row was never read.
        QCOMPARE(w().组合框_处方->selectedText(), QStringLiteral("张三1024住院处方|2026-12-21 10:00:00"));

        // Forgets the dialogs shown so far, so the list compared below holds only the one from the
        // save.
        started.dialogs().clear();
        w().办公组件_处方->insertTextAtCaret(QStringLiteral("新写"));
        started.dialogs().answer(platform::AnswerOk);
        w().图形按钮11->click();
        QCOMPARE(started.dialogs().shownTexts(),
                 QStringList{QStringLiteral("  当前处方的文档无法读取，为免覆盖数据库中的原处方，不能保存！")});
        // Compares the stored bytes themselves, since a row count alone would not reveal an
        // overwritten page.
        QCOMPARE(rowCount(w(), QStringLiteral("hex(\"数据\") = '51525354'"), {}), 1);
    }

    // A prescription page saved again from the record bar replaces its row, and keeps the
    // drug lines and dose count imported into it: the drug editor shows them again.
    void savingAPrescriptionPageAgainKeepsItsDrugLines()
    {
        const Patient p = zhangSan();
        QVERIFY(addPatient(w().数据库连接1, p));
        const QString title = QStringLiteral("张三1024住院处方|2026-12-21 10:00:00");
        QVERIFY(w().外部数据库1.execute(
            QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"病历\", \"标题\", \"数据\", \"药品数据\", \"药品剂量\") "
                           "VALUES (1, '张三1024', '住院处方', ?, ?, '黄芪|0.1|15|g|1.5', 3)"),
            {title, QByteArray()}));
        // The listing opens the patient's first page by itself, so the save below goes to this row
        // without a choice in the combo.
        QVERIFY(selectPatient(w(), p));
        // The row was inserted with an empty document, so this text can be found there later only
        // if the save wrote it.
        w().办公组件->insertTextAtCaret(QStringLiteral("补记"));
        started.dialogs().answer(platform::AnswerOk);
        records::onRecordSaveClicked();
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("[ ") + title + QStringLiteral(" ] 已保存!"));

        platform::RecordSet rs;
        rs.bind(w().数据库连接1);
        QVERIFY(rs.open(QStringLiteral("SELECT \"药品数据\", \"药品剂量\", \"数据\" FROM \"在院病历\" WHERE \"检索\" = '张三1024'")));
        // Counted by key, not by title, so a second row under a new time would be noticed.
        QCOMPARE(rs.recordCount(), 1);
        // The record document knows nothing of these two columns; a save that replaces the row has
        // to carry them over from the old one.
        QCOMPARE(rs.text(QStringLiteral("药品数据")), QStringLiteral("黄芪|0.1|15|g|1.5"));
        QCOMPARE(rs.integer(QStringLiteral("药品剂量")), 3);
        platform::DocumentComponent stored;
        stored.loadBytes(rs.bytes(QStringLiteral("数据")));
        QVERIFY(stored.plainText().contains(QStringLiteral("补记")));
        rs.close();

        // A page saved for the first time has no drug lines to keep.
        started.dialogs().answer(platform::AnswerOk);
        records::onMenuAddFirstCourse();
        records::onRecordSaveClicked();
        QVERIFY(rs.open(QStringLiteral("SELECT \"药品数据\" FROM \"在院病历\" WHERE \"标题\" = '张三1024首次病程录'")));
        QCOMPARE(rs.recordCount(), 1);
        // NULL and not an empty text: there was no earlier row to take drug lines from.
        QVERIFY(rs.value(QStringLiteral("药品数据")).isNull());
    }

    void deletingTheLastPageShowsTheHomePage()
    {
        const Patient p = zhangSan();
        QVERIFY(addPatient(w().数据库连接1, p));
        selectPatient(w(), p);
        records::onMenuAddFrontPage();
        started.dialogs().answer(platform::AnswerOk);
        records::onRecordSaveClicked();
        // Selecting the patient again lists the saved page and opens it, which makes it the one to
        // be deleted.
        QVERIFY(selectPatient(w(), p));
        started.dialogs().answer(platform::AnswerCancel);
        records::onRecordDeleteClicked();
        // The condition "1" is true for each row, so this counts the whole table. After Cancel the
        // page must still be there.
        QCOMPARE(rowCount(w(), QStringLiteral("1"), {}), 1);
        // The first answer confirms the deletion and the second closes the message that reports
        // it.
        started.dialogs().answer(platform::AnswerOk).answer(platform::AnswerOk);
        records::onRecordDeleteClicked();
        // The message puts a hyphen between key and type that the stored title does not have, so
        // it cannot be used to look up a row.
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("[ 张三1024-首页 ]已被删除！"));
        QCOMPARE(rowCount(w(), QStringLiteral("1"), {}), 0);
        // With no page left, the record tab is switched off and the window returns to the home
        // page.
        QVERIFY(w().高级选择夹_主->isPageOff(1));
        QCOMPARE(w().高级选择夹_主->currentPage(), 0);
    }

    // A page opened from its template and never saved has no row: deleting it removes
    // nothing, and it is not reported as deleted.
    void deletingAPageNeverSavedSaysSo_data()
    {
        // The number is a position in the add menu counted without separators; a new menu item
        // placed before these moves them.
        QTest::addColumn<int>("menuItem");
        QTest::newRow("住院处方") << 9;
        QTest::newRow("手术记录") << 1;
    }
    void deletingAPageNeverSavedSaysSo()
    {
        QFETCH(int, menuItem);
        const Patient p = zhangSan();
        QVERIFY(addPatient(w().数据库连接1, p));
        // A saved front page gives the deletion something to hit by mistake, and the row count at
        // the end would show it.
        QVERIFY(w().外部数据库1.execute(QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"标题\", \"数据\") "
                                                       "VALUES (1, '张三1024', '张三1024首页', ?)"),
                                        {QByteArray()}));
        QVERIFY(selectPatient(w(), p));
        QList<QAction *> items = w().添加病程->actions();
        // Removes the separators from this copy of the action list only; the menu itself stays as
        // it is.
        items.removeIf([](QAction *a) { return a->isSeparator(); });
        items.at(menuItem)->trigger();
        // Taken after the page is opened, so a difference later can only come from the attempt to
        // delete.
        const QStringList listed = comboItems(w().组合框_病历类型);
        // The confirmation still comes first; only then does the deletion find no row and show its
        // own message.
        started.dialogs().answer(platform::AnswerOk).answer(platform::AnswerOk);
        w().图形按钮10->click();
        QCOMPARE(started.dialogs().shownTexts().last(), QStringLiteral("当前数据库中无该患者病程信息或病程信息尚未保存！"));
        QCOMPARE(started.dialogs().shown().last().style, 16);
        QCOMPARE(comboItems(w().组合框_病历类型), listed);
        QCOMPARE(rowCount(w(), QStringLiteral("1"), {}), 1);
    }

    // Covers both ways of having no patient: an empty tree, and a selected item that is no
    // patient.
    void menuItemsDoNothingWithoutAPatient()
    {
        w().树型框_住院患者->removeAllItems();
        records::onMenuAddFirstCourse();
        QVERIFY(currentRecordType.isEmpty());
        // A group heading is an item like any other but has the number 0, which belongs to no
        // patient here.
        const int group = w().树型框_住院患者->addItem(-1, QStringLiteral("今日患者"), 9, 0);
        w().树型框_住院患者->setCurrentItem(group);
        records::onMenuAddInpatientPrescription();
        // The record type decides what a later save writes, so it must stay empty when no page was
        // opened.
        QVERIFY(currentRecordType.isEmpty());
    }
};

// The tests drive real widgets and therefore need the application object that this macro creates
// before it runs them.
QTEST_MAIN(TestRecordPages)
#include "test_recordpages.moc"
