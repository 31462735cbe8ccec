#include "records/documentfiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/document/documentfiles.h"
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
    // Only a file that was read becomes the opened file: 保存 must never write the document
    // over a file it could not read. The component has said why it refused the file.
    if (!w.办公组件->openFile(path))
        return;
    openedFilePath = path;
    fileLoaded();
    w.文件_保存->setEnabled(true);
    w.文件_另存为->setEnabled(true);
}

namespace {

// A .doc cannot be written without LibreOffice: the doctor is offered an .ewd file instead,
// which then becomes the file 保存 writes.
void offerEwdInsteadOfDoc()
{
    if (platform::messageBox(QStringLiteral("本机未安装 LibreOffice，不能保存为 .doc 文件。\n是否改存为 .ewd 文件？"), 36)
        != platform::AnswerYes)
        return;
    const QFileInfo doc(openedFilePath);
    const QString chosen = platform::saveFileDialog(
        QString(), doc.dir().filePath(doc.completeBaseName() + QStringLiteral(".ewd")), QStringLiteral("病历(*.ewd)"));
    if (chosen.isEmpty())
        return;
    const QString path = withEwdEnding(chosen);
    platform::DocumentComponent *document = mainWindow().办公组件;
    if (document->saveFile(path) == 0) {
        platform::messageBox(QStringLiteral("文件保存失败：") + document->lastError(), 16);
        return;
    }
    openedFilePath = path;
    document->setModified(false);
    platform::messageBox(QStringLiteral("文件保存成功！"), 64);
}

} // namespace

void onMenuSave()
{
    if (openedFilePath.isEmpty())
        return;
    platform::DocumentComponent *document = mainWindow().办公组件;
    if (document->saveFile(openedFilePath) != 0) {
        document->setModified(false);
        platform::messageBox(QStringLiteral("文件保存成功！"), 64);
        return;
    }
    if (platform::documentFileKind(openedFilePath) == platform::DocumentFileKind::Doc
        && platform::libreOfficeProgram().isEmpty()) {
        offerEwdInsteadOfDoc();
        return;
    }
    // The doctor must not believe the edits are in the file.
    platform::messageBox(QStringLiteral("文件保存失败：") + document->lastError(), 16);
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
    // A file not written is said, and the page stays: closing it would look like success.
    platform::DocumentComponent *document = w.办公组件;
    if (document->saveFile(withEwdEnding(chosen)) == 0) {
        platform::messageBox(QStringLiteral("文件保存失败：") + document->lastError(), 16);
        return;
    }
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
