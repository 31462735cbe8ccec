#include "shell/mainwindow.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMoveEvent>
#include <QResizeEvent>

#include "platform/ui/indexedtoolbar.h"
#include "shell/formdesign.h"
#include "shell/mainwindowlayout.h"
#include "shell/startup.h"

namespace {

MainWindow *theMainWindow = nullptr;

// The window's form: the toolbar lies along its top edge, the other units where the
// design places them (the layout moves them).
class FormArea : public QWidget {
public:
    using QWidget::QWidget;
    QWidget *topBar = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Null until the constructor has built the toolbar; a resize before that has no bar to
        // stretch.
        if (topBar)
            topBar->setGeometry(0, 0, width(), topBar->sizeHint().height());
    }
};

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    // Set before the build steps, so code they call can already use mainWindow().
    theMainWindow = this;
    setObjectName(QStringLiteral("主窗口"));
    auto *form = new FormArea(this);
    setCentralWidget(form);

    buildMenus();
    buildToolbar();
    form->topBar = 工具条1;
    buildStatusBar();
    buildLeftTab(form);
    buildMainTab(form);
    bindViewState();

    // The design size; the layout makes the window fill the screen once it is shown.
    resize(shell::design::kWindowWidth, shell::design::kWindowHeight);
}

MainWindow::~MainWindow()
{
    // Runs while the units and database members still exist and mainWindow() still answers; after
    // closeEvent the flag makes it do nothing.
    handleMainWindowDestroying(*this);
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

// Walks one menu level per part, matching captions exactly; the first match wins. For
// "住院病历/男住院病历[西医]" it finds 住院病历, steps into its submenu and returns the second item. A part below
// an item without a submenu gives nullptr.
QAction *MainWindow::menuItem(QMenu *menu, const QString &path) const
{
    const QStringList parts = path.split(u'/');
    QAction *found = nullptr;
    for (const QString &part : parts) {
        if (!menu)
            return nullptr;
        found = nullptr;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (!action->isSeparator() && action->text() == part) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        menu = found->menu();
    }
    return found;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!destroyingHandled_ && closeAllowed && !closeAllowed()) {
        event->ignore();
        return;
    }
    event->accept();
    handleMainWindowDestroying(*this);
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    shell::onMainWindowMoved();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    shell::onMainWindowResized();
}

void handleMainWindowDestroying(MainWindow &window)
{
    if (window.destroyingHandled_)
        return;
    // Set before the call, so a close triggered from inside the handler does not start it again.
    window.destroyingHandled_ = true;
    shell::onMainWindowDestroying();
}

MainWindow &mainWindow()
{
    // Checked in debug builds alone; where the window may be gone, ask hasMainWindow() first.
    Q_ASSERT(theMainWindow);
    return *theMainWindow;
}

bool hasMainWindow()
{
    return theMainWindow != nullptr;
}
