// The drug grid on the prescription pane: set-up, the cell edit with amount, stock test and
// total, the edit guard, both total routines, clearing, check marks, row deletion, hiding
// prices, the cashier, loading stored drug lines, and copy and paste through the clipboard.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "package/packagetest.h"
#include "platform/document/documentcomponent.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "prescriptions/drugclipboard.h"
#include "prescriptions/druglinetext.h"
#include "prescriptions/drugtotals.h"
#include "prescriptions/prescriptionpane.h"

using platform::GridControl;
using namespace prescriptions;
using prescriptiontest::Pane;

namespace {

// Types a quantity into the cell editor as the user does and presses Enter.
void typeIntoCell(GridControl &grid, int row, int column, const QString &text)
{
    // QVERIFY inside this helper returns from the helper alone: the calling test goes on, marked
    // as failed. The cell has to be current and in edit mode before the search, because item views
    // create their editor as a child of the viewport.
    grid.setCurrentCell(row, column);
    grid.editItem(grid.item(row, column));
    auto *editor = grid.viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // The closed editor goes now, so a next edit finds its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

MainWindow &w()
{
    return mainWindow();
}

// Ticks a row through a real mouse click on its box, so the grid's own click handling runs, which
// setting the cell from code would bypass.
void tickByMouse(GridControl &grid, int row)
{
    // visualRect gives viewport coordinates, which is what mouseClick on the viewport expects.
    // With an indicator 16 pixels wide the click lands 8 + 3 = 11 pixels right of the cell's left
    // edge, at half its height.
    const QRect cell = grid.visualRect(grid.model()->index(row, column::check));
    const QPoint box(cell.left() + grid.style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 3, cell.center().y());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, box);
}

} // namespace

