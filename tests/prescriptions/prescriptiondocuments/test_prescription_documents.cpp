// Prescription documents of the outpatient system: starting the three kinds from the record
// bar, reopening from the combo and from the outpatient-prescription tree, deleting, leaving
// the pane and saving into the row of each left page. The real buttons of the started
// window are clicked; rows are read back from the database.
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "package/packagetest.h"
#include "platform/settings.h"
#include "platform/ui/treeview.h"
#include "prescriptions/outpatientpane.h"
#include "prescriptions/prescriptionbar.h"

using namespace prescriptions;
using prescriptiontest::OutpatientPane;

namespace {

// Looked up on each call, so no test keeps a reference to the window across the pane that init()
// rebuilds.
MainWindow &w()
{
    return mainWindow();
}

// QAbstractButton::click() does nothing on a disabled button, so the check comes first and turns a
// disabled button into a failure. QVERIFY returns from this helper alone: the calling test goes on
// to its next line after a failure here.
void click(QToolButton *button)
{
    QVERIFY(button->isEnabled());
    button->click();
}

// The user picks the item of 组合框_处方 (a choice from code opens nothing).
void choosePrescription(int index)
{
    // The item is selected before the signal goes out, the order QComboBox itself follows on a
    // real pick, so handlers of activated() find the combo already on the new item.
    w().组合框_处方->selectItem(index);
    emit w().组合框_处方->activated(index);
}

// Compared with the whole dialog text, so the two leading blanks count.
const QString deleteQuestion = QStringLiteral("  删除后将不能被恢复，请确认是否要删除！");

} // namespace

// QTest runs init() before every test function and every data row and cleanup() after it, so each
// run has its own pane. The tests use fixed row numbers such as 50 and count whole tables, so they
// depend on a new pane starting with no rows in 门诊处方.
class TestPrescriptionDocuments : public QObject {
    Q_OBJECT

    std::unique_ptr<OutpatientPane> pane_;
    // Valid between init() and cleanup(); outside them pane_ is null.
    OutpatientPane &pane() { return *pane_; }

    // An unknown key gives an empty array, because stored() then returns an invalid QVariant.
    QByteArray templateBytes(const QString &key)
    {
        return pane().stored(QStringLiteral("SELECT \"A4数据\" AS v FROM \"格式模板\" WHERE \"检索\" = ?"), {key}).toByteArray();
    }

