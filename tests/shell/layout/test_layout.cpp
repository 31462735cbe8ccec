// The main window's layout: full-screen at (0, 0), the sizes the layout gives each unit, the
// drug grid's columns, and that moving or resizing the window puts it back.
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <cmath>

#include "../common/offscreenscreens.h"
#include "support/startedwindow.h"
#include "platform/document/documentcomponent.h"
#include "platform/grid/gridcontrol.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/picturearea.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/mainwindowlayout.h"

namespace {

// Checks the main window's geometry by working out the expected sizes again from the screen and
// from neighbouring units. init starts the program for each test, and main provides two offscreen
// screens of different size. Tests that change the screen, the size or the column ratios call
// onMainWindowResized and then settle, so that pending events are done before anything is
// measured. Sizes computed in real numbers go through truncated, which cuts off the fraction and
// does not round.
int truncated(double v)
{
    return int(std::trunc(v));
}

// The geometry of every unit of the window, to see that a pass changes nothing.
QList<QRect> allGeometries(const MainWindow &w)
{
    // The window's frame comes first, then every widget below it, each relative to its own parent.
    // Two lists can be compared as long as no widget is created or destroyed between the calls.
    QList<QRect> rects{w.frameGeometry()};
    for (const QWidget *unit : w.findChildren<QWidget *>())
        rects.append(unit->geometry());
    return rects;
}

// Why a caption of the tab control is not wholly readable, empty when each one is: it lies
// whole in the style's text place of its tab, a few pixels clear of the tab's borders, and the
// tab lies inside the control, where no scrolling is needed to reach it.
QString unreadableCaptions(const platform::TabControl &tabs)
{
    const QTabBar *bar = tabs.tabBar();
    QStringList faults;
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        QStyleOptionTab option;
        option.initFrom(bar);
        option.rect = bar->tabRect(i);
        option.text = bar->tabText(i);
        option.shape = bar->shape();
        const QRect text = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
        const QRect tab = option.rect;
        if (text.width() < bar->fontMetrics().horizontalAdvance(option.text) || text.left() - tab.left() < 3
            || tab.right() - text.right() < 3 || bar->x() + tab.right() >= tabs.width())
            faults << QStringLiteral("'%1': tab from %2 to %3, text from %4 to %5")
                          .arg(option.text)
                          .arg(tab.left())
                          .arg(tab.right())
                          .arg(text.left())
                          .arg(text.right());
    }
    for (const QToolButton *button : bar->findChildren<QToolButton *>()) {
        if (button->isVisible())
            faults << QStringLiteral("scroll buttons shown");
    }
    return faults.join(u'\n');
}

