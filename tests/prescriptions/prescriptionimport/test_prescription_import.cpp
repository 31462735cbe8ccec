// The import of the drug grid into the prescription document: Western lines into rra,
// herbal cells into Tab4 in both scan orders within the rows and columns chosen, the
// fields of the common part, the store into the row of the left page, and the herbal stock
// deducted with that store in one transaction in the outpatient system.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "package/packagetest.h"
#include "patients/patientinfo.h"
#include "records/recordpages.h"
#include "support/rows.h"
#include "prescriptions/druggrid.h"
#include "prescriptions/outpatientpane.h"
#include "prescriptions/prescriptionimport.h"

using platform::GridControl;
using namespace prescriptions;
using prescriptiontest::OutpatientPane;

namespace {

MainWindow &w()
{
    return mainWindow();
}

// Compared word for word with the texts the dialogs recorded, leading blanks included, so a change
// of wording in the import has to be repeated here.
const QString stockQuestion =
    QStringLiteral("  正在进行药品导入，点击[确认]后，药品库存则会相应减少，请仔细确认后再进行操作！");
// Only the fixed head of the notice. The names of the drugs at or below their warning level follow
// it, so a test appends the names it expects.
const QString lowStockMessage = QStringLiteral("  以下药品已达到预警值，请及时进行药品补给，已复制至剪切板中！\r\n\r\n");

void import()
{
    w().按钮_导入->click();
}

// The combos are selected by zero-based index, so a count n is item n - 1: two rows and four
// columns select items 1 and 3. The radio button then decides whether cells are taken along the
// rows or down the columns.
void chooseCells(int rows, int columns, bool byRows)
{
    w().组合框8->selectItem(rows - 1);
    w().组合框9->selectItem(columns - 1);
    (byRows ? w().单选框1 : w().单选框2)->setChecked(true);
}

// The pair \r\n stands first in the pattern so that it counts as one break. Matched singly, its
// two characters would put an empty entry between the lines and upset the counts compared below.
// The Unicode line and paragraph separators count as breaks too.
QStringList linesOf(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\r\n|[\n\r\u2028\u2029]")));
}

} // namespace

// Each test follows the same order: open a page, fill the grid, queue the answers, click import,
// then check the dialogs, the document and the database. Answers go in before the click because
// the import asks its questions while the click is being handled.
class TestPrescriptionImport : public QObject {
    Q_OBJECT

    std::unique_ptr<OutpatientPane> pane_;
    // Valid only between init() and cleanup(), which create and destroy the pane around every
    // test.
    OutpatientPane &pane() { return *pane_; }

    // Row and column count from 1, as the checks of the first cell (1, 1) show.
    QString cell(int row, int column) { return pane().document().getTableCell(QStringLiteral("Tab4"), row, column); }

    // Reads 门诊处方 by the title now selected in the pane, so it serves outpatient prescriptions
    // only; the in-patient and library tests query their own tables. A null and an empty QString
    // compare equal, so a check against QString() means that no drug lines were found.
    QString storedDrugLines()
    {
        return pane().stored(QStringLiteral("SELECT \"药品数据\" AS v FROM \"门诊处方\" WHERE \"标题\" = ?"), {pane().selectedTitle()})
            .toString();
    }

    // An outpatient's new prescription of the kind (its button clicked) with the dose count.
    void startPrescription(QToolButton *button, int doses)
    {
        // A patient has to be picked before the button is clicked, and the title checked
        // afterwards is the key by which the later queries find the stored row.
        QVERIFY(pane().pickOutpatient());
        button->click();
        QVERIFY(!pane().selectedTitle().isEmpty());
        w().组合框4->selectItem(doses - 1);
    }

