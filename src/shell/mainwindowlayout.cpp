// The layout of the main window. Each step reads the units as the steps before it left them;
// arithmetic is done in real numbers and each result truncated toward zero. Places of units
// on a tab page count from the tab control (TabControl converts them). The window itself is
// kept full-screen: its frame covers the screen.
#include "shell/mainwindowlayout.h"

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "platform/document/documentcomponent.h"
#include "platform/grid/gridcontrol.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/picturearea.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace shell {
namespace {

int truncated(double value)
{
    // A screen too small for the design gives no negative sizes.
    return qMax(0, int(std::trunc(value)));
}

void setWidth(QWidget *unit, double width)
{
    unit->resize(truncated(width), unit->height());
}

// Step 1: the window's frame covers the screen. Returns the window's size as set, which later
// steps read (the window system may report the new geometry only later).
QSize keepFullScreen(MainWindow &w)
{
    const QScreen *screen = w.screen();
    const QRect target = screen ? screen->geometry() : QRect(QPoint(0, 0), w.frameGeometry().size());
    const QRect frame = w.frameGeometry();
    if (frame != target) {
        const QRect client = w.geometry();
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
        w.setGeometry(target.marginsRemoved(margins));
    }
    return target.size();
}

} // namespace

void onMainWindowMoved()
{
    onMainWindowResized();
}

void onMainWindowResized()
{
    if (!hasMainWindow())
        return;
    MainWindow &w = mainWindow();
    platform::TabControl *M = w.高级选择夹_主;
    platform::TabControl *L = w.高级选择夹_左;
    platform::GridControl *G = w.高级表格1;

    const QSize window = keepFullScreen(w);                                        // 1
    w.动画框1->resize(truncated(M->width() - 15), truncated(M->height() - 37));    // 2
    L->resize(L->width(), truncated(M->height() - L->y() - 200));                  // 3
    {                                                                              // 4
        const int leftBefore = M->x();
        M->setGeometry(L->x() + L->width() + 5, M->y(), truncated(window.width() - leftBefore - 23),
                       truncated(window.height() - 115));
    }
    for (platform::TreeView *tree : {w.树型框_住院患者, w.树型框_门诊患者, w.树型框_示例病例,
                                     w.树型框_常用处方库, w.树型框_门诊处方}) {                // 5
        const QRect place = L->placeInControl(tree);
        L->placeUnit(tree, place.left(), place.top(), place.width(), truncated(L->height() - place.top() - 5));
    }
    {                                                                              // 6
        const QRect t = L->placeInControl(w.树型框_住院患者);
        w.编辑框_led->setGeometry(w.编辑框_led->x(), t.top() + t.height() + 40, w.编辑框_led->width(),
                                  truncated(M->height() - t.top() - t.height() - 15));
    }
    M->placeUnit(w.办公组件, 11, 67, truncated(M->width() - 20), truncated(M->height() - 77));          // 7
    M->placeUnit(w.办公组件_处方, 11, 67, truncated(M->width() - M->width() / 3.0),
                 truncated(M->height() - 77));                                                          // 8
    {                                                                                                   // 9
        const QRect prescription = M->placeInControl(w.办公组件_处方);
        const QRect record = M->placeInControl(w.办公组件);
        const int leftBefore = M->placeInControl(w.外形框9).left();
        M->placeUnit(w.外形框9, prescription.width() + 20, prescription.top(),
                     truncated(record.width() - leftBefore + 10), record.height());
    }
    for (QFrame *bar : {w.外形框1, w.外形框2, w.外形框3})                                               // 10
        setWidth(bar, M->width() - 10);
    setWidth(w.组合框_常用药物, M->width() - w.组合框_常用药物->x() - 18);                              // 11
    G->resize(truncated(w.外形框9->width() - G->x() - 10),
              truncated(w.外形框9->height() - w.外形框9->height() / 5.0 - G->y() - 10));               // 12
    setWidth(w.组合框7, G->width() - w.组合框7->x() - 2);                                               // 13
    w.外形框10->setGeometry(G->x(), G->y() + G->height(), G->width(), w.外形框10->height());           // 14
    setWidth(w.编辑框1, G->width() - w.编辑框1->x() + 5);                                              // 15
    w.列表框1->setGeometry(w.编辑框1->x(), w.编辑框1->y() + 30, w.编辑框1->width(),
                           truncated(window.height() / 3.0));                                           // 16
    for (int c = 0; c <= 6; ++c)                                                                         // 17
        G->setColumnWidth(c, truncated(G->width() * drugGridColumnRatios[size_t(c)] / 2.1));
    G->fitColumns(0, 6); // amounts stay whole on a narrow screen
    setWidth(w.按钮_导入, G->width() - w.按钮_导入->x() - 5);                                          // 18
    retailPriceColumnWidth = G->columnWidth(3);                                                          // 19
    amountColumnWidth = G->columnWidth(6);
}

} // namespace shell