// Each test function, and each row of a data-driven one, runs on a Pane of its own. The package is
// loaded once before the first test and released once after the last. Dialogs are scripted: a test
// queues its answers before the action that asks, then checks that none is left pending.
class TestDrugGrid : public QObject {
    Q_OBJECT
    std::unique_ptr<Pane> pane_;
    // Valid from init() to cleanup(); outside that span pane_ is null.
    Pane &pane() { return *pane_; }

private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }
    void init()
    {
        // QTest calls init() before every data row too, so no row sees the grid or page selection
        // of the pane before it.
        pane_ = std::make_unique<Pane>();
        QVERIFY(pane_->started);
    }
    // Without this reset the assignment in init() would build the new pane while the old one still
    // existed, since make_unique runs before the old pointer is released.
    void cleanup() { pane_.reset(); }

    void setUpColumns()
    {
        GridControl &grid = pane().grid();
        // In column order, so the index into this list is the grid column. A column added to the
        // grid needs its header here, as the loop runs to column::count.
        const QStringList headers{"N", "药品名称", "进价", "零售价", "数量", "单位", "合计", "规格", "用法", "剂型2"};
        for (int c = 0; c < column::count; ++c)
            QCOMPARE(grid.cellText(0, c), headers.at(c));
        // Row 0 holds the headers. A grid without drugs therefore has a row count of 1, and drug
        // rows are numbered from 1.
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.columnKind(column::check), GridControl::CheckColumn);
        for (int c : {column::purchasePrice, column::retailPrice, column::amount})
            QCOMPARE(grid.columnKind(c), GridControl::MoneyColumn);
        // Ratios of the set-up widths to the grid's design width of 309.
        const double widths[7] = {40, 200, 0, 100, 100, 80, 100};
        // The ratios are fractions of the design width: the name column, for instance, takes 200 /
        // 309, about 0.647. The purchase price has ratio 0 and so stays hidden at any width.
        for (int k = 0; k < 7; ++k)
            QCOMPARE(drugGridColumnRatios[k], widths[k] / 309);
        // These columns still hold data; they are hidden by having no width.
        for (int c : {column::purchasePrice, column::specification, column::usage, column::dosageForm})
            QCOMPARE(grid.columnWidth(c), 0);
    }

    void cellEdit_data()
    {
        // The amount column is for one dose, while the total covers both rows and all doses. A row
        // with removed set to true ends the test early, so its colour, amount and kept values are
        // not compared.
        QTest::addColumn<int>("leftPage");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("dose");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("colour");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("kept");
        // Price 10; the other row holds an amount of 3.
        QTest::newRow("fraction counts whole") << 0 << "当归" << "g" << "2.7" << 1 << false << whiteRow << 20.0 << "23" << "2.7";
        // The cell's amount stays at 2 × 10 = 20 whatever the doses; the total is (20 + 3) × 3 =
        // 69.
        QTest::newRow("times the doses") << 0 << "当归" << "g" << "2" << 3 << false << whiteRow << 20.0 << "69" << "2";
        // The stock of 2 stored for 黄芪 answers to 2000 g, so 15 g leaves plenty and the row turns
        // white.
        QTest::newRow("outpatient, enough stock") << 2 << "黄芪" << "g" << "15" << 1 << false << whiteRow << 150.0 << "153" << "15";
        // One gram below the stock is still accepted, but the row is marked red.
        QTest::newRow("outpatient, low stock") << 2 << "黄芪" << "g" << "1999" << 1 << false << redRow << 19990.0 << "19993" << "1999";
        // A quantity equal to the stock is already refused: the limit is exclusive. The row goes,
        // and the total falls back to the 3 of the other row.
        QTest::newRow("outpatient, refused") << 2 << "黄芪" << "g" << "2000" << 1 << true << whiteRow << 0.0 << "3" << "";
        // Only herbal rows have a stock: a drug that 中草药 does not list is never refused or red.
        QTest::newRow("outpatient, unknown in grams") << 2 << "当归" << "g" << "1" << 1 << false << whiteRow << 10.0 << "13" << "1";
        // The quantity is far below any limit met here, but the point is the missing stock entry:
        // 50 × 10 = 500 is simply added to 3.
        QTest::newRow("outpatient, unknown in boxes") << 2 << "阿莫西林胶囊" << "盒" << "50" << 1 << false << whiteRow << 500.0 << "503" << "50";
        // Typed with a Chinese input method: full-width digits count as theirs, and are kept in
        // ASCII as stored drug lines carry them.
        QTest::newRow("full-width, enough stock") << 2 << "黄芪" << "g" << "１５" << 1 << false << whiteRow << 150.0 << "153" << "15";
        QTest::newRow("full-width, refused") << 2 << "黄芪" << "g" << "２０００" << 1 << true << whiteRow << 0.0 << "3" << "";
        // The point is converted as well as the digits: 2.7 counts as 2, giving 20 for the row and
        // (20 + 3) × 2 = 46 in total.
        QTest::newRow("full-width point") << 0 << "当归" << "g" << "２．７" << 2 << false << whiteRow << 20.0 << "46" << "2.7";
    }

    void cellEdit()
    {
        QFETCH(int, leftPage);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QFETCH(QString, typed);
        QFETCH(int, dose);
        QFETCH(bool, removed);
        QFETCH(int, colour);
        QFETCH(double, amount);
        QFETCH(QString, total);
        QFETCH(QString, kept);
        // Whatever the settings say, the edit test reads 中草药.
        pane().setTableOfKind(QStringLiteral("中草药"), QStringLiteral("药品"));
        // The name cell carries a specification after the drug name, yet the grid row says just
        // 黄芪, so the stock lookup has to match on the part before it.
        QVERIFY(pane().store(QStringLiteral("中草药"), {{"黄芪 15g", "hq", 0.5, 2, 0.5}}));
        w().高级选择夹_左->setCurrentPage(leftPage);
        w().高级选择夹_主->setCurrentPage(2);
        // The combo's index is zero-based: index 0 is one dose, index 2 is three.
        w().组合框4->selectItem(dose - 1);
        pane().addRow(QStringLiteral("甘草"), 1, 3, QStringLiteral("枚"), 3);
        const int r = pane().addRow(name, 10, 1, unit, 10);
        // Painted red beforehand, so a white row afterwards proves that the stock test repainted
        // it, and a row still red proves that no test ran.
        colourDrugRow(pane().grid(), r, true);
        if (removed)
            pane().dialogs().answer(platform::AnswerOk);
        typeIntoCell(pane().grid(), r, column::quantity, typed);
        QCOMPARE(pane().dialogs().pending(), 0);
        // Compared before the branch because it holds for both outcomes: a refused row must have
        // left the total as well as the grid.
        QCOMPARE(w().标签17->text(), total);
        if (removed) {
            QCOMPARE(pane().dialogs().shown().last().text,
                     QStringLiteral("  药品剂量已经超出库存数量，请及时补充库存，届时将该药品无法录入！"));
            QCOMPARE(pane().names(), QStringList{QStringLiteral("甘草")});
            QCOMPARE(w().标签260->text(), QStringLiteral("1"));
            // Row r no longer exists here, so the cell checks below would have nothing to read.
            return;
        }
        QVERIFY(pane().dialogs().shown().isEmpty());
        QCOMPARE(pane().grid().cellNumber(r, column::amount), amount);
        QCOMPARE(pane().grid().cellText(r, column::quantity), kept);
        const int expectedColour = leftPage == 2 ? colour : redRow; // untested rows keep their colour
        for (int c = 0; c < column::count; ++c)
            QCOMPARE(pane().grid().cellBackground(r, c), expectedColour);
    }

    void aTickIsTestedOnTheTickedRow()
    {
        // 1 g of 当归 in stock.
        QVERIFY(pane().store(QStringLiteral("中草药"), {{"黄芪 15g", "hq", 0.5, 2, 0.5}, {"当归 10g", "dg", 1, 0.001, 0}}));
        // The stock test applies on left page 2; on another page the tick would not be tested and
        // the queued answer would stay pending.
        w().高级选择夹_左->setCurrentPage(2);
        w().高级选择夹_主->setCurrentPage(2);
        pane().addRow(QStringLiteral("黄芪"), 0.5, 15, QStringLiteral("g"), 7.5);
        pane().addRow(QStringLiteral("当归"), 1, 10, QStringLiteral("g"), 10);
        // The current cell starts on the other row. Were the test made on that row, 15 g of 黄芪
        // would fit its 2000 g and nothing would be refused.
        pane().grid().setCurrentCell(1, column::quantity);
        // 10 g of 当归 exceed its stock: the test refuses it, and it is that row that goes.
        pane().dialogs().answer(platform::AnswerOk);
        pane().grid().setColumnWidth(column::check, 40); // room for the box on a small test screen
        tickByMouse(pane().grid(), 2);
        QCOMPARE(pane().dialogs().pending(), 0);
        QCOMPARE(pane().names(), QStringList{QStringLiteral("黄芪")});
        // What remains is 0.5 × 15 = 7.5, so the total was renewed after the row went.
        QCOMPARE(w().标签17->text(), QStringLiteral("7.5"));
    }

    void aQuantityBelowZeroIsRefused_data()
    {
        QTest::addColumn<int>("leftPage");
        QTest::addColumn<QString>("typed");
        QTest::newRow("in-patient") << 0 << "-10";
        QTest::newRow("outpatient") << 2 << "-10";
        QTest::newRow("full-width minus") << 2 << "－１０";
        // Cut to a whole number this would be 0, which is accepted as a quantity. The sign
        // therefore has to be judged on the value as typed, before the fraction is dropped.
        QTest::newRow("a fraction") << 0 << "-0.5";
    }

    void aQuantityBelowZeroIsRefused()
    {
        QFETCH(int, leftPage);
        QFETCH(QString, typed);
        QVERIFY(pane().store(QStringLiteral("中草药"), {{"黄芪 15g", "hq", 0.12, 2, 0}}));
        w().高级选择夹_左->setCurrentPage(leftPage);
        pane().addRow(QStringLiteral("甘草"), 1, 3, QStringLiteral("g"), 3);
        const int r = pane().addRow(QStringLiteral("黄芪"), 0.12, QStringLiteral("15"), QStringLiteral("g"), 1.8);
        // addRow leaves the total label alone, so it is brought up to 3 + 0.12 × 15 = 4.8 here.
        // Without this the later comparison could not tell an unchanged bill from one never
        // computed.
        updatePrescriptionTotal();
        QCOMPARE(w().标签17->text(), QStringLiteral("4.8"));
        pane().dialogs().answer(platform::AnswerOk);
        typeIntoCell(pane().grid(), r, column::quantity, typed);
        QCOMPARE(pane().dialogs().pending(), 0);
        QCOMPARE(pane().dialogs().shown().size(), 1);
        QCOMPARE(pane().dialogs().shown().at(0).text, QStringLiteral("  药品数量不能小于0，请重新输入！"));
        QCOMPARE(pane().dialogs().shown().at(0).style, 16);
        // The row keeps what it had; the bill is not lowered.
        QCOMPARE(pane().names(), (QStringList{QStringLiteral("甘草"), QStringLiteral("黄芪")}));
        QCOMPARE(pane().grid().cellText(r, column::quantity), QStringLiteral("15"));
        QCOMPARE(pane().grid().cellText(r, column::amount), QStringLiteral("1.8"));
        QCOMPARE(w().标签17->text(), QStringLiteral("4.8"));
        // Zero is a quantity.
        typeIntoCell(pane().grid(), r, column::quantity, QStringLiteral("0"));
        // Still the one message from the negative entry: zero raised no second one. The row now
        // adds 0.12 × 0 = 0, which leaves the 3 of 甘草.
        QCOMPARE(pane().dialogs().shown().size(), 1);
        QCOMPARE(w().标签17->text(), QStringLiteral("3"));
    }

    void rowsAndTotalsRoundCentsAlike()
    {
        // 0.095 × 3 = 0.285, held in binary as 0.28499999...
        w().高级选择夹_左->setCurrentPage(0);
        // Left page 0 keeps the stock test out of this case, so only the rounding is at work.
        const int r = pane().addRow(QStringLiteral("鹿茸片"), 0.095, 1, QStringLiteral("g"), 0.095);
        typeIntoCell(pane().grid(), r, column::quantity, QStringLiteral("3"));
        QCOMPARE(w().标签17->text(), QStringLiteral("0.29"));
        // Reads the display text through the model, that is, what the user sees in the cell. Plain
        // rounding of the binary value would show 0.28 here and could differ from the total.
        QCOMPARE(pane().grid().model()->index(r, column::amount).data().toString(), QStringLiteral("0.29"));
    }

    void everyRowShowsItsNumber()
    {
        // Rebuilt from stored lines (one too short to make a row), then one more added.
        loadDrugGrid(QStringLiteral("黄芪|0.5|7|g|3.5\r\n甘草|0.25\r\n当归|1|2|g|2"), 1);
        // The short line for 甘草 made no row, so 当归 took number 2 and this one has to show 3.
        pane().addRow(QStringLiteral("大枣"), 0.2, 5, QStringLiteral("枚"), 1);
        QCOMPARE(pane().names(), (QStringList{QStringLiteral("黄芪"), QStringLiteral("当归"), QStringLiteral("大枣")}));
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(pane().grid().model()->index(r, column::check).data().toString(), QString::number(r));
        // Total and count are still those of loadDrugGrid, 3.5 + 2 = 5.5 over two rows. Adding a
        // row updates neither; the caller has to do that, and the 1 of 大枣 is missing until then.
        QCOMPARE(w().标签17->text(), QStringLiteral("5.5"));
        QCOMPARE(w().标签260->text(), QStringLiteral("2"));
    }

    void onlyTheCheckMarkAndTheQuantityCanBeEdited()
    {
        GridControl &grid = pane().grid();
        const int r = pane().addRow(QStringLiteral("黄芪"), 1, 1, QStringLiteral("g"), 1);
        // Starts at 1 because column 0 is the check column, which has no text editor and is tried
        // with the space key below.
        for (int c = 1; c < column::count; ++c) {
            grid.setCurrentCell(r, c);
            grid.editItem(grid.item(r, c));
            auto *editor = grid.viewport()->findChild<QLineEdit *>();
            QCOMPARE(editor != nullptr && editor->isVisible(), c == column::quantity);
            // Escape closes an editor without storing anything. One left open would be found again
            // in the next column and make that column look editable.
            if (editor)
                QTest::keyClick(editor, Qt::Key_Escape);
            QApplication::processEvents();
        }
        grid.setCurrentCell(r, column::check);
        QTest::keyClick(grid.viewport(), Qt::Key_Space);
        QVERIFY(grid.isCellChecked(r, column::check));
    }

    void totalsWithAndWithoutADose()
    {
        updatePrescriptionTotal();
        QCOMPARE(w().标签17->text(), QStringLiteral("0"));
        pane().addRow(QStringLiteral("黄芪"), 0.5, 7, QStringLiteral("g"), 3.5);
        pane().addRow(QStringLiteral("甘草"), 0.25, 5, QStringLiteral("g"), QStringLiteral("1.25"));
        // An amount that is not a number adds 0 to the total, but the row is still counted: hence
        // 3.5 + 1.25 = 4.75 over 3 rows.
        pane().addRow(QStringLiteral("坏行"), 1, 1, QStringLiteral("g"), QStringLiteral("abc"));

        // A reopened prescription with a stored dose count of 0 leaves the combo unselected.
        w().组合框4->selectItem(-1);
        w().标签260->setText(QStringLiteral("old"));
        // With no dose selected this routine reckons with one dose and leaves the combo as it is,
        // whereas updatePrescriptionTotal() below selects index 0. Code that must not alter the
        // combo depends on this difference.
        updatePrescriptionTotalAndCount();
        QCOMPARE(w().标签17->text(), QStringLiteral("4.75"));
        QCOMPARE(w().标签260->text(), QStringLiteral("3"));
        QCOMPARE(w().组合框4->selectedIndex(), -1);
        updatePrescriptionTotal();
        QCOMPARE(w().组合框4->selectedIndex(), 0);
        QCOMPARE(w().标签17->text(), QStringLiteral("4.75"));

        // Index 2 is three doses, and both routines have to agree on 4.75 × 3 = 14.25.
        w().组合框4->selectItem(2);
        updatePrescriptionTotal();
        QCOMPARE(w().标签17->text(), QStringLiteral("14.25"));
        updatePrescriptionTotalAndCount();
        QCOMPARE(w().标签17->text(), QStringLiteral("14.25"));

        // Choosing a dose is the user's: the total follows.
        w().组合框4->selectItem(1);
        // Emitted by hand to stand for the user's choice, since activated is the signal a combo
        // box sends when the user picks an item. The result is 4.75 × 2 = 9.5.
        emit w().组合框4->activated(1);
        QCOMPARE(w().标签17->text(), QStringLiteral("9.5"));
        // Showing the prescription page selects dose 1 when the combo has none.
        w().组合框4->selectItem(-1);
        // Leaves the prescription page first, so that going to page 2 is a real change of page.
        w().高级选择夹_主->setCurrentPage(0);
        w().高级选择夹_主->setCurrentPage(2);
        QCOMPARE(w().组合框4->selectedIndex(), 0);
    }

    // Amounts are doubles: a half cent held just below (1.005 is 1.00499999...) still rounds
    // up, and a real 0.28499 still rounds down.
    void totalsRoundHalfCentsUp_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<int>("doses");
        QTest::addColumn<QString>("total");
        QTest::newRow("1.005") << QStringList{"1.005"} << 1 << "1.01";
        QTest::newRow("0.285") << QStringList{"0.285"} << 1 << "0.29";
        // The product is rounded, not the amount: 0.145 × 3 = 0.435 gives 0.44, while rounding to
        // 0.15 first would give 0.45.
        QTest::newRow("0.145 times 3 doses") << QStringList{"0.145"} << 3 << "0.44";
        // The sum 4.015 lies on a half cent that neither amount shows by itself at the larger
        // size, so the correction must also work after adding.
        QTest::newRow("4.01 and 0.005") << QStringList{"4.01", "0.005"} << 1 << "4.02";
        QTest::newRow("below the half cent") << QStringList{"0.28499"} << 1 << "0.28";
    }
    void totalsRoundHalfCentsUp()
    {
        QFETCH(QStringList, amounts);
        QFETCH(int, doses);
        QFETCH(QString, total);
        // Price and quantity are both 1, so a total of 1.01 can come only from the stored amount.
        // It is stored as a double to bring the binary error into the sum.
        for (const QString &amount : amounts)
            pane().addRow(QStringLiteral("黄芪"), 1, 1, QStringLiteral("g"), amount.toDouble());
        w().组合框4->selectItem(doses - 1);
        updatePrescriptionTotal();
        QCOMPARE(w().标签17->text(), total);
    }

    void clearTickedRows()
    {
        // A marker text: with nothing ticked the count is refreshed, but the total must not be
        // written at all.
        w().标签17->setText(QStringLiteral("kept"));
        w().按钮_清空所选->click();
        QCOMPARE(w().标签260->text(), QStringLiteral("0"));
        QCOMPARE(w().标签17->text(), QStringLiteral("kept"));

        for (const char *name : {"a", "b", "c", "d", "e"})
            pane().addRow(QString::fromUtf8(name), 1, 1, QStringLiteral("g"), 1);
        // Takes in the first and last rows. Removing a row moves those below it up, so c would
        // slide from row 3 to row 2 once a is gone; the deletion has to allow for that to leave
        // exactly b and d.
        for (int r : {1, 3, 5})
            pane().grid().setCell(r, column::check, GridControl::Check, true);
        w().按钮_清空所选->click();
        QCOMPARE(pane().names(), (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
        QCOMPARE(w().标签260->text(), QStringLiteral("2"));
        QCOMPARE(w().标签17->text(), QStringLiteral("2"));
    }

    void clearAllAsksFirst()
    {
        pane().addRow(QStringLiteral("黄芪"), 1, 2, QStringLiteral("g"), 2);
        // Answers are used in the order queued: the first click is cancelled and must leave the
        // row, the second is confirmed.
        pane().dialogs().answer(platform::AnswerCancel).answer(platform::AnswerOk);
        w().按钮_清空全部->click();
        QCOMPARE(pane().names(), QStringList{QStringLiteral("黄芪")});
        w().按钮_清空全部->click();
        QCOMPARE(pane().dialogs().pending(), 0);
        QCOMPARE(pane().dialogs().shown().at(0).text,
                 QStringLiteral("  请谨慎执行此命令，清空后若想恢复表中数据点击退出重选该患者即可（即不保存），"
                                "点击[确认]继续清空所有数据！"));
        QCOMPARE(pane().dialogs().shown().at(0).style, 33);
        // The header row survives the clearing.
        QCOMPARE(pane().grid().rowCount(), 1);
        QCOMPARE(w().标签260->text(), QStringLiteral("0"));
        QCOMPARE(w().标签17->text(), QStringLiteral("0"));
    }

    void checkAllAndInvert()
    {
        loadDrugGrid(QStringLiteral("a|1|1|g|1\r\nb|1|1|g|1\r\nc|1|1|g|1"), 1);
        // Replaces the number 2 in this cell with a ticked box, while rows 1 and 3 keep their
        // numbers. The marks below thus start from a mixture of both kinds of cell.
        pane().grid().setCell(2, column::check, GridControl::Check, true);
        const auto marks = [&] {
            QList<bool> m;
            for (int r = 1; r < pane().grid().rowCount(); ++r)
                m << pane().grid().isCellChecked(r, column::check);
            return m;
        };
        // A line number in the check column reads as not ticked.
        QCOMPARE(marks(), (QList<bool>{false, true, false}));
        w().按钮_反选->click();
        QCOMPARE(marks(), (QList<bool>{true, false, true}));
        w().按钮_反选->click();
        QCOMPARE(marks(), (QList<bool>{false, true, false}));
        // Starts from a grid where row 2 is already ticked, which must stay so: this button sets
        // every mark and does not toggle.
        w().按钮_全选->click();
        QCOMPARE(marks(), (QList<bool>{true, true, true}));
    }

    void deleteTheCurrentRow()
    {
        QAction *deleteRow = w().menuItem(w().处方计价, QStringLiteral("删除行"));
        QVERIFY(deleteRow);
        // Cell (-1, -1) means no current cell. The action is tried this way on an empty grid and
        // again with two rows present, and neither may ask or delete.
        pane().grid().setCurrentCell(-1, -1);
        deleteRow->trigger(); // no current row: no question
        pane().addRow(QStringLiteral("黄芪"), 1, 2, QStringLiteral("g"), 2);
        pane().addRow(QStringLiteral("甘草"), 1, 3, QStringLiteral("g"), 3);
        pane().grid().setCurrentCell(-1, -1);
        deleteRow->trigger();
        QVERIFY(pane().dialogs().shown().isEmpty());

        // The deletion goes by the current row; the column does not matter, so one other than the
        // name is chosen, and the question still has to quote 黄芪.
        pane().grid().setCurrentCell(1, column::unit);
        pane().dialogs().answer(platform::AnswerCancel).answer(platform::AnswerOk);
        deleteRow->trigger();
        // Header plus both drugs: the cancelled question deleted nothing.
        QCOMPARE(pane().grid().rowCount(), 3);
        deleteRow->trigger();
        QCOMPARE(pane().dialogs().pending(), 0);
        QCOMPARE(pane().dialogs().shown().at(0).text, QStringLiteral("  请确认是否继续删除药名 [ 黄芪 ] ，删除后将不能被恢复！"));
        QCOMPARE(pane().names(), QStringList{QStringLiteral("甘草")});
        QCOMPARE(w().标签17->text(), QStringLiteral("3"));
        QCOMPARE(w().标签260->text(), QStringLiteral("1"));
    }

    void hideAndShowPrices()
    {
        // Showing the prices again reads the widths from these globals. Two different values would
        // reveal a mix-up between the columns, and neither is 0, so the return from hidden is
        // visible.
        retailPriceColumnWidth = 47;
        amountColumnWidth = 53;
        w().选择框1->click();
        QVERIFY(w().选择框1->isChecked());
        QCOMPARE(pane().grid().columnWidth(column::retailPrice), 0);
        QCOMPARE(pane().grid().columnWidth(column::amount), 0);
        // isHidden() tells the label's own state. isVisible() would also be false whenever a
        // parent is not shown.
        QVERIFY(w().标签17->isHidden());
        w().选择框1->click();
        QCOMPARE(pane().grid().columnWidth(column::retailPrice), 47);
        QCOMPARE(pane().grid().columnWidth(column::amount), 53);
        QVERIFY(!w().标签17->isHidden());
    }

    void cashierFromTheTotal_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("due");
        // No form may open for 0.8 or for an empty total, while 1 is enough to open it. The due
        // amount is always shown with two decimals.
        QTest::newRow("below one") << "0.8" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("twelve and a half") << "12.5" << "12.50";
        QTest::newRow("one") << "1" << "1.00";
    }

    void cashierFromTheTotal()
    {
        QFETCH(QString, total);
        QFETCH(QString, due);
        w().标签17->setText(total);
        QString shownDue;
        if (!due.isEmpty()) {
            // The label is read while the form is open, from within the callback. Capturing by
            // reference works because the callback runs during the double click below, inside this
            // function.
            pane().dialogs().answerForm([&](QDialog &form) {
                shownDue = form.findChild<QLabel *>(QStringLiteral("标签_应收金额"))->text();
                return int(QDialog::Accepted);
            });
        }
        QTest::mouseDClick(w().标签17, Qt::LeftButton);
        QCOMPARE(pane().dialogs().pending(), 0);
        // When no form is expected, the empty string shows that the callback never ran.
        QCOMPARE(shownDue, due);
    }

    void loadStoredDrugLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("doses");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("count");
        QTest::newRow("empty") << "" << 3 << "0" << "0";
        QTest::newRow("dose 0 counts as 1") << "黄芪|0.5|7|g|3.5\r\n甘草|0.25|5|g|1.25" << 0 << "4.75" << "2";
        QTest::newRow("three doses") << "黄芪|0.5|7|g|3.5\r\n甘草|0.25|5|g|1.25" << 3 << "14.25" << "2";
        // The extra field does not disturb the reckoning: 3.5 × 2 doses = 7.
        QTest::newRow("a 6-field line still counts") << "黄芪|0.5|7|g|3.5|x" << 2 << "7" << "1";
    }

    void loadStoredDrugLines()
    {
        QFETCH(QString, text);
        QFETCH(int, doses);
        QFETCH(QString, total);
        QFETCH(QString, count);
        pane().addRow(QStringLiteral("旧药"), 1, 1, QStringLiteral("g"), 1);
        // Index 4 is five doses, a number no data row uses. A total taken from the combo instead
        // of the argument would therefore be wrong in each row that has a non-zero amount.
        w().组合框4->selectItem(4);
        loadDrugGrid(text, doses);
        QCOMPARE(w().标签17->text(), total);
        QCOMPARE(w().标签260->text(), count);
        QCOMPARE(w().组合框4->selectedIndex(), 4); // the callers set the dose combo
    }

    void copyTickedRowsAndPasteThemBack()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        pane().addRow(QStringLiteral("黄芪"), 0.5, 7, QStringLiteral("g"), 3.5);
        pane().addRow(QStringLiteral("阿莫西林胶囊"), 12.0, 2.0, QStringLiteral("盒"), 24.0);
        // These three columns have no width, yet a copy has to carry them; the paste further down
        // has to drop them.
        pane().grid().setCell(2, column::specification, GridControl::Plain, QStringLiteral("0.25g×24粒"));
        pane().grid().setCell(2, column::usage, GridControl::Plain, QStringLiteral("口服"));
        pane().grid().setCell(2, column::dosageForm, GridControl::Plain, QStringLiteral("胶囊剂"));
        pane().addRow(QStringLiteral("当归"), 1, 1, QStringLiteral("g"), 1);
        pane().grid().setCell(2, column::check, GridControl::Check, true);
        pane().dialogs().answer(platform::AnswerOk);
        w().按钮_复制->click();
        QCOMPARE(pane().dialogs().shown().at(0).text, QStringLiteral("  所选数据已复制！"));
        QCOMPARE(pane().dialogs().shown().at(0).style, 64);
        QCOMPARE(clipboard->text(), QStringLiteral("阿莫西林胶囊|12|2|盒|24|0.25g×24粒|口服|胶囊剂"));
        // Kept aside because the next copy empties the clipboard.
        const QString copied = clipboard->text();

        // Nothing ticked: the clipboard is emptied, and the message still comes.
        pane().grid().setCell(2, column::check, GridControl::Check, false);
        pane().dialogs().answer(platform::AnswerOk);
        w().按钮_复制->click();
        QCOMPARE(pane().dialogs().pending(), 0);
        QCOMPARE(clipboard->text(), QString());
        pane().dialogs().answer(platform::AnswerOk);
        w().按钮_粘贴->click();
        QCOMPARE(pane().dialogs().shown().last().text, QStringLiteral("  剪切板中无数据！"));
        QCOMPARE(pane().dialogs().shown().last().style, 16);

        // Back into an empty grid: name, price, quantity, unit and amount, no hidden fields.
        clipboard->setText(copied);
        // Without emptying, the pasted drug would meet its own row of the same name and raise the
        // duplicate question.
        emptyDrugGrid(pane().grid());
        w().按钮_粘贴->click();
        QCOMPARE(pane().dialogs().pending(), 0);
        QCOMPARE(pane().names(), QStringList{QStringLiteral("阿莫西林胶囊")});
        QCOMPARE(pane().grid().cellText(1, column::retailPrice), QStringLiteral("12"));
        QCOMPARE(pane().grid().cellText(1, column::quantity), QStringLiteral("2"));
        QCOMPARE(pane().grid().cellText(1, column::unit), QStringLiteral("盒"));
        QCOMPARE(pane().grid().cellText(1, column::amount), QStringLiteral("24"));
        QCOMPARE(pane().grid().cellText(1, column::specification), QString());
        QCOMPARE(w().标签17->text(), QStringLiteral("24"));
    }

    void pasteIntoAnEmptyGridEndsTheParking()
    {
        QGuiApplication::clipboard()->setText(
            QStringLiteral("阿莫西林胶囊|12|2|盒|24|0.25g×24粒|口服|胶囊剂\r\n黄芪|0.5|7|g|3.5"));
        // Stands for a parked document; its content does not matter, only that the paste leaves
        // the variable empty.
        parkedPrescriptionDocument = QByteArray("parked");
        w().组合框4->selectItem(1);
        w().按钮_粘贴->click();
        QVERIFY(pane().dialogs().shown().isEmpty());
        QCOMPARE(pane().names(), (QStringList{QStringLiteral("阿莫西林胶囊"), QStringLiteral("黄芪")}));
        QCOMPARE(pane().grid().cellText(1, column::quantity), QStringLiteral("2"));
        QCOMPARE(pane().grid().cellText(1, column::unit), QStringLiteral("盒"));
        QCOMPARE(pane().grid().cellText(1, column::specification), QString());
        QVERIFY(parkedPrescriptionDocument.isEmpty());
        // Two doses are selected, so the total is (24 + 3.5) × 2 = 55. The count below stays at 2,
        // as it counts rows and not doses.
        QCOMPARE(w().标签17->text(), QStringLiteral("55"));
        QCOMPARE(w().标签260->text(), QStringLiteral("2"));
    }

    void copyOnTheLibraryPageReturnsToTheParkedPrescription()
    {
        w().办公组件_处方->insertTextAtCaret(QStringLiteral("停放的处方"));
        // The bytes must be taken while the text is in the editor. The editor is then emptied, so
        // finding the text again after the copy proves that it came from the parked bytes.
        parkedPrescriptionDocument = w().办公组件_处方->getBytes();
        parkedLeftPage = 2;
        parkedPrescriptionNames = QStringList{QStringLiteral("张三1|一"), QStringLiteral("张三1|二")};
        w().办公组件_处方->loadBytes({});
        w().高级选择夹_左->setCurrentPage(3);
        w().高级选择夹_主->setCurrentPage(1);
        // Has to come before the copy, which takes its line from this grid and then empties it for
        // the returning prescription.
        loadDrugGrid(QStringLiteral("黄芪|0.5|7|g|3.5"), 1);
        pane().grid().setCell(1, column::check, GridControl::Check, true);
        pane().dialogs().answer(platform::AnswerOk);
        w().按钮_复制->click();
        QCOMPARE(pane().dialogs().pending(), 0);
        // A copied line has eight fields even if the row was loaded from five: the three hidden
        // ones are written empty.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("黄芪|0.5|7|g|3.5|||"));
        QCOMPARE(w().高级选择夹_左->currentPage(), 2);
        QVERIFY(w().办公组件_处方->plainText().contains(QStringLiteral("停放的处方")));
        QCOMPARE(w().组合框_处方->itemCount(), 2);
        QCOMPARE(w().组合框_处方->itemText(1), QStringLiteral("张三1|二"));
        // The names are listed again, but none is chosen.
        QCOMPARE(w().组合框_处方->selectedIndex(), -1);
        QCOMPARE(w().标签15->text(), QStringLiteral("中医处方"));
        QCOMPARE(pane().grid().rowCount(), 1);
        QCOMPARE(w().标签17->text(), QStringLiteral("0"));
        QCOMPARE(w().标签260->text(), QStringLiteral("0"));
        QCOMPARE(w().高级选择夹_主->currentPage(), 2);
        QVERIFY(!parkedPrescriptionDocument.isEmpty()); // until the next paste

        // Copied elsewhere, nothing moves.
        pane().dialogs().answer(platform::AnswerOk);
        // The main page is 1 as before and a document is still parked, but the return moved the
        // left side from page 3 to page 2. It is that page which decides whether a copy goes back.
        w().高级选择夹_主->setCurrentPage(1);
        w().按钮_复制->click();
        QCOMPARE(w().高级选择夹_主->currentPage(), 1);
    }

    void aClickInTheGridHidesTheSuggestions()
    {
        const int r = pane().addRow(QStringLiteral("黄芪"), 1, 1, QStringLiteral("g"), 1);
        w().列表框1->show();
        // The name cell is clicked, not the check box, so the hiding cannot be a side effect of
        // ticking.
        QTest::mouseClick(pane().grid().viewport(), Qt::LeftButton, {},
                          pane().grid().visualRect(pane().grid().model()->index(r, column::name)).center());
        QVERIFY(w().列表框1->isHidden());
    }
};

// The moc file has to be included after this class, because a class with Q_OBJECT that is declared
// in a .cpp file has no header for its meta-object code to come from.
QTEST_MAIN(TestDrugGrid)
#include "test_drug_grid.moc"
