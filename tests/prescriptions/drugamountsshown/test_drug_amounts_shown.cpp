// The drug grid at the window's size, on the screens clinics use: the row numbers beside
// the boxes, every amount up to 999,999.99, prices up to 99,999.99 and the total read whole,
// also with rows enough to need the scroll bar.
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QWindow>

#include "../../shell/common/offscreenscreens.h"
#include "package/packagetest.h"
#include "prescriptions/druglinetext.h"
#include "prescriptions/prescriptionpane.h"
#include "shell/mainwindowlayout.h"

using platform::GridControl;
using namespace prescriptions;
using prescriptiontest::Pane;

namespace {

// The text a cell shows fits the room the style gives it (otherwise the view cuts it "3300…").
bool showsWhole(const GridControl &grid, int row, int column)
{
    const QModelIndex index = grid.model()->index(row, column);
    QStyleOptionViewItem option;
    option.initFrom(grid.viewport());
    option.rect = grid.visualRect(index);
    option.font = grid.font();
    option.fontMetrics = QFontMetrics(grid.font());
    option.text = index.data(Qt::DisplayRole).toString();
    option.features = QStyleOptionViewItem::HasDisplay;
    // A cell with a check state gives part of its width to the box, so the text beside it has less
    // room. Without this flag the text rectangle would be measured too wide.
    if (index.data(Qt::CheckStateRole).isValid())
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.displayAlignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    const QRect text = grid.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &grid);
    // Qt's styles draw item text inset by this margin on both sides, so twice the margin comes off
    // the width before the comparison.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    // visualRect is in viewport coordinates and right() is the last pixel inside the rectangle,
    // hence the strict comparison. Height is not tested, so rows scrolled out below still count.
    const bool inView = option.rect.left() >= 0 && option.rect.right() < grid.viewport()->width();
    return inView && option.fontMetrics.horizontalAdvance(option.text) <= text.width() - 2 * margin;
}

// Returns the first label whose text matches exactly, or null, so the caller checks the result
// before using it.
QLabel *labelWithText(MainWindow &w, const QString &text)
{
    for (QLabel *label : w.findChildren<QLabel *>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

} // namespace

class TestDrugAmountsShown : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { packagetest::load(); }
    void cleanupTestCase() { packagetest::release(); }

    void everyAmountAndTheTotalShowWhole_data()
    {
        QTest::addColumn<int>("screen");
        QTest::newRow("1366x768") << 0;
        QTest::newRow("1280x1024") << 1;
    }

    void everyAmountAndTheTotalShowWhole()
    {
        QFETCH(int, screen);
        Pane pane;
        QVERIFY(pane.started);
        MainWindow &w = pane.window();
        w.windowHandle()->setScreen(QGuiApplication::screens().value(screen));
        // The layout runs after the window is given its screen, and the wait lets pending events
        // arrive before anything is measured.
        shell::onMainWindowResized();
        QTest::qWait(20);
        // Twenty rows: two-digit row numbers and a scroll bar.
        QStringList lines{QStringLiteral("人参王|99999.99|10|g|999999.99"), QStringLiteral("鹿茸片|0.095|3|g|0.285"),
                          QStringLiteral("阿莫西林胶囊|12.5|1000|盒|12500")};
        // 4 to 20 gives 17 rows, which with the three above makes 20.
        for (int i = 4; i <= 20; ++i)
            lines << QStringLiteral("药%1|3300|1|g|3300").arg(i);
        loadDrugGrid(lines.join(QStringLiteral("\r\n")), 50);
        GridControl &grid = pane.grid();
        // Row 0 is the header, so 20 drugs make 21 rows and the loop starts at 1.
        QCOMPARE(grid.rowCount(), 21);
        for (int r = 1; r < grid.rowCount(); ++r) {
            for (int c : {column::check, column::retailPrice, column::quantity, column::unit, column::amount})
                QVERIFY2(showsWhole(grid, r, c), qPrintable(QStringLiteral("row %1, column %2: %3").arg(r).arg(c).arg(
                                                      grid.model()->index(r, c).data().toString())));
        }
        // showsWhole measures whatever text the model returns, so a value already shortened there
        // would pass. This comparison pins the text itself.
        QCOMPARE(grid.model()->index(1, column::amount).data().toString(), QStringLiteral("999999.99"));
        QCOMPARE(grid.model()->index(20, column::check).data().toString(), QStringLiteral("20"));
        // 50 doses of 999999.99 + 0.285 + 12500 + 17 × 3300 = 1068600.275.
        QLabel *total = w.标签17;
        QCOMPARE(total->text(), QStringLiteral("53430013.75"));
        QLabel *next = labelWithText(w, QStringLiteral("服用方法："));
        QVERIFY(next);
        QVERIFY(total->fontMetrics().horizontalAdvance(total->text()) <= total->contentsRect().width());
        // Text that fits its own label can still be overlapped, so the label must also end left of
        // the caption that follows it.
        QVERIFY(total->geometry().right() < next->geometry().left());
        QVERIFY(total->isVisible());
    }
};

int main(int argc, char **argv)
{
    // The order of the sizes must match the screen indexes in the data rows: 0 is 1366x768, 1 is
    // 1280x1024.
    return testshell::runOnScreens<TestDrugAmountsShown>(argc, argv, {QSize(1366, 768), QSize(1280, 1024)});
}
#include "test_drug_amounts_shown.moc"
