// GridControl: the header row, typed cells, rows, kinds, colours, and the user's edits with
// their guard and notification.
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include "platform/grid/gridcontrol.h"

using platform::GridControl;

namespace {

// A drug grid as the prescription pane lays it out.
struct DrugGrid {
    // Ten columns to match the ten headings below. Row 0 exists from the start and holds them, so
    // the first drug added lands in row 1.
    GridControl grid{10};
    DrugGrid()
    {
        // The order here fixes the column numbers the tests use: 0 for ticks, 1 for the name, 3
        // for the retail price, 4 for the quantity and 6 for the total. The loop below counts to
        // ten, so the array must not become shorter than that.
        const char *headers[] = {"N", "药品名称", "进价", "零售价", "数量", "单位", "合计", "规格", "用法", "剂型2"};
        for (int c = 0; c < 10; ++c)
            grid.setCell(0, c, GridControl::Plain, QString::fromUtf8(headers[c]));
        grid.setColumnKind(0, GridControl::CheckColumn);
        // Both prices and the total are money columns; the quantity stays plain, so the tests can
        // tell stored text from formatted text.
        for (int c : {2, 3, 6})
            grid.setColumnKind(c, GridControl::MoneyColumn);
        grid.resize(500, 300);
    }
    // Fills in just the name, retail price and quantity, and returns the new row's number. The
    // quantity is a QVariant so that a test can store it as a number or as text, as stored drug
    // lines may hold it.
    int addDrug(const QString &name, double price, const QVariant &quantity)
    {
        grid.appendRow();
        // The count includes the header: after the first drug it is 2, which gives row 1.
        const int r = grid.rowCount() - 1;
        grid.setCell(r, 1, GridControl::Plain, name);
        grid.setCell(r, 3, GridControl::Plain, price);
        grid.setCell(r, 4, GridControl::Plain, quantity);
        return r;
    }
    // In viewport coordinates, which is why the simulated clicks go to grid.viewport() and not to
    // the grid itself.
    QPoint cellCentre(int row, int column) const
    {
        return grid.visualRect(grid.model()->index(row, column)).center();
    }
};

} // namespace

