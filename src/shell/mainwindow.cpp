#include "shell/mainwindow.h"

#include <QCloseEvent>

#include "shell/startup.h"

namespace {
MainWindow *theMainWindow = nullptr;
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    theMainWindow = this;
}

MainWindow::~MainWindow()
{
    handleMainWindowDestroying(*this);
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    handleMainWindowDestroying(*this);
}

void handleMainWindowDestroying(MainWindow &window)
{
    if (window.destroyingHandled_)
        return;
    window.destroyingHandled_ = true;
    shell::onMainWindowDestroying();
}

MainWindow &mainWindow()
{
    Q_ASSERT(theMainWindow);
    return *theMainWindow;
}

bool hasMainWindow()
{
    return theMainWindow != nullptr;
}