    // A 门诊处方 row of 张三7 holding the herbal template with the name 王五 written, 黄芪 and
    // 3 doses; returns its title.
    QString storePrescription(const QString &category, qint64 number = 50)
    {
        // The template is edited in a component of its own, so the document shown in the window
        // stays as it was. 王五 differs from the picked patient 张三, which lets a test tell the
        // stored document from a newly filled template.
        platform::DocumentComponent scratch;
        scratch.loadBytes(templateBytes(QStringLiteral("处方")));
        scratch.setFieldText(QStringLiteral("XM"), QStringLiteral("王五"));
        // With the default number this is 张三7|2026-12-01 08:00:00.50; the part before the bar
        // equals the 检索 value of the row.
        const QString title = QStringLiteral("张三7|2026-12-01 08:00:00.%1").arg(number);
        // A failed insert returns a null string, so a caller can check the title with isEmpty().
        if (!w().数据库连接1.execute(
                QStringLiteral("INSERT INTO \"门诊处方\" (\"编号\", \"病历\", \"检索\", \"标题\", \"数据\", \"处方类别\", "
                               "\"药品数据\", \"药品剂量\") VALUES (?, '门诊处方', '张三7', ?, ?, ?, ?, 3)"),
                {number, title, scratch.getBytes(), category, QStringLiteral("黄芪|0.5|10|g|5")}))
            return QString();
        return title;
    }

private slots:
    // QTest calls this once before the first init(), and cleanupTestCase() once after the last
    // cleanup().
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }
    // A failed check in init() makes QTest skip the test function, so no test works on a window
    // that did not start.
    void init()
    {
        pane_ = std::make_unique<OutpatientPane>();
        QVERIFY(pane_->started);
    }
    // The pane is destroyed here and not left to the next init(): the assignment there would build
    // the new pane while the old one still existed.
    void cleanup() { pane_.reset(); }

    // The button column holds object names for findChild(). The template key is also the 处方类别
    // stored in the row, and for the herbal kind it differs from the category shown: 处方 in the
    // row, 中医处方 on the label. The test starts 组合框1 on item 1, so an expected 0 or 2 proves that
    // the button set it.
    void newDocumentsStartFromTheirTemplateAndAreStoredAtOnce_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("drugKind");
        QTest::addColumn<QString>("templateKey");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("fieldText");
        QTest::newRow("herbal") << "图形按钮7" << "中医处方" << 0 << "处方" << "NL" << "40岁";
        QTest::newRow("Western") << "图形按钮6" << "西医处方" << 2 << "西医处方" << "ZYH" << "7";
        QTest::newRow("certificate") << "图形按钮2" << "诊断证明" << 0 << "诊断证明" << "mzh" << "7";
    }
    void newDocumentsStartFromTheirTemplateAndAreStoredAtOnce()
    {
        QFETCH(QString, button);
        QFETCH(QString, category);
        QFETCH(int, drugKind);
        QFETCH(QString, templateKey);
        QFETCH(QString, field);
        QFETCH(QString, fieldText);
        QVERIFY(pane().pickOutpatient());
        // With 41 as the highest number present, the new row has to get 42, which the row query
        // below asks for.
        QVERIFY(w().数据库连接1.execute(QStringLiteral("INSERT INTO \"门诊处方\" (\"编号\", \"标题\") VALUES (41, '旧')")));
        // What an earlier prescription left: a drug, 5 doses, the patent-drug kind, page 2 off.
        pane().addRow(QStringLiteral("黄芪"), 0.5, 10, QStringLiteral("g"), 5);
        w().组合框4->selectItem(4);
        w().组合框1->selectItem(1);
        w().高级选择夹_主->setPageOff(2);

        // The lookup goes by object name, so a renamed button must be renamed in the data rows
        // too.
        click(w().findChild<QToolButton *>(button));

        // One row is the empty grid: a drug row adds to it, and setRowCount(1) is how another test
        // here clears it.
        QCOMPARE(w().高级表格1->rowCount(), 1);
        QCOMPARE(w().标签17->text(), QStringLiteral("0"));
        QCOMPARE(w().标签260->text(), QStringLiteral("0"));
        QCOMPARE(currentPrescriptionCategory, category);
        QCOMPARE(w().标签15->text(), category);
        QCOMPARE(w().组合框1->selectedIndex(), drugKind);
        QCOMPARE(w().组合框4->selectedIndex(), 0);
        QVERIFY(!w().高级选择夹_主->isPageOff(2));
        QCOMPARE(w().高级选择夹_主->currentPage(), 2);
        QCOMPARE(pane().document().fieldText(field), fieldText);

        const QString title = pane().selectedTitle();
        QCOMPARE(w().组合框_处方->selectedIndex(), 0);
        // The pattern has no end anchor, so a title may carry more after the seconds, as the .50
        // of storePrescription() does.
        QVERIFY2(QRegularExpression(QStringLiteral("^张三7\\|\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d")).match(title).hasMatch(),
                 qPrintable(title));
        // count() puts this text after FROM, so it has to begin with the table name. The two
        // placeholders take the title and the template key in that order.
        const QString row = QStringLiteral("\"门诊处方\" WHERE \"标题\" = ? AND \"编号\" = 42 AND \"首字母\" = 'zs' AND "
                                           "\"病历\" = '门诊处方' AND \"检索\" = '张三7' AND \"处方类别\" = ?");
        QCOMPARE(pane().count(row, {title, templateKey}), 1);
        // Equal bytes show that the row was written after the patient's fields were filled in, not
        // from the bare template.
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"数据\" AS v FROM \"门诊处方\" WHERE \"标题\" = ?"), {title}).toByteArray(),
                 pane().document().getBytes());
        QVERIFY(pane().dialogs().shown().isEmpty());
    }

    // Without an outpatient shown a prescription keeps the template's fields, a certificate
    // writes what currentPatient holds; both rows carry the key currentPatient gives.
    void withNoOutpatientShownOnlyTheCertificateWritesItsFields()
    {
        // pickOutpatient() is left out on purpose here: currentPatient is filled by hand while the
        // information text stays empty, which the check below confirms before a button is clicked.
        currentPatient.name = QStringLiteral("李四");
        currentPatient.outpatientNumber = 3;
        currentPatient.age = 61;
        QVERIFY(w().编辑框_led->toPlainText().isEmpty());
        // An untouched copy of the template supplies the expected XM text, so the test does not
        // depend on what the template holds in that field.
        platform::DocumentComponent herbal;
        herbal.loadBytes(templateBytes(QStringLiteral("处方")));

        click(w().图形按钮7);
        QCOMPARE(pane().document().fieldText(QStringLiteral("XM")), herbal.fieldText(QStringLiteral("XM")));
        // The key is the name followed by the outpatient number: 李四 and 3 give 李四3, and the title
        // continues with the bar and the time.
        QVERIFY(pane().selectedTitle().startsWith(QStringLiteral("李四3|")));
        QCOMPARE(pane().count(QStringLiteral("\"门诊处方\" WHERE \"检索\" = '李四3'")), 1);

        click(w().图形按钮2);
        QCOMPARE(pane().document().fieldText(QStringLiteral("xm")), QStringLiteral("李四"));
        // The certificate takes the age as a bare number, unlike the NL field of the herbal
        // prescription, which reads 40岁 for an age of 40.
        QCOMPARE(pane().document().fieldText(QStringLiteral("ll")), QStringLiteral("61"));
        QCOMPARE(pane().document().fieldText(QStringLiteral("ys")), currentUser.doctorName);
        QCOMPARE(pane().count(QStringLiteral("\"门诊处方\" WHERE \"检索\" = '李四3'")), 2);
        QCOMPARE(w().组合框_处方->itemCount(), 2);
    }

    // A new row that cannot be stored is said, and no title then names the shown document:
    // a save cannot put it over the prescription listed before it.
    void aNewRowThatCannotBeStoredIsSaidAndSavesNothing()
    {
        QVERIFY(pane().pickOutpatient());
        // The first prescription has to be stored before failOn() is called, since the trigger
        // aborts each later INSERT into the table.
        click(w().图形按钮7);
        const QString first = pane().selectedTitle();
        const QByteArray firstBytes = pane().document().getBytes();
        QVERIFY(pane().failOn(QStringLiteral("INSERT"), QStringLiteral("门诊处方")));

        // Answers are queued before the click, because the dialog comes up while the click is
        // still being handled.
        pane().dialogs().answer(platform::AnswerOk);
        click(w().图形按钮6);
        // value(0) yields an empty string when no dialog was shown, so the check fails instead of
        // reading past the end of the list.
        QVERIFY(pane().dialogs().shownTexts().value(0).contains(QStringLiteral("新处方未能存入数据库")));
        QCOMPARE(w().组合框_处方->itemCount(), 1);
        // The earlier prescription stays listed but is no longer selected. With index -1 there is
        // no title to save under, which is why the save message further down has nothing between
        // its brackets.
        QCOMPARE(w().组合框_处方->selectedIndex(), -1);

        // Dropping the dialogs recorded so far lets the next comparison cover the save alone.
        pane().dialogs().clear();
        pane().dialogs().answer(platform::AnswerOk);
        click(w().图形按钮11);
        QCOMPARE(pane().dialogs().shownTexts(), QStringList{QStringLiteral("[  ] 处方保存失败!")});
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"数据\" AS v FROM \"门诊处方\" WHERE \"标题\" = ?"), {first}).toByteArray(),
                 firstBytes);
    }

    // The category and tree caption columns differ for the certificate alone: opened from the
    // combo it counts as 中医处方, from the tree as 西医处方. The drugKind column is checked after the
    // combo path.
    void theTwoWaysOfReopeningAndTheirCategories_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("drugKind");
        QTest::addColumn<QString>("treeCaption");
        // 组合框1 starts on item 1: a category that leaves it alone keeps 1.
        QTest::newRow("herbal") << "中医处方" << "中医处方" << 0 << "中医处方";
        QTest::newRow("Western") << "西医处方" << "西医处方" << 2 << "西医处方";
        QTest::newRow("template key 处方") << "处方" << "中医处方" << 1 << "中医处方";
        QTest::newRow("nothing stored") << "" << "中医处方" << 1 << "中医处方";
        QTest::newRow("certificate") << "诊断证明" << "中医处方" << 1 << "西医处方";
    }
    // The same stored row is opened twice, first from the combo and then from the tree. Between
    // the two the document, the grid and the category are reset, so the second half cannot pass on
    // what the first left behind.
    void theTwoWaysOfReopeningAndTheirCategories()
    {
        QFETCH(QString, stored);
        QFETCH(QString, category);
        QFETCH(int, drugKind);
        QFETCH(QString, treeCaption);
        QVERIFY(pane().pickOutpatient());
        const QString title = storePrescription(stored);
        QVERIFY(!title.isEmpty());
        // Written before the row is opened: storePrescription() never sets YYMC, so finding this
        // name in the field shows that opening put it there.
        platform::writeSetting(settingsFilePath, QStringLiteral("处方笺标题"), QStringLiteral("标题名称"),
                               QStringLiteral("仁和诊所"));

        // From the combo.
        w().组合框1->selectItem(1);
        w().高级选择夹_主->setCurrentPage(1);
        // Another item goes first, so the stored title sits at index 1 and the choice has to act
        // on the index picked.
        w().组合框_处方->addItemWithValue(QStringLiteral("别的处方"), 0);
        w().组合框_处方->addItemWithValue(title, 0);
        choosePrescription(1);
        QCOMPARE(pane().document().fieldText(QStringLiteral("XM")), QStringLiteral("王五"));
        QCOMPARE(pane().document().fieldText(QStringLiteral("YYMC")), QStringLiteral("仁和诊所"));
        QCOMPARE(pane().names(), QStringList{QStringLiteral("黄芪")});
        // The stored drug gives 0.5 × 10 = 5 for one dose, and the row holds 3 doses, so the total
        // is 15.
        QCOMPARE(w().标签17->text(), QStringLiteral("15"));
        QCOMPARE(w().组合框4->selectedText(), QStringLiteral("3"));
        QCOMPARE(currentPrescriptionCategory, category);
        QCOMPARE(w().标签15->text(), category);
        QCOMPARE(w().组合框1->selectedIndex(), drugKind);
        QCOMPARE(pane().document().getZoom(), documentZoom);
        QCOMPARE(w().高级选择夹_主->currentPage(), 1); // the page shown stays

        // From the tree: the caption alone, the combo holding the one title, disabled.
        pane().document().loadBytes(QByteArray());
        pane().grid().setRowCount(1);
        // A text that is no real category, so the check after the tree selection can show that the
        // tree path leaves this global alone.
        currentPrescriptionCategory = QStringLiteral("之前的类别");
        platform::TreeView *tree = w().树型框_门诊处方;
        const int root = tree->addItem(-1, currentUser.doctorName, groupItemImage, 0);
        // The last argument is the item's value, here the 编号 50 of the stored row; the root above
        // carries 0.
        const int item = tree->addItem(root, title, 0, 50);
        // Selecting from code is enough to open the prescription here, whereas the combo needs its
        // activated() signal.
        tree->setCurrentItem(item);
        QCOMPARE(pane().document().fieldText(QStringLiteral("XM")), QStringLiteral("王五"));
        QCOMPARE(pane().names(), QStringList{QStringLiteral("黄芪")});
        QCOMPARE(w().标签15->text(), treeCaption);
        QCOMPARE(currentPrescriptionCategory, QStringLiteral("之前的类别"));
        QVERIFY(!w().组合框_处方->isEnabled());
        QCOMPARE(w().组合框_处方->itemCount(), 1);
        QCOMPARE(pane().selectedTitle(), title);
        QVERIFY(w().高级选择夹_主->isPageOff(1));
        QCOMPARE(w().高级选择夹_主->currentPage(), 2);
        QVERIFY(pane().dialogs().shown().isEmpty());
    }

    // Typed text is not lost without a question: 取消 stays, 否 goes on, 是 saves into the row
    // the document was shown from even though another item is picked. A document just made,
    // opened, saved or imported asks nothing.
    void typedChangesAreAskedAboutBeforeAnotherDocumentReplacesThem()
    {
        const QString question = QStringLiteral("当前病历尚未保存，是否保存？");
        const QString read = QStringLiteral("SELECT \"数据\" AS v FROM \"门诊处方\" WHERE \"标题\" = ?");
        QVERIFY(pane().pickOutpatient());
        click(w().图形按钮7);
        const QString herbal = pane().selectedTitle();
        click(w().图形按钮2); // nothing typed: no question
        const QString certificate = pane().selectedTitle();
        QVERIFY(pane().dialogs().shown().isEmpty());

        // Text put in at the caret counts as an unsaved change, so the next button has to ask
        // first.
        pane().document().insertTextAtCaret(QStringLiteral("证明补充"));
        pane().dialogs().answer(platform::AnswerCancel);
        click(w().图形按钮6);
        QCOMPARE(pane().dialogs().shownTexts(), QStringList{question});
        QCOMPARE(pane().dialogs().shown().value(0).style, 35);
        // 取消 stops the new prescription before it is listed: the combo still has its two items and
        // the typed text is still in the document.
        QCOMPARE(w().组合框_处方->itemCount(), 2);
        QVERIFY(pane().document().plainText().contains(QStringLiteral("证明补充")));

        // 是 on picking the herbal item: the certificate's row gets the text, then the herbal opens.
        pane().dialogs().clear();
        // Answers are used up in order: 是 for the question, then OK for the message that the
        // certificate was saved.
        pane().dialogs().answer(platform::AnswerYes).answer(platform::AnswerOk);
        choosePrescription(w().组合框_处方->findItem(herbal));
        QCOMPARE(pane().dialogs().shownTexts(),
                 (QStringList{question, QStringLiteral("[ ") + certificate + QStringLiteral(" ] 保存成功!")}));
        platform::DocumentComponent check;
        // The row holds the document's binary form, so it is loaded into a second component and
        // searched as plain text.
        check.loadBytes(pane().stored(read, {certificate}).toByteArray());
        QVERIFY(check.plainText().contains(QStringLiteral("证明补充")));
        QCOMPARE(pane().selectedTitle(), herbal);
        QVERIFY(!pane().document().plainText().contains(QStringLiteral("证明补充")));

        // 取消 on picking another item goes back to the shown one; 否 drops the text.
        pane().dialogs().clear();
        pane().document().insertTextAtCaret(QStringLiteral("中药补充"));
        // 取消 goes to the first pick of the certificate and 否 to the second, so both outcomes are
        // tested on the same typed text.
        pane().dialogs().answer(platform::AnswerCancel).answer(platform::AnswerNo);
        choosePrescription(w().组合框_处方->findItem(certificate));
        QCOMPARE(pane().selectedTitle(), herbal);
        QVERIFY(pane().document().plainText().contains(QStringLiteral("中药补充")));
        choosePrescription(w().组合框_处方->findItem(certificate));
        QCOMPARE(pane().selectedTitle(), certificate);
        // The herbal row is read again after 否 to show that the text was dropped and not saved on
        // the way out.
        check.loadBytes(pane().stored(read, {herbal}).toByteArray());
        QVERIFY(!check.plainText().contains(QStringLiteral("中药补充")));

        // Saved or imported text is no unsaved change.
        pane().dialogs().clear();
        pane().document().insertTextAtCaret(QStringLiteral("再改"));
        pane().dialogs().answer(platform::AnswerOk);
        click(w().图形按钮11);
        pane().document().insertTextAtCaret(QStringLiteral("又改"));
        pane().dialogs().answer(platform::AnswerOk); // the stock question
        w().按钮_导入->click();
        click(w().图形按钮7);
        // The two dialogs are the save message and the stock question. A question about unsaved
        // text at either the import or the last button would make it three.
        QCOMPARE(pane().dialogs().shown().size(), 2);
    }

    // A stored document the reader refuses is said, and neither save nor import writes the
    // empty page over it; another document loaded lifts that.
    void aStoredDocumentThatCannotBeReadIsNotSavedOver()
    {
        QVERIFY(pane().pickOutpatient());
        const QString title = storePrescription(QStringLiteral("处方"));
        // The row is stored properly first and then only its document is replaced, so title,
        // category and drugs stay intact and the failure can come from the document alone.
        QVERIFY(w().数据库连接1.execute(QStringLiteral("UPDATE \"门诊处方\" SET \"数据\" = x'51525354' WHERE \"编号\" = 50")));
        w().组合框_处方->addItemWithValue(title, 0);
        // One answer for each of three messages: the unreadable document on opening, the refused
        // save and the refused import.
        pane().dialogs().answer(platform::AnswerOk).answer(platform::AnswerOk).answer(platform::AnswerOk);
        choosePrescription(0);
        click(w().图形按钮11);
        w().按钮_导入->click();
        const QStringList shown = pane().dialogs().shownTexts();
        QCOMPARE(shown.size(), 3);
        QVERIFY2(shown.at(0).contains(QStringLiteral("无法读取")), qPrintable(shown.at(0)));
        const QString refused = QStringLiteral("  当前处方的文档无法读取，为免覆盖数据库中的原处方，不能保存！");
        QCOMPARE(shown.mid(1), (QStringList{refused, refused}));
        // Document and drug list are read as one string, so a change to either column by the save
        // or the import would fail the comparison.
        QCOMPARE(pane().stored(QStringLiteral("SELECT hex(\"数据\") || '/' || \"药品数据\" AS v FROM \"门诊处方\" WHERE \"编号\" = 50")).toString(),
                 QStringLiteral("51525354/黄芪|0.5|10|g|5"));

        pane().dialogs().clear();
        // The new prescription loads a readable document, after which the same save button works
        // again under the new title.
        click(w().图形按钮7);
        pane().dialogs().answer(platform::AnswerOk);
        click(w().图形按钮11);
        QCOMPARE(pane().dialogs().shownTexts(), QStringList{QStringLiteral("[ ") + pane().selectedTitle() + QStringLiteral(" ] 保存成功!")});
    }

    // The tree finds the row by title and number: the root (the doctor, value 0) finds none.
    void theTreesRootItemOpensAnEmptyPrescription()
    {
        QVERIFY(pane().pickOutpatient());
        // A real row is present, so the empty page below comes from the root matching nothing and
        // not from an empty table.
        QVERIFY(!storePrescription(QStringLiteral("西医处方")).isEmpty());
        // The grid, the document and the page are put into a used state first, so the checks below
        // show that each was reset or turned on.
        pane().addRow(QStringLiteral("党参"), 1, 10, QStringLiteral("g"), 10);
        pane().document().insertTextAtCaret(QStringLiteral("旧内容"));
        w().高级选择夹_主->setPageOff(2);
        pane().dialogs().answer(platform::AnswerNo); // the typed text is given up
        platform::TreeView *tree = w().树型框_门诊处方;
        tree->setCurrentItem(tree->addItem(-1, currentUser.doctorName, groupItemImage, 0));

        QVERIFY(pane().document().plainText().trimmed().isEmpty());
        QCOMPARE(w().高级表格1->rowCount(), 1);
        QCOMPARE(w().组合框_处方->itemCount(), 1);
        // The combo takes the caption of the tree item as its title, even though no prescription
        // goes by that name.
        QCOMPARE(pane().selectedTitle(), currentUser.doctorName);
        QVERIFY(!w().组合框_处方->isEnabled());
        // With no row found the caption falls back to 中医处方, although the one stored row is 西医处方.
        QCOMPARE(w().标签15->text(), QStringLiteral("中医处方"));
        QCOMPARE(w().高级选择夹_主->currentPage(), 2);
    }

    void deletingInTheOutpatientSystemOpensTheNextListed()
    {
        QVERIFY(pane().pickOutpatient());
        click(w().图形按钮7);
        const QString herbal = pane().selectedTitle();
        // The typed text is saved before the Western prescription is made. It marks the herbal
        // row, so the check after the deletion can tell that this document was read back from the
        // database.
        pane().document().insertTextAtCaret(QStringLiteral("中药方"));
        pane().dialogs().answer(platform::AnswerOk);
        click(w().图形按钮11);
        click(w().图形按钮6);
        const QString western = pane().selectedTitle();
        pane().dialogs().clear();

        // 否 comes first: both the rows and the combo have to stay at two.
        pane().dialogs().answer(platform::AnswerNo);
        click(w().图形按钮_删除);
        QCOMPARE(pane().dialogs().shown().value(0).text, deleteQuestion);
        QCOMPARE(pane().dialogs().shown().value(0).style, 4);
        QCOMPARE(pane().count(QStringLiteral("\"门诊处方\"")), 2);
        QCOMPARE(w().组合框_处方->itemCount(), 2);

        pane().dialogs().answer(platform::AnswerYes);
        click(w().图形按钮_删除);
        QCOMPARE(pane().count(QStringLiteral("\"门诊处方\" WHERE \"标题\" = ?"), {western}), 0);
        QCOMPARE(w().组合框_处方->itemCount(), 1);
        QCOMPARE(pane().selectedTitle(), herbal);
        QVERIFY(pane().document().plainText().contains(QStringLiteral("中药方")));
        // The category follows the document that was opened in place of the deleted one, from 西医处方
        // back to 中医处方.
        QCOMPARE(currentPrescriptionCategory, QStringLiteral("中医处方"));

        // The last one: page 2 goes off and the record page, still on, is shown.
        pane().dialogs().answer(platform::AnswerYes);
        click(w().图形按钮_删除);
        QCOMPARE(pane().count(QStringLiteral("\"门诊处方\"")), 0);
        QCOMPARE(w().组合框_处方->itemCount(), 0);
        QVERIFY(w().高级选择夹_主->isPageOff(2));
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
    }

    // With the record page off the start page is shown; the tree keeps its item.
    void deletingFromTheTreePageShowsTheStartPage()
    {
        // No outpatient is picked here, so the record page was never turned on and cannot be what
        // is shown after the deletion.
        const QString title = storePrescription(QStringLiteral("处方"));
        w().高级选择夹_左->setCurrentPage(4);
        platform::TreeView *tree = w().树型框_门诊处方;
        const int root = tree->addItem(-1, currentUser.doctorName, groupItemImage, 0);
        tree->setCurrentItem(tree->addItem(root, title, 0, 50));
        QCOMPARE(w().高级选择夹_主->currentPage(), 2);
        // The tree's combo is disabled, the delete button is not.
        pane().dialogs().answer(platform::AnswerYes);
        click(w().图形按钮_删除);
        QCOMPARE(pane().count(QStringLiteral("\"门诊处方\"")), 0);
        QCOMPARE(w().组合框_处方->itemCount(), 0);
        // The root and the item of the deleted prescription are both still in the tree.
        QCOMPARE(tree->itemCount(), 2);
        QVERIFY(w().高级选择夹_主->isPageOff(2));
        QCOMPARE(w().高级选择夹_主->currentPage(), 0);
    }

    // A title whose row is gone (deleted at another workstation) deletes nothing and says so.
    void deletingATitleNoRowCarriesSaysSo()
    {
        QVERIFY(pane().pickOutpatient());
        click(w().图形按钮7);
        const QString title = pane().selectedTitle();
        // The row is removed past the window, so the combo goes on listing a title that no longer
        // has one.
        QVERIFY(w().数据库连接1.execute(QStringLiteral("DELETE FROM \"门诊处方\"")));
        pane().dialogs().answer(platform::AnswerYes).answer(platform::AnswerOk);
        click(w().图形按钮_删除);
        // The first dialog is the delete question, so the message is the second; value(1) gives an
        // empty string if it never came.
        QCOMPARE(pane().dialogs().shownTexts().value(1),
                 QStringLiteral("  [ ") + title + QStringLiteral(" ] 不在数据库中，没有删除任何处方！"));
        // The title leaves the combo even though no row was deleted.
        QCOMPARE(w().组合框_处方->itemCount(), 0);
    }

    // Left pages 2 and 4 both save into 门诊处方, page 3 into 常用处方库 and page 0 into 在院病历. The last
    // message has no %1, so arg() leaves it as it is and the title does not appear in it.
    void savingGoesToTheRowOfTheLeftPage_data()
    {
        QTest::addColumn<int>("leftPage");
        QTest::addColumn<bool>("rowStored");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::newRow("outpatient system") << 2 << true << "[ %1 ] 保存成功!" << 64;
        QTest::newRow("outpatient prescriptions") << 4 << true << "[ %1 ] 保存成功!" << 64;
        QTest::newRow("library") << 3 << true << "常用处方 [ %1 ] 保存成功!" << 64;
        QTest::newRow("in-patient system") << 0 << true << "[ %1 ]已保存!" << 64;
        QTest::newRow("outpatient, no such row") << 2 << false << "[ %1 ] 处方保存失败!" << 64;
        QTest::newRow("library, no such entry") << 3 << false << "常用处方 [ %1 ] 保存失败!" << 64;
        QTest::newRow("in-patient, no such page") << 0 << false << "保存失败!" << 16;
    }
    // For each left page the target row is set up with either a matching or a slightly different
    // title, and one save is made. The return value, the message and the stored bytes then have to
    // agree on whether it succeeded.
    void savingGoesToTheRowOfTheLeftPage()
    {
        QFETCH(int, leftPage);
        QFETCH(bool, rowStored);
        QFETCH(QString, message);
        QFETCH(int, style);
        w().高级选择夹_左->setCurrentPage(leftPage);
        QString title;
        QString read;
        qint64 id = 0;
        // In the failing case the entry still has id 5 but is named 麻黄汤, so a matching id alone
        // must not be enough to overwrite it.
        if (leftPage == 3) {
            title = QStringLiteral("桂枝汤");
            id = 5;
            read = QStringLiteral("SELECT \"处方数据\" AS v FROM \"常用处方库\" WHERE \"id\" = 5");
            QVERIFY(w().数据库连接1.execute(QStringLiteral("INSERT INTO \"常用处方库\" (\"id\", \"处方名称\") VALUES (5, ?)"),
                                            {rowStored ? title : QStringLiteral("麻黄汤")}));
        } else if (leftPage == 0) {
            // The failing row differs from this title in the hour alone, 09 against 10, so a match
            // on the patient's key 李四12 would not be enough.
            title = QStringLiteral("李四12住院处方|2026-12-20 10:00:00");
            read = QStringLiteral("SELECT \"数据\" AS v FROM \"在院病历\" WHERE \"编号\" = 1");
            QVERIFY(w().数据库连接1.execute(QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"标题\") VALUES (1, '李四12', ?)"),
                                            {rowStored ? title : QStringLiteral("李四12住院处方|2026-12-20 09:00:00")}));
        } else {
            title = storePrescription(QStringLiteral("处方"));
            read = QStringLiteral("SELECT \"数据\" AS v FROM \"门诊处方\" WHERE \"编号\" = 50");
            // The added digit turns the ending .50 into .500, a title that no row carries, while
            // row 50 remains to show any wrong write.
            if (!rowStored)
                title += u'0';
        }
        // Taken before the save, as the expected content when the save has to fail.
        const QByteArray before = pane().stored(read).toByteArray();
        w().组合框_处方->clear();
        w().组合框_处方->addItemWithValue(title, id);
        w().组合框_处方->selectItem(0);
        // Selecting the item from code opened nothing, so the document is blanked and given text
        // of its own that differs from the stored bytes.
        pane().document().loadBytes(QByteArray());
        pane().document().insertTextAtCaret(QStringLiteral("改过的处方"));

        pane().dialogs().answer(platform::AnswerOk);
        // Called directly and not through the button, because the return value is part of what is
        // tested.
        QVERIFY(prescriptions::savePrescriptionDocument() == rowStored);
        QCOMPARE(pane().dialogs().shownTexts(), QStringList{message.arg(title)});
        QCOMPARE(pane().dialogs().shown().value(0).style, style);
        QCOMPARE(pane().dialogs().shown().value(0).caption, platform::productTitle());
        QCOMPARE(pane().stored(read).toByteArray(), rowStored ? pane().document().getBytes() : before);
    }

    void savingFailsWhenTheStatementFailsAndOnTheSamplePageDoesNothing()
    {
        const QString title = storePrescription(QStringLiteral("处方"));
        w().高级选择夹_左->setCurrentPage(2);
        w().组合框_处方->addItemWithValue(title, 0);
        w().组合框_处方->selectItem(0);
        // Set after the row is stored and limited to UPDATE. The title does match a row here, yet
        // the failing statement gives the same message as a missing row.
        QVERIFY(pane().failOn(QStringLiteral("UPDATE"), QStringLiteral("门诊处方")));
        pane().dialogs().answer(platform::AnswerOk);
        click(w().图形按钮11);
        QCOMPARE(pane().dialogs().shownTexts(), QStringList{QStringLiteral("[ ") + title + QStringLiteral(" ] 处方保存失败!")});

        pane().dialogs().clear();
        // The page is turned on before it is made current. Saving there shows no dialog at all,
        // neither success nor failure.
        w().高级选择夹_左->setPageOff(1, false);
        w().高级选择夹_左->setCurrentPage(1);
        click(w().图形按钮11);
        QVERIFY(pane().dialogs().shown().isEmpty());
    }

    // The shownAfter column is the main page expected after leaving: 1 is the record page, 0 the
    // start page.
    void leavingThePaneSavesNothing_data()
    {
        QTest::addColumn<int>("leftPage");
        QTest::addColumn<bool>("recordPageOn");
        QTest::addColumn<int>("shownAfter");
        QTest::newRow("in-patient system: the record view takes the edited page") << 0 << true << 1;
        QTest::newRow("outpatient record open") << 2 << true << 1;
        QTest::newRow("nothing else open") << 2 << false << 0;
        QTest::newRow("library") << 3 << false << 0;
    }
    // Whatever the left page, the unsaved text brings up no question and the stored row keeps its
    // bytes. What varies is the page shown next and what is cleared or carried over.
    void leavingThePaneSavesNothing()
    {
        QFETCH(int, leftPage);
        QFETCH(bool, recordPageOn);
        QFETCH(int, shownAfter);
        const QString title = storePrescription(QStringLiteral("处方"));
        const QByteArray stored = pane().stored(QStringLiteral("SELECT \"数据\" AS v FROM \"门诊处方\"")).toByteArray();
        w().高级选择夹_左->setCurrentPage(leftPage);
        // Filled beforehand so that clearing can be seen: the text has to be gone when the start
        // page follows and kept when the record page does.
        w().编辑框_led->setPlainText(QStringLiteral("患者信息"));
        platform::TreeView *library = w().树型框_常用处方库;
        // The library tree gets a current item in all cases, and leaving from left page 3 is the
        // one that has to unset it.
        library->setCurrentItem(library->addItem(-1, QStringLiteral("常用处方库"), groupItemImage, 0));
        // Blanked first, so the edited text can get into this component only by being handed over
        // on leaving.
        w().办公组件->loadBytes(QByteArray());
        w().高级选择夹_主->setPageOff(1, !recordPageOn);
        w().高级选择夹_主->setPageOff(2, false);
        w().高级选择夹_主->setCurrentPage(2);
        w().组合框_处方->addItemWithValue(title, 0);
        w().组合框_处方->selectItem(0);
        pane().document().insertTextAtCaret(QStringLiteral("未保存的修改"));

        click(w().图形按钮_退出4);
        QVERIFY(w().高级选择夹_主->isPageOff(2));
        QCOMPARE(w().高级选择夹_主->currentPage(), shownAfter);
        QCOMPARE(w().办公组件->plainText().contains(QStringLiteral("未保存的修改")), leftPage == 0);
        QCOMPARE(w().编辑框_led->toPlainText().isEmpty(), shownAfter == 0);
        QCOMPARE(library->currentItem() == -1, leftPage == 3);
        // The table holds the one row stored above, so the query needs no condition.
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"数据\" AS v FROM \"门诊处方\"")).toByteArray(), stored);
        QVERIFY(pane().dialogs().shown().isEmpty());
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after
// the class because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TestPrescriptionDocuments)
#include "test_prescription_documents.moc"