void settle()
{
    // Runs the event loop for about 50 ms in five rounds, so events posted while others are
    // handled get their turn too.
    for (int i = 0; i < 5; ++i)
        QTest::qWait(10);
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT
private:
    testsupport::StartedWindow started_;
    MainWindow &w() { return started_.window(); }

private slots:
    // A fresh window for each test: they move it between screens and sizes.
    void init()
    {
        QVERIFY(started_.start());
        settle();
    }
    // Ends the program after each test; the full stop follows once, after the last one.
    void cleanup() { started_.stopProgram(); }
    void cleanupTestCase() { started_.stop(); }

    void onA1366By768Screen()
    {
        platform::TabControl *M = w().高级选择夹_主;
        platform::TabControl *L = w().高级选择夹_左;
        QCOMPARE(w().frameGeometry(), QRect(0, 0, 1366, 768));
        QCOMPARE(M->height(), 768 - 115);
        QCOMPARE(M->x(), L->x() + L->width() + 5);
        QCOMPARE(M->width(), 1366 - M->x() - 23);
        const QRect record = M->placeInControl(w().办公组件);
        // Given in the tab's own coordinates. The tab is 768 - 115 = 653 high, which leaves 653 -
        // 77 = 576 for the document.
        QCOMPARE(record, QRect(11, 67, M->width() - 20, 653 - 77));
        QCOMPARE(record.height(), 576);
        const QRect prescription = M->placeInControl(w().办公组件_处方);
        QCOMPARE(prescription, QRect(11, 67, truncated(M->width() - M->width() / 3.0), 576));
        const QRect panel = M->placeInControl(w().外形框9);
        // The panel begins 9 pixels after the prescription, which ends at 11 + its width. Whatever
        // that width is, the panel's right end comes out at record.width() + 10, one pixel short
        // of the record's.
        QCOMPARE(panel, QRect(prescription.width() + 20, 67, record.width() - panel.left() + 10, 576));
        QCOMPARE(w().动画框1->size(), QSize(M->width() - 15, M->height() - 37));
        QCOMPARE(L->height(), M->height() - L->y() - 200);
        // Every tree ends 5 pixels above the left tab's bottom; the information box under it.
        for (platform::TreeView *tree : {w().树型框_住院患者, w().树型框_门诊患者, w().树型框_示例病例,
                                         w().树型框_常用处方库, w().树型框_门诊处方})
            QCOMPARE(L->placeInControl(tree).bottom() + 1, L->height() - 5);
        const QRect t = L->placeInControl(w().树型框_住院患者);
        // Position and height belong together: the tree's measures cancel out and the box ends at
        // M->height() + 25, here 678, however high the tree is.
        QCOMPARE(w().编辑框_led->y(), t.top() + t.height() + 40);
        QCOMPARE(w().编辑框_led->height(), M->height() - t.top() - t.height() - 15);
        for (QFrame *bar : {w().外形框1, w().外形框2, w().外形框3})
            QCOMPARE(bar->width(), M->width() - 10);
        QCOMPARE(w().组合框_常用药物->width(), M->width() - w().组合框_常用药物->x() - 18);
        // The drug panel.
        platform::GridControl *G = w().高级表格1;
        QCOMPARE(G->width(), w().外形框9->width() - G->x() - 10);
        // A fifth of the panel stays free below the grid: 576 - 115.2 - 10 = 450.8, so the grid
        // ends at 450 wherever its top lies.
        QCOMPARE(G->height(), truncated(576 - 576 / 5.0 - G->y() - 10));
        QCOMPARE(w().外形框10->geometry().topLeft(), QPoint(G->x(), G->y() + G->height()));
        QCOMPARE(w().外形框10->width(), G->width());
        QVERIFY(w().外形框10->geometry().bottom() < w().外形框9->height()); // it fits in the panel
        QCOMPARE(w().组合框7->width(), G->width() - w().组合框7->x() - 2);
        QCOMPARE(w().编辑框1->width(), G->width() - w().编辑框1->x() + 5);
        QCOMPARE(w().列表框1->geometry(), QRect(w().编辑框1->x(), w().编辑框1->y() + 30, w().编辑框1->width(), 256));
        QCOMPARE(w().按钮_导入->width(), G->width() - w().按钮_导入->x() - 5);
        // The window is a clinic's: the units lie inside it.
        QVERIFY(M->geometry().bottom() < w().centralWidget()->height());
        QVERIFY(w().编辑框_led->geometry().bottom() < w().centralWidget()->height());
    }

    void aSecondPassChangesNothing()
    {
        // Taken after init has settled. A size worked out from a value that the pass itself
        // changes would creep on with each pass and differ here.
        const QList<QRect> before = allGeometries(w());
        shell::onMainWindowResized();
        settle();
        QCOMPARE(allGeometries(w()), before);
    }

    void thePrescriptionDocumentIsTwoThirdsOnAnyScreen()
    {
        // 1280 - 329 - 23 = 928 is no multiple of 3: two thirds in real numbers, truncated.
        QScreen *second = QGuiApplication::screens().value(1);
        // Null when there is just one screen; the second one comes from the list in main.
        QVERIFY(second);
        w().windowHandle()->setScreen(second);
        shell::onMainWindowResized();
        settle();
        // The screens lie side by side, so the second one starts at x = 1366 and the window has to
        // follow it there, not just take its size.
        QCOMPARE(w().frameGeometry(), second->geometry());
        platform::TabControl *M = w().高级选择夹_主;
        QCOMPARE(M->height(), 1024 - 115);
        QCOMPARE(M->width(), 928);
        // 928 - 928 / 3.0 = 618.67 is cut to 618; dividing in whole numbers would give 928 - 309 =
        // 619.
        QCOMPARE(M->placeInControl(w().办公组件_处方).width(), 618);
        QCOMPARE(M->placeInControl(w().外形框9).left(), 638);
        // 1024 / 3 without its fraction, as the 256 on the first screen is 768 / 3.
        QCOMPARE(w().列表框1->height(), 341);
    }

    void everyLeftTabCaptionIsReadable()
    {
        platform::TabControl *L = w().高级选择夹_左;
        for (QScreen *screen : QGuiApplication::screens()) {
            w().windowHandle()->setScreen(screen);
            shell::onMainWindowResized();
            settle();
            QCOMPARE(w().frameGeometry(), screen->geometry());
            QVERIFY2(unreadableCaptions(*L).isEmpty(), qPrintable(unreadableCaptions(*L)));
            // The sample-case page comes and goes; the others keep their captions whole.
            L->setPageOff(1);
            settle();
            QVERIFY2(unreadableCaptions(*L).isEmpty(), qPrintable(unreadableCaptions(*L)));
            L->setPageOff(1, false);
            settle();
            QVERIFY2(unreadableCaptions(*L).isEmpty(), qPrintable(unreadableCaptions(*L)));
        }
    }

    void theGridColumnsFollowTheirRatios()
    {
        const double widths[] = {40, 200, 0, 100, 100, 80, 100};
        for (int c = 0; c < 7; ++c)
            drugGridColumnRatios[size_t(c)] = widths[c] / 309.0;
        platform::GridControl *G = w().高级表格1;
        for (int c = 7; c < 10; ++c)
            G->setColumnWidth(c, 33);
        for (const QSize size : {QSize(900, 700), QSize(1366, 768)}) {
            w().resize(size);
            shell::onMainWindowResized();
            settle();
            // Scaled from the ratios, then fitted into the grid with room for a scroll bar:
            // never below a column's minimum, never above the larger of its two widths.
            int fitted = 0;
            for (int c = 0; c < 7; ++c) {
                const int scaled = truncated(G->width() * widths[c] / 309.0 / 2.1);
                if (scaled == 0)
                    continue;
                QVERIFY(G->columnWidth(c) >= G->columnMinimumWidth(c));
                QVERIFY(G->columnWidth(c) <= qMax(scaled, G->columnMinimumWidth(c)));
                fitted += G->columnWidth(c);
            }
            QVERIFY(fitted <= G->width() - 2 * G->frameWidth() - G->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
            QVERIFY(G->columnWidth(1) > 0);
            QCOMPARE(G->columnWidth(2), 0);
            for (int c = 7; c < 10; ++c)
                QCOMPARE(G->columnWidth(c), 33);
            QCOMPARE(retailPriceColumnWidth, G->columnWidth(3));
            QCOMPARE(amountColumnWidth, G->columnWidth(6));
        }
        int sum = 0;
        for (int c = 0; c < 7; ++c)
            sum += G->columnWidth(c);
        QVERIFY(sum < G->width()); // slightly less than the grid's width
    }

    void movingOrResizingPutsItBack()
    {
        w().move(120, 80);
        // The window is put back by events that arrive after the call, so the comparison is
        // repeated until it holds or its time runs out.
        QTRY_COMPARE(w().frameGeometry(), QRect(0, 0, 1366, 768));
        w().resize(800, 500);
        QTRY_COMPARE(w().frameGeometry(), QRect(0, 0, 1366, 768));
        QTRY_COMPARE(w().高级选择夹_主->height(), 653);
    }
};

int main(int argc, char **argv)
{
    // Used in place of QTEST_MAIN because the screens must be set before the application object
    // exists. The first size is the primary screen that most expected numbers refer to.
    return testshell::runOnScreens<TestLayout>(argc, argv, {QSize(1366, 768), QSize(1280, 1024)});
}
#include "test_layout.moc"