class TestGrid : public QObject {
    Q_OBJECT
private slots:
    // One stored value per line, with what cellText, cellNumber and cellInteger must make of it.
    // The text comes back exactly as stored, and reading a number never fails: what cannot be read
    // as one gives 0.
    void valuesKeepTheirKind_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<qint64>("integer");
        // The integer drops the fraction and does not round: 12.5 gives 12.
        QTest::newRow("number") << QVariant(12.5) << "12.5" << 12.5 << qint64(12);
        QTest::newRow("whole number") << QVariant(20.0) << "20" << 20.0 << qint64(20);
        QTest::newRow("small") << QVariant(0.001) << "0.001" << 0.001 << qint64(0);
        QTest::newRow("int") << QVariant(7) << "7" << 7.0 << qint64(7);
        QTest::newRow("numeric text") << QVariant(QStringLiteral("2.7")) << "2.7" << 2.7 << qint64(2);
        // Cut towards zero, so -2.7 gives -2 and not -3.
        QTest::newRow("negative text") << QVariant(QStringLiteral("-2.7")) << "-2.7" << -2.7 << qint64(-2);
        // A null QString still has the string type, so the cell must come back as text and not as
        // an empty variant.
        QTest::newRow("empty text") << QVariant(QString()) << "" << 0.0 << qint64(0);
        QTest::newRow("not a number") << QVariant(QStringLiteral("黄芪")) << "黄芪" << 0.0 << qint64(0);
        QTest::newRow("blanks around") << QVariant(QStringLiteral(" 15 ")) << " 15 " << 15.0 << qint64(15);
        QTest::newRow("infinite text") << QVariant(QStringLiteral("inf")) << "inf" << 0.0 << qint64(0);
        // As a Chinese input method types them.
        QTest::newRow("full-width digits") << QVariant(QStringLiteral("１５．５")) << "１５．５" << 15.5 << qint64(15);
        QTest::newRow("full-width minus") << QVariant(QStringLiteral("－３")) << "－３" << -3.0 << qint64(-3);
        QTest::newRow("ideographic blanks") << QVariant(QStringLiteral("\u3000１２\u3000")) << "\u3000１２\u3000" << 12.0
                                            << qint64(12);
    }
    void valuesKeepTheirKind()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(qint64, integer);
        DrugGrid g;
        g.grid.appendRow();
        g.grid.setCell(1, 4, GridControl::Plain, stored);
        // The lines of data hold either text or a number, so comparing "is it text" before and
        // after storing covers both kinds in one check.
        const bool storedNumber = stored.typeId() != QMetaType::QString;
        QCOMPARE(g.grid.getCell(1, 4).typeId() == QMetaType::QString, !storedNumber);
        QCOMPARE(g.grid.cellText(1, 4), text);
        QCOMPARE(g.grid.cellNumber(1, 4), number);
        QCOMPARE(g.grid.cellInteger(1, 4), integer);
    }

    void moneyColumnsShowTwoDecimalsAndKeepTheNumber()
    {
        DrugGrid g;
        const int r = g.addDrug(QStringLiteral("黄芪"), 12.5, 3);
        const QModelIndex price = g.grid.model()->index(r, 3);
        QCOMPARE(price.data(Qt::DisplayRole).toString(), QStringLiteral("12.50"));
        // Tested as a bit because the alignment may also carry a vertical flag.
        QVERIFY(price.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
        // The two decimals belong to the display role alone; the cell's own text remains 12.5.
        QCOMPARE(g.grid.cellText(r, 3), QStringLiteral("12.5"));
        // A number held as text (a row rebuilt from stored drug lines) shows as money too and
        // keeps its text; a text that is no number shows as it is.
        g.grid.setCell(r, 6, GridControl::Plain, QStringLiteral("37.5"));
        QCOMPARE(g.grid.model()->index(r, 6).data().toString(), QStringLiteral("37.50"));
        QCOMPARE(g.grid.cellText(r, 6), QStringLiteral("37.5"));
        g.grid.setCell(r, 6, GridControl::Plain, QStringLiteral("另计"));
        QCOMPARE(g.grid.model()->index(r, 6).data().toString(), QStringLiteral("另计"));
        // Cents are rounded half up, as totals are: 0.285 is held as 0.28499999...
        const struct {
            QVariant value;
            const char *shown;
        } amounts[] = {{0.285, "0.29"},  {1.005, "1.01"}, {0.284, "0.28"}, {QStringLiteral("２．５"), "2.50"},
                       {3300.0, "3300.00"}, {999999.99, "999999.99"}, {-0.001, "0.00"}};
        // 1.005 is also held slightly below its written value, so plain rounding would give 1.00
        // where 1.01 is wanted. The last amount rounds to zero and must lose its minus sign as
        // well.
        for (const auto &a : amounts) {
            g.grid.setCell(r, 6, GridControl::Plain, a.value);
            QCOMPARE(g.grid.model()->index(r, 6).data().toString(), QString::fromUtf8(a.shown));
        }
        // The heading sits in a money column too, and must come through the formatting untouched.
        QCOMPARE(g.grid.model()->index(0, 3).data().toString(), QStringLiteral("零售价"));
    }

    void checkCellsHoldTrueOrFalse()
    {
        DrugGrid g;
        const int r = g.addDrug(QStringLiteral("甘草"), 1, 1);
        // A check cell nobody has written to reads as not ticked.
        QVERIFY(!g.grid.isCellChecked(r, 0));
        g.grid.setCell(r, 0, GridControl::Check, true);
        QVERIFY(g.grid.isCellChecked(r, 0));
        QCOMPARE(g.grid.getCell(r, 0), QVariant(true));
        const QModelIndex index = g.grid.model()->index(r, 0);
        // Beside the box: the row's number, ticked or not.
        QCOMPARE(index.data(Qt::DisplayRole).toString(), QStringLiteral("1"));
        // A line number written into the check column reads as not ticked and is kept.
        g.grid.setCell(r, 0, GridControl::Plain, QStringLiteral("3"));
        QVERIFY(!g.grid.isCellChecked(r, 0));
        QCOMPARE(g.grid.getCell(r, 0).toString(), QStringLiteral("3"));
        QCOMPARE(index.data(Qt::DisplayRole).toString(), QStringLiteral("1"));
        QCOMPARE(index.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    void columnsFitTheGridAboveTheirMinimums()
    {
        GridControl grid(4);
        // The frame on both sides and a scroll bar's width are added, so that exactly 200 pixels
        // are left for the columns whatever the style.
        grid.resize(200 + 2 * grid.frameWidth() + grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent), 100);
        const auto widths = [&] {
            QList<int> w;
            for (int c = 0; c < 4; ++c)
                w << grid.columnWidth(c);
            return w;
        };
        grid.setColumnMinimumWidth(2, 70);
        // Room enough: only the column below its minimum changes.
        for (int c = 0; c < 4; ++c)
            grid.setColumnWidth(c, 40);
        // Both ends of the range are included. The widths come to 40 + 40 + 70 + 40 = 190, which
        // fits in 200, so nothing has to shrink.
        grid.fitColumns(0, 3);
        QCOMPARE(widths(), (QList<int>{40, 40, 70, 40}));
        // Too wide: the others shrink in proportion to make room for the minimum.
        const int before[] = {100, 50, 20, 50};
        for (int c = 0; c < 4; ++c)
            grid.setColumnWidth(c, before[c]);
        grid.fitColumns(0, 3);
        // The minimum takes 70 of the 200 pixels. Column 0 gets 130 * 100 / 200 = 65, and the
        // columns of 50 get 32.5, cut to 32 so that the sum cannot exceed the room.
        QCOMPARE(widths(), (QList<int>{65, 32, 70, 32})); // 130 pixels shared 100:50:50
        // A hidden column stays hidden; columns outside the range are left alone.
        grid.setColumnWidth(0, 0);
        grid.setColumnWidth(1, 300);
        grid.setColumnWidth(3, 300);
        grid.fitColumns(0, 2);
        // Column 1 gets the whole 200 - 70 = 130: neither the hidden column nor column 3, outside
        // the range, counts against the room.
        QCOMPARE(widths(), (QList<int>{0, 130, 70, 300}));
    }

    void rowsAreAddedAndDeletedButNeverTheHeader()
    {
        DrugGrid g;
        QCOMPARE(g.grid.rowCount(), 1);
        for (int i = 0; i < 5; ++i)
            g.addDrug(QString::number(i), i, 1);
        QCOMPARE(g.grid.rowCount(), 6);
        // The names "0" to "4" stand in rows 1 to 5, so this removes "1" and brings "2" up to row
        // 2.
        QVERIFY(g.grid.deleteRow(2));
        QCOMPARE(g.grid.cellText(2, 1), QStringLiteral("2")); // the rows below moved up
        QVERIFY(!g.grid.deleteRow(0));
        QVERIFY(!g.grid.deleteRow(6));
        QVERIFY(!g.grid.deleteRow(-1));
        int deleted = 0;
        // Deleting row 1 repeatedly empties the grid from the top. It ends when only the header is
        // left and row 1 no longer exists, after the four remaining drugs.
        while (g.grid.deleteRow(1))
            ++deleted;
        QCOMPARE(deleted, 4);
        QCOMPARE(g.grid.rowCount(), 1);
        QCOMPARE(g.grid.cellText(0, 1), QStringLiteral("药品名称"));
        QCOMPARE(g.grid.getCell(3, 1), QVariant()); // no such cell
    }

    void rangeBackground()
    {
        DrugGrid g;
        g.addDrug(QStringLiteral("a"), 1, 1);
        g.addDrug(QStringLiteral("b"), 1, 1);
        QCOMPARE(g.grid.cellBackground(1, 5), 0xFFFFFF);
        // Colours are numbers with red in the lowest byte, so 0x0000FF is red and not blue, as the
        // brush read from the model confirms.
        g.grid.setRangeBackground(2, 0, 2, 9, 0x0000FF);
        QCOMPARE(g.grid.cellBackground(2, 9), 0x0000FF);
        QCOMPARE(g.grid.model()->index(2, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
        QCOMPARE(g.grid.cellBackground(1, 5), 0xFFFFFF);
        g.grid.setRangeBackground(1, 0, 99, 99, 0xFFFFFF); // clipped to the grid
        QCOMPARE(g.grid.cellBackground(2, 3), 0xFFFFFF);
    }

    void columnWidthZeroHidesAColumn()
    {
        DrugGrid g;
        g.grid.setColumnWidth(2, 0);
        g.grid.setColumnWidth(3, 100);
        // Wide enough for column 3 to be in view as a whole; otherwise fewer than its 100 pixels
        // would be counted.
        g.grid.resize(1200, 300);
        g.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        // Across the shown width no point lies in column 2; column 3 takes its 100 pixels.
        int pointsInThree = 0;
        for (int x = 0; x < g.grid.viewport()->width(); ++x) {
            QVERIFY2(g.grid.columnAt(x) != 2, qPrintable(QString::number(x)));
            pointsInThree += g.grid.columnAt(x) == 3;
        }
        QCOMPARE(pointsInThree, 100);
    }

    void theGuardDecidesWhichCellsTheUserEdits()
    {
        DrugGrid g;
        const int r = g.addDrug(QStringLiteral("黄芪"), 10, QStringLiteral("1"));
        // Points hold the column as x and the row as y, so the expected lists below read column
        // first.
        QList<QPoint> asked;
        g.grid.setEditGuard([&](int row, int column) {
            asked.append(QPoint(column, row));
            return column == 0 || column == 4;
        });
        g.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        g.grid.setCurrentCell(r, 1);
        g.grid.editItem(g.grid.item(r, 1));
        // An open editor would be found as the cell's index widget, so none here means that the
        // guard's refusal held.
        QVERIFY(!g.grid.indexWidget(g.grid.model()->index(r, 1)));
        g.grid.setCurrentCell(r, 4);
        g.grid.editItem(g.grid.item(r, 4));
        QVERIFY(g.grid.indexWidget(g.grid.model()->index(r, 4)));
        // The guard is asked once for each attempt, and making a cell current does not ask it.
        QCOMPARE(asked, (QList<QPoint>{QPoint(1, r), QPoint(4, r)}));
        // The header row is never edited, and the guard is not asked for it.
        g.grid.editItem(g.grid.item(0, 4));
        QCOMPARE(asked.size(), 2);
    }

    void aFinishedEditIsRaisedOnceTheEditorHasClosed()
    {
        DrugGrid g;
        const int r = g.addDrug(QStringLiteral("黄芪"), 10, QStringLiteral("1"));
        g.addDrug(QStringLiteral("甘草"), 2, QStringLiteral("3"));
        g.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        QList<QPoint> finished;
        // Starts at -2 because -1 is what currentRow gives when there is no current cell; a
        // handler that never ran therefore shows.
        int currentRowSeen = -2;
        connect(&g.grid, &GridControl::editFinished, this, [&](int row, int column) {
            finished.append(QPoint(column, row));
            currentRowSeen = g.grid.currentRow();
            g.grid.deleteRow(row); // as a refused stock check does: must be safe here
        });
        g.grid.setCurrentCell(r, 4);
        g.grid.editItem(g.grid.item(r, 4));
        // Qt makes cell editors children of the viewport, so the line edit is looked for there.
        auto *editor = g.grid.viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("2.7"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets a notification that waits in the event queue arrive before the checks.
        QApplication::processEvents();
        QCOMPARE(finished, (QList<QPoint>{QPoint(4, r)}));
        // The edited row was still the current one while the handler ran, before the handler
        // deleted it.
        QCOMPARE(currentRowSeen, r);
        // The header and 甘草 are left, and 甘草 has moved up to row 1.
        QCOMPARE(g.grid.rowCount(), 2);
        QCOMPARE(g.grid.cellText(1, 1), QStringLiteral("甘草"));

        // An edit that leaves the text as it was raises nothing.
        g.grid.setCurrentCell(1, 4);
        g.grid.editItem(g.grid.item(1, 4));
        editor = g.grid.viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(finished.size(), 1);
    }

    void aTickIsAnEditThatTheGuardCanRefuse()
    {
        DrugGrid g;
        const int r = g.addDrug(QStringLiteral("黄芪"), 10, 1);
        g.grid.setColumnWidth(0, 40);
        g.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        QSignalSpy finished(&g.grid, &GridControl::editFinished);
        // Captured by reference, so changing it later changes the guard's answer without setting a
        // new guard.
        bool allow = true;
        g.grid.setEditGuard([&](int, int) { return allow; });
        // The check box sits at the left of the cell.
        const QRect cell = g.grid.visualRect(g.grid.model()->index(r, 0));
        const QPoint box(cell.left() + g.grid.style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 3, cell.center().y());
        QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, box);
        QVERIFY(g.grid.isCellChecked(r, 0));
        QCOMPARE(finished.size(), 1);
        allow = false;
        QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, box);
        // The refused click leaves the tick as it was, and the count below shows that it raises no
        // notification either.
        QVERIFY(g.grid.isCellChecked(r, 0));
        QCOMPARE(finished.size(), 1);
        allow = true;
        // The space key acts on the current cell, so the check cell is made current first. The key
        // passes through the same guard and notification as the mouse.
        g.grid.setCurrentCell(r, 0);
        QTest::keyClick(g.grid.viewport(), Qt::Key_Space);
        QVERIFY(!g.grid.isCellChecked(r, 0));
        QCOMPARE(finished.size(), 2);
    }

    void theRightButtonAndTheGridEvent()
    {
        DrugGrid g;
        const int r = g.addDrug(QStringLiteral("黄芪"), 10, 1);
        g.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        QSignalSpy right(&g.grid, &GridControl::rightButtonPressed);
        QSignalSpy event(&g.grid, &GridControl::gridEvent);
        QTest::mouseClick(g.grid.viewport(), Qt::RightButton, {}, g.cellCentre(r, 1));
        QCOMPARE(right.size(), 1);
        QCOMPARE(right[0].at(0).toInt(), r);
        // A right click raises the general grid event as well as its own signal, while the left
        // click further down raises the grid event alone.
        QCOMPARE(event.size(), 1);
        QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, g.cellCentre(r, 3));
        QCOMPARE(right.size(), 1);
        QCOMPARE(event.size(), 2);
        // The second argument is the column, after the row.
        QCOMPARE(event[1].at(1).toInt(), 3);
        QCOMPARE(g.grid.currentRow(), r);
        QCOMPARE(g.grid.currentColumn(), 3);
    }
};

QTEST_MAIN(TestGrid)
#include "test_grid.moc"
