/*
 * Returns an already started main window to a blank state between test rows, so the program need
 * not be started again.
 */
#include "support/startedwindow.h"

#include <QApplication>
#include <QClipboard>

#include "platform/document/documentcomponent.h"
#include "platform/document/pagedview.h"
#include "platform/ui/tabcontrol.h"
#include "shell/mainwindow.h"

namespace testsupport {

// Needs a started program: window() and dialogs() dereference program_.
void StartedWindow::reset()
{
    MainWindow &w = window();
    w.高级选择夹_主->setCurrentPage(0);
    for (platform::DocumentComponent *doc : {w.办公组件, w.办公组件_处方}) {
        doc->view()->stopPenTool();
        doc->loadBytes({});
        doc->resetAfterLoad(false);
    }
    QApplication::clipboard()->clear();
    dialogs().clear();
}

} // namespace testsupport
