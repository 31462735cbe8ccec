#include "records/documentfiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "records/recorddocument.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace records {

QString documentsFolder()
{
    // A folder that is not there would be offered by the dialog as a file name to choose.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString withEwdEnding(const QString &name)
{
    return name.endsWith(QStringLiteral(".ewd"), Qt::CaseSensitive) ? name : name + QStringLiteral(".ewd");
}

void onMenuOpen()
{
    if (!mayLeaveRecordDocument())
        return;
    MainWindow &w = mainWindow();
    const QString path = platform::openFileDialog(QString(), documentsFolder(),
                                                  QStringLiteral("病历(*.ewd);;病历(*.doc);;文件(*.txt)"));
    if (path.isEmpty()) {
        openedFilePath.clear();
        return;
    }
    w.高级选择夹_主->setCurrentPage(1);
    openedFilePath = path;
    if (w.办公组件->openFile(path))
        fileLoaded();
    w.文件_保存->setEnabled(true);
    w.文件_另存为->setEnabled(true);
}

void onMenuSave()
{
    if (openedFilePath.isEmpty())
        return;
    if (mainWindow().办公组件->saveFile(openedFilePath) != 0) {
        mainWindow().办公组件->setModified(false);
        platform::messageBox(QStringLiteral("文件保存成功！"), 64);
    }
}

void onMenuSaveAs()
{
    MainWindow &w = mainWindow();
    if (w.高级选择夹_主->currentPage() == 0)
        return;
    const QString chosen = platform::saveFileDialog(QString(), documentsFolder(), QStringLiteral("病历(*.ewd)"));
    QApplication::processEvents();
    if (chosen.isEmpty())
        return;
    w.办公组件->saveFile(withEwdEnding(chosen));
    w.高级选择夹_主->setCurrentPage(0);
    w.树型框_住院患者->setCurrentItem(-1);
}

void onMenuExit()
{
    // Closing the main window runs its shut-down (the database channels are closed); the
    // event loop then ends and start-up releases the package.
    // Unsaved text is asked about first; 取消 keeps the program running.
    if (!mainWindow().close())
        return;
    QApplication::exit(0);
}

} // namespace records