    // The amount is worked out here as quantity times price. With the default price, 7.5 g gives
    // 0.75, and the stored line ends in that figure.
    void addHerb(const QString &name, double quantity, const QString &unit, double price = 0.1)
    {
        pane().addRow(name, price, quantity, unit, quantity * price);
    }

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }
    // Runs before every test function and every data row, so each starts from the same stock and
    // no deduction carries over.
    void init()
    {
        pane_ = std::make_unique<OutpatientPane>();
        // The fourth value of a row is the stock and the fifth its warning level. Herbs dispensed
        // in grams are stocked in kilograms, while 大枣 is counted by the piece. For 甘草, 6 g times 3
        // doses is 0.018 kg, and 0.518 - 0.018 = 0.5, its level.
        QVERIFY(pane_->started);
        // 黄芪 twice under one name and once as the prefix of 黄芪片: only the first row read
        // may lose stock. 甘草 is left exactly at its warning level by 18 g.
        QVERIFY(pane().store(QStringLiteral("中草药"), {{"黄芪 15g", "hq", 0.5, 1, 0.5},
                                                      {"黄芪 15g", "hq", 0.5, 1, 0.5},
                                                      {"黄芪片 10g", "hqp", 0.8, 1, 0.1},
                                                      {"大枣 3枚", "dz", 0.2, 100, 10},
                                                      {"甘草 6g", "gc", 0.1, 0.518, 0.5}}));
    }
    void cleanup() { pane_.reset(); }

    void aHerbalImportFillsTheTableAndDeductsWhatItDispenses()
    {
        startPrescription(w().图形按钮7, 3);
        addHerb(QStringLiteral("黄芪"), 7.5, QStringLiteral("g"));
        addHerb(QStringLiteral("大枣"), 3, QStringLiteral("枚"));
        // The capital G is deliberate input: it must be deducted as grams and yet appear unchanged
        // in the cell and in the stored line.
        addHerb(QStringLiteral("甘草"), 6, QStringLiteral("G"));
        // This drug has no row in the stock table. It still gets its cell and its stored line, and
        // no message mentions it.
        addHerb(QStringLiteral("无库存药"), 5, QStringLiteral("g"));
        w().标签17->setText(QStringLiteral("6.45"));
        w().组合框7->setEditText(QStringLiteral("水煎服，日一剂"));
        // The test relies on both settings being on from the start: the stock box, without which
        // nothing is asked or deducted, and the order along the rows, which the cell checks below
        // assume.
        QVERIFY(w().选择框2->isChecked());
        QVERIFY(w().单选框1->isChecked());

        // The first answer is for the stock question, the second for the low-stock notice that
        // follows the deduction.
        pane().dialogs().answer(platform::AnswerOk).answer(platform::AnswerOk);
        import();

        // Only 甘草 is named, because reaching the level exactly already counts. 大枣 keeps 91 against
        // a level of 10, and the first 黄芪 row keeps 0.9775 against 0.5.
        QCOMPARE(pane().dialogs().shownTexts(), (QStringList{stockQuestion, lowStockMessage + QStringLiteral("甘草")}));
        QCOMPARE(pane().dialogs().shown().value(0).style, 33);
        QCOMPARE(pane().dialogs().shown().value(1).style, 64);
        // The clipboard receives the bare names, without the sentence shown in front of them.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("甘草"));

        // A cell holds the name, one blank, then quantity and unit joined together. A whole
        // quantity is written without decimals.
        QCOMPARE(cell(1, 1), QStringLiteral("黄芪 7.5g"));
        QCOMPARE(cell(1, 2), QStringLiteral("大枣 3枚"));
        QCOMPARE(cell(1, 3), QStringLiteral("甘草 6G"));
        QCOMPARE(cell(1, 4), QStringLiteral("无库存药 5g"));
        QCOMPARE(cell(2, 1), QString());

        // 7.5 g x 3 doses = 22.5 g from the kilograms of the first 黄芪 row only; "G" is grams.
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"库存\" AS v FROM \"中草药\" WHERE rowid = 1")).toDouble(), 0.9775);
        // The two 黄芪 15g rows share their name, so only the rowid can tell which of them lost
        // stock.
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"库存\" AS v FROM \"中草药\" WHERE rowid = 2")).toDouble(), 1.0);
        QCOMPARE(pane().stockOf(QStringLiteral("黄芪片 10g")), 1.0);
        // 3 pieces times 3 doses are 9, taken from 100 without any conversion of units.
        QCOMPARE(pane().stockOf(QStringLiteral("大枣 3枚")), 91.0);
        // The difference of two decimal fractions is not exact in binary, hence the tolerance.
        QVERIFY(qAbs(pane().stockOf(QStringLiteral("甘草 6g")) - 0.5) < 1e-9);

        platform::DocumentComponent &d = pane().document();
        QCOMPARE(d.fieldText(QStringLiteral("jl")), QStringLiteral("剂数：3"));
        QCOMPARE(d.fieldText(QStringLiteral("fyff")), QStringLiteral("服用方法：水煎服，日一剂"));
        QCOMPARE(d.fieldText(QStringLiteral("YF")), QStringLiteral("6.45元"));
        // A herbal line has five fields: name, price, quantity, unit and amount. The Western
        // import adds three more.
        QCOMPARE(linesOf(storedDrugLines()),
                 (QStringList{"黄芪|0.1|7.5|g|0.75", "大枣|0.1|3|枚|0.3", "甘草|0.1|6|G|0.6", "无库存药|0.1|5|g|0.5"}));
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"药品剂量\" AS v FROM \"门诊处方\" WHERE \"标题\" = ?"), {pane().selectedTitle()})
                     .toInt(),
                 3);
        // Equal bytes show that the document was stored after all its cells and fields had been
        // filled, not before.
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"数据\" AS v FROM \"门诊处方\" WHERE \"标题\" = ?"), {pane().selectedTitle()})
                     .toByteArray(),
                 d.getBytes());
    }

    // The area is 2 rows by 4 columns. Along the rows, drugs 1 to 4 fill row 1, so the fifth
    // starts row 2. Down the columns, each column takes two drugs, so the fifth opens column 3.
    // The eighth ends at (2, 4) either way.
    void cellsAreFilledWithinTheRowsAndColumnsChosenInEitherOrder_data()
    {
        QTest::addColumn<bool>("byRows");
        QTest::addColumn<int>("fifthRow");
        QTest::addColumn<int>("fifthColumn");
        QTest::addColumn<int>("eighthRow");
        QTest::addColumn<int>("eighthColumn");
        QTest::newRow("横向插入") << true << 2 << 1 << 2 << 4;
        QTest::newRow("纵向插入") << false << 1 << 3 << 2 << 4;
    }
    void cellsAreFilledWithinTheRowsAndColumnsChosenInEitherOrder()
    {
        QFETCH(bool, byRows);
        QFETCH(int, fifthRow);
        QFETCH(int, fifthColumn);
        QFETCH(int, eighthRow);
        QFETCH(int, eighthColumn);
        startPrescription(w().图形按钮7, 1);
        // On the tree page: no question, no stock.
        w().高级选择夹_左->setCurrentPage(4);
        const QString outside = QStringLiteral("上次的药");
        // This cell lies outside the 2 by 4 area chosen below, so finding it empty afterwards
        // shows that the clearing covers more than the cells to be filled.
        pane().document().setTableCell(QStringLiteral("Tab4"), 12, 4, outside);
        // A cell holding nothing but blanks must not push the first drug on to the next cell.
        pane().document().setTableCell(QStringLiteral("Tab4"), 1, 1, QStringLiteral("  "));
        for (int i = 1; i <= 9; ++i)
            addHerb(QStringLiteral("药%1").arg(i), i, QStringLiteral("g"));
        chooseCells(2, 4, byRows);

        import();
        // The drug that found no cell is left out of the table without any message.
        QVERIFY(pane().dialogs().shown().isEmpty());
        QCOMPARE(cell(1, 1), QStringLiteral("药1 1g"));
        QCOMPARE(cell(fifthRow, fifthColumn), QStringLiteral("药5 5g"));
        QCOMPARE(cell(eighthRow, eighthColumn), QStringLiteral("药8 8g"));
        // Every cell was emptied first; the ninth drug finds no free cell and goes nowhere.
        QCOMPARE(cell(12, 4), QString());
        // The whole table is searched, not only the chosen area, so a ninth drug that spilled past
        // its edge would be found.
        for (int r = 1; r <= herbTableRows; ++r)
            for (int c = 1; c <= herbTableColumns; ++c)
                QVERIFY2(!cell(r, c).startsWith(QStringLiteral("药9")), qPrintable(cell(r, c)));
        // The stored lines follow the grid, not the table: nine lines for eight filled cells.
        QCOMPARE(linesOf(storedDrugLines()).size(), 9);
    }

    // Only 大枣 fits into the single cell, but both herbs are deducted for 2 doses: 3 x 2 = 6 pieces
    // leave 94, and 10 g x 2 = 0.02 kg leave 0.98.
    void herbsWithoutAFreeCellAreStillDeducted()
    {
        startPrescription(w().图形按钮7, 2);
        addHerb(QStringLiteral("大枣"), 3, QStringLiteral("枚"));
        addHerb(QStringLiteral("黄芪"), 10, QStringLiteral("g"));
        chooseCells(1, 1, true);
        pane().dialogs().answer(platform::AnswerOk);
        import();
        QCOMPARE(cell(1, 1), QStringLiteral("大枣 3枚"));
        QCOMPARE(cell(1, 2), QString());
        QCOMPARE(pane().stockOf(QStringLiteral("大枣 3枚")), 94.0);
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"库存\" AS v FROM \"中草药\" WHERE rowid = 1")).toDouble(), 0.98);
    }

    // The first two rows keep the box ticked and change the left page; the third clears the box on
    // page 2. Together they show that neither the page nor the box is enough alone.
    void noQuestionAndNoDeductionOutsideTheOutpatientSystemOrWithTheBoxCleared_data()
    {
        QTest::addColumn<int>("leftPage");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("table");
        QTest::newRow("outpatient prescriptions") << 4 << true << "门诊处方";
        QTest::newRow("in-patient system") << 0 << true << "在院病历";
        QTest::newRow("stock box cleared") << 2 << false << "门诊处方";
    }
    void noQuestionAndNoDeductionOutsideTheOutpatientSystemOrWithTheBoxCleared()
    {
        QFETCH(int, leftPage);
        QFETCH(bool, ticked);
        QFETCH(QString, table);
        // All three rows begin with an outpatient's herbal prescription, which puts a document
        // with Tab4 into the pane. The in-patient row then changes only the page and the title.
        startPrescription(w().图形按钮7, 1);
        w().选择框2->setChecked(ticked);
        if (leftPage == 0) {
            // An in-patient's prescription page, shown in the pane under its title.
            w().高级选择夹_左->setCurrentPage(0);
            // The same title goes into the database row and the combo item, because the store
            // finds its row by the title selected.
            const QString title = QStringLiteral("李四12住院处方|2026-12-20 10:00:00");
            QVERIFY(w().数据库连接1.execute(
                QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"标题\") VALUES (1, '李四12', ?)"), {title}));
            w().组合框_处方->clear();
            w().组合框_处方->addItemWithValue(title, 0);
            w().组合框_处方->selectItem(0);
        } else {
            w().高级选择夹_左->setCurrentPage(leftPage);
        }
        // One dose of 18 g would bring 甘草 from 0.518 down to its warning level, so a wrong
        // deduction would show both in the stock and as a notice.
        addHerb(QStringLiteral("甘草"), 18, QStringLiteral("g"));
        import();
        QVERIFY(pane().dialogs().shown().isEmpty());
        QCOMPARE(pane().stockOf(QStringLiteral("甘草 6g")), 0.518);
        QCOMPARE(cell(1, 1), QStringLiteral("甘草 18g"));
        // A table name cannot be bound as a parameter, so it is put into the text of the
        // statement; the title is bound.
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"药品数据\" AS v FROM \"%1\" WHERE \"标题\" = ?").arg(table),
                               {pane().selectedTitle()})
                     .toString(),
                 QStringLiteral("甘草|0.1|18|g|1.8"));
    }

    // An in-patient's prescription page opened in the pane from the record-type combo: the
    // import and the save reach its row by the title the pane shows.
    void anInpatientPrescriptionPageTakesTheImportAndTheSave()
    {
        testsupport::Patient p{.id = 1, .name = QStringLiteral("李四"), .inpatientNumber = 12};
        QVERIFY(testsupport::addPatient(w().数据库连接1, p));
        const QString title = QStringLiteral("李四12住院处方|2026-12-20 10:00:00");
        QVERIFY(w().数据库连接1.execute(
            QStringLiteral("INSERT INTO \"在院病历\" (\"编号\", \"检索\", \"病历\", \"标题\", \"数据\") VALUES (1, '李四12', '住院处方', ?, ?)"),
            {title, QByteArray()}));
        w().高级选择夹_左->setCurrentPage(0);
        QVERIFY(records::listPatientRecords(patients::showInpatientInfo(p.name, p.id)));
        // Answers the drug-editor question that comes up when the record type is selected, so it
        // has to be queued before that call.
        pane().dialogs().answer(platform::AnswerYes);
        records::onRecordTypeSelected();
        QCOMPARE(pane().selectedTitle(), title);

        addHerb(QStringLiteral("大枣"), 10, QStringLiteral("枚"));
        // Item 1 is two doses. A deduction would leave 80 of the 100 pieces, so the unchanged 100
        // below shows that none took place.
        w().组合框4->selectItem(1);
        import();
        QCOMPARE(pane().dialogs().shownTexts().size(), 1); // the drug-editor question only
        QCOMPARE(pane().stockOf(QStringLiteral("大枣 3枚")), 100.0);
        // Drug lines and dose count are joined with a slash to check both in one query; the final
        // 2 is the dose count.
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"药品数据\" || '/' || \"药品剂量\" AS v FROM \"在院病历\" WHERE \"编号\" = 1"))
                     .toString(),
                 QStringLiteral("大枣|0.1|10|枚|1/2"));

        // Drops the dialogs recorded so far, so that the next comparison sees only the message of
        // the save.
        pane().dialogs().clear();
        pane().dialogs().answer(platform::AnswerOk);
        w().图形按钮11->click();
        QCOMPARE(pane().dialogs().shownTexts(), QStringList{QStringLiteral("[ ") + title + QStringLiteral(" ]已保存!")});
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"数据\" AS v FROM \"在院病历\" WHERE \"编号\" = 1")).toByteArray(),
                 pane().document().getBytes());

        // Text typed afterwards is asked about when the program ends, and 是 stores it there.
        pane().document().insertTextAtCaret(QStringLiteral("住院处方补充"));
        pane().dialogs().clear();
        // 是 answers the question about unsaved changes, and the second answer closes the notice
        // that the page was saved.
        pane().dialogs().answer(platform::AnswerYes).answer(platform::AnswerOk);
        QVERIFY(w().closeAllowed());
        QCOMPARE(pane().dialogs().shownTexts(),
                 (QStringList{QStringLiteral("当前病历尚未保存，是否保存？"), QStringLiteral("[ ") + title + QStringLiteral(" ]已保存!")}));
        // The stored bytes are loaded into a second document, since the one in the pane would
        // contain the typed text whether or not it had been saved.
        platform::DocumentComponent check;
        check.loadBytes(pane().stored(QStringLiteral("SELECT \"数据\" AS v FROM \"在院病历\" WHERE \"编号\" = 1")).toByteArray());
        QVERIFY(check.plainText().contains(QStringLiteral("住院处方补充")));
    }

    // Importing the same grid twice takes 10 pieces each time: 100 - 10 - 10 = 80. Nothing
    // remembers that this prescription was already deducted.
    void everyImportAsksAndDeductsAgain()
    {
        startPrescription(w().图形按钮7, 1);
        addHerb(QStringLiteral("大枣"), 10, QStringLiteral("枚"));
        pane().dialogs().answer(platform::AnswerOk).answer(platform::AnswerOk);
        import();
        import();
        QCOMPARE(pane().dialogs().shownTexts(), (QStringList{stockQuestion, stockQuestion}));
        QCOMPARE(pane().stockOf(QStringLiteral("大枣 3枚")), 80.0);
    }

    // The drug's own row (its name, alone or with its dose) is deducted, also when another
    // drug whose name begins with it comes first in the table; a name that is only the
    // beginning of other drugs' names takes the first of them.
    void theDrugsOwnRowIsDeductedBeforeALongerNameThatBeginsWithIt()
    {
        // The longer name 当归尾 is stored ahead of 当归, so simply taking the first name that begins
        // with 当归 would hit the wrong row. 川芎 has no row of its own here and falls back to 川芎片.
        QVERIFY(pane().store(QStringLiteral("中草药"), {{"当归尾 10g", "dgw", 0.9, 1, 0.1},
                                                      {"当归 10g", "dg", 0.7, 1, 0.1},
                                                      {"川芎片 6g", "cxp", 0.5, 1, 0.1}}));
        startPrescription(w().图形按钮7, 1);
        addHerb(QStringLiteral("当归"), 100, QStringLiteral("g"));
        addHerb(QStringLiteral("川芎"), 200, QStringLiteral("g"));
        pane().dialogs().answer(platform::AnswerOk);
        import();
        // 100 g are 0.1 kg, which leaves 0.9 of 1, and the 200 g of 川芎 leave 0.8. Both stay above
        // the level of 0.1, so the one queued answer is enough.
        QCOMPARE(pane().stockOf(QStringLiteral("当归 10g")), 0.9);
        QCOMPARE(pane().stockOf(QStringLiteral("当归尾 10g")), 1.0);
        QCOMPARE(pane().stockOf(QStringLiteral("川芎片 6g")), 0.8);
    }

    void cancellingTheQuestionWritesNothing()
    {
        startPrescription(w().图形按钮7, 1);
        // Taken after the prescription was opened, so the comparison covers the import alone.
        // Equal bytes mean that the cancelled import left the table and the common fields as they
        // were.
        const QByteArray before = pane().document().getBytes();
        addHerb(QStringLiteral("大枣"), 10, QStringLiteral("枚"));
        pane().dialogs().answer(platform::AnswerCancel);
        import();
        QCOMPARE(pane().document().getBytes(), before);
        QCOMPARE(pane().stockOf(QStringLiteral("大枣 3枚")), 100.0);
        QCOMPARE(storedDrugLines(), QString());
    }

    // The stock goes down only with the stored prescription: a store that fails, or that
    // finds no row of the title, deducts nothing and is said.
    void aFailedStoreLeavesTheStockUntouched_data()
    {
        QTest::addColumn<bool>("statementFails");
        QTest::newRow("the update fails") << true;
        QTest::newRow("no row has the title") << false;
    }
    void aFailedStoreLeavesTheStockUntouched()
    {
        QFETCH(bool, statementFails);
        startPrescription(w().图形按钮7, 1);
        addHerb(QStringLiteral("甘草"), 18, QStringLiteral("g"));
        addHerb(QStringLiteral("大枣"), 10, QStringLiteral("枚"));
        // Two different failures: in the first the UPDATE itself reports an error, in the second
        // it runs but matches no row. The import has to treat a statement that changed nothing as
        // a failed store too.
        if (statementFails)
            QVERIFY(pane().failOn(QStringLiteral("UPDATE"), QStringLiteral("门诊处方")));
        else
            QVERIFY(w().数据库连接1.execute(QStringLiteral("DELETE FROM \"门诊处方\"")));
        pane().dialogs().answer(platform::AnswerOk).answer(platform::AnswerOk);
        import();
        const QStringList shown = pane().dialogs().shownTexts();
        // The question and the failure message, and nothing else. The 18 g would have brought 甘草
        // to its warning level, so a third text would mean that the low-stock notice was given for
        // a deduction that did not last.
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.at(1).startsWith(QStringLiteral("[ ") + pane().selectedTitle() + QStringLiteral(" ] 处方导入后保存失败!")),
                 qPrintable(shown.at(1)));
        QVERIFY(shown.at(1).contains(QStringLiteral("药品库存未作改动")));
        // The sentence that the prescription is no longer in the database belongs only to the case
        // of the deleted row.
        QCOMPARE(shown.at(1).contains(QStringLiteral("数据库中已没有这张处方")), !statementFails);
        QCOMPARE(pane().dialogs().shown().at(1).style, 16);
        QCOMPARE(pane().stockOf(QStringLiteral("甘草 6g")), 0.518);
        QCOMPARE(pane().stockOf(QStringLiteral("大枣 3枚")), 100.0);
    }

    void aWesternImportWritesOneLinePerRowIntoRra()
    {
        startPrescription(w().图形按钮6, 2);
        // addRow returns the index of the new row, which is needed to fill the three further cells
        // that only a Western line uses.
        const int r = pane().addRow(QStringLiteral("阿莫西林"), 12.5, 2, QStringLiteral("盒"), 25);
        pane().grid().setCell(r, column::specification, GridControl::Plain, QStringLiteral("0.25g"));
        pane().grid().setCell(r, column::usage, GridControl::Plain, QStringLiteral("口服"));
        pane().grid().setCell(r, column::dosageForm, GridControl::Plain, QStringLiteral("胶囊"));
        pane().grid().appendRow(); // a row of empty cells gives a line too
        w().标签17->setText(QStringLiteral("50"));

        import();
        QVERIFY(pane().dialogs().shown().isEmpty());
        QCOMPARE(linesOf(pane().document().fieldText(QStringLiteral("rra"))),
                 (QStringList{"(胶囊)阿莫西林  0.25g*2盒/口服", "()  */"}));
        QCOMPARE(pane().document().fieldText(QStringLiteral("jl")), QStringLiteral("剂数：2"));
        QCOMPARE(pane().document().fieldText(QStringLiteral("YF")), QStringLiteral("50元"));
        // The stored lines take the eight fields, and only rows with a name.
        QCOMPARE(storedDrugLines(), QStringLiteral("阿莫西林|12.5|2|盒|25|0.25g|口服|胶囊"));

        // An empty grid empties rra, still writes the common fields and stores no lines.
        GridControl &grid = pane().grid();
        // One remaining row means no drugs, because the row count includes the heading.
        grid.setRowCount(1);
        w().组合框7->setEditText(QStringLiteral("饭后"));
        import();
        QCOMPARE(pane().document().fieldText(QStringLiteral("rra")), QString());
        QCOMPARE(pane().document().fieldText(QStringLiteral("fyff")), QStringLiteral("服用方法：饭后"));
        QCOMPARE(storedDrugLines(), QString());
    }

    // The stock question comes even when the grid holds no drugs, so an answer is needed here as
    // well. The old cell is emptied and the dose count is still written.
    void anEmptyHerbalImportEmptiesTheTable()
    {
        startPrescription(w().图形按钮7, 1);
        pane().document().setTableCell(QStringLiteral("Tab4"), 3, 2, QStringLiteral("旧药 9g"));
        pane().dialogs().answer(platform::AnswerOk);
        import();
        QCOMPARE(cell(3, 2), QString());
        QCOMPARE(pane().document().fieldText(QStringLiteral("jl")), QStringLiteral("剂数：1"));
        QCOMPARE(storedDrugLines(), QString());
    }

    // In the library the import stores the drug lines and the dose count only; the document
    // is written by the save button.
    void inTheLibraryOnlyTheDrugsAreStored()
    {
        // The single byte is a marker for the stored document: it must come back from the query
        // below as hex 00, which shows that the import did not write that column.
        QVERIFY(w().数据库连接1.execute(
            QStringLiteral("INSERT INTO \"常用处方库\" (\"id\", \"处方名称\", \"处方数据\") VALUES (5, '桂枝汤', x'00')")));
        w().高级选择夹_左->setCurrentPage(3);
        // No prescription button is clicked in this test, so the category is set directly.
        currentPrescriptionCategory = QStringLiteral("中医处方");
        // The value of the item, 5, is the id of the library row inserted above.
        w().组合框_处方->addItemWithValue(QStringLiteral("桂枝汤"), 5);
        w().组合框_处方->selectItem(0);
        // Item 6 is seven doses, the 7 between the slashes in the result.
        w().组合框4->selectItem(6);
        addHerb(QStringLiteral("桂枝"), 9, QStringLiteral("g"));
        import();
        QVERIFY(pane().dialogs().shown().isEmpty());
        QCOMPARE(pane().stored(QStringLiteral("SELECT \"药品数据\" || '/' || \"剂数\" || '/' || hex(\"处方数据\") AS v "
                                              "FROM \"常用处方库\" WHERE \"id\" = 5"))
                     .toString(),
                 QStringLiteral("桂枝|0.1|9|g|0.9/7/00"));
    }

    // With a certificate open the click has no effect at all: no question, no change to the
    // document or the stock, and no drug lines stored.
    void aCertificateTakesNoImport()
    {
        startPrescription(w().图形按钮2, 1);
        const QByteArray before = pane().document().getBytes();
        addHerb(QStringLiteral("大枣"), 10, QStringLiteral("枚"));
        import();
        QVERIFY(pane().dialogs().shown().isEmpty());
        QCOMPARE(pane().document().getBytes(), before);
        QCOMPARE(pane().stockOf(QStringLiteral("大枣 3枚")), 100.0);
        QCOMPARE(storedDrugLines(), QString());
    }

    void theUsageComboListsTheStoredUsagesAtStartUp()
    {
        QStringList usages;
        platform::RecordSet rs;
        // The record set needs its connection before open() can run the query.
        rs.bind(w().数据库连接1);
        QVERIFY(rs.open(QStringLiteral("SELECT \"药品用法\" FROM \"中药用法\"")));
        for (; !rs.isAtEnd(); rs.moveNext())
            usages << rs.text(QStringLiteral("药品用法"));
        QVERIFY(!usages.isEmpty());
        QStringList listed;
        for (int i = 0; i < w().组合框7->itemCount(); ++i)
            listed << w().组合框7->itemText(i);
        QCOMPARE(listed, usages);
        // The list is filled but nothing is chosen, so a prescription does not start with a usage
        // nobody picked.
        QCOMPARE(w().组合框7->selectedIndex(), -1);
        QCOMPARE(w().组合框7->currentText(), QString());
        // Each usage shows whole in the open list, though the box is narrower.
        const QFontMetrics metrics(w().组合框7->view()->font());
        for (const QString &usage : std::as_const(usages))
            QVERIFY2(w().组合框7->view()->minimumWidth() > metrics.horizontalAdvance(usage), qPrintable(usage));
    }
};

// Creates the QApplication that the widgets and the clipboard need. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestPrescriptionImport)
#include "test_prescription_import.moc"
