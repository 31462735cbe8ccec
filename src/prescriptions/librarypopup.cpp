#include "prescriptions/librarypopup.h"

#include "platform/database/recordset.h"
#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "prescriptions/druglinetext.h"
#include "prescriptions/prescriptionchanges.h"
#include "prescriptions/prescriptioncreation.h"
#include "prescriptions/prescriptionlibrary.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/tabpages.h"

namespace prescriptions {
namespace {

using platform::messageBox;

constexpr int kPrescriptionPicture = 2;

// A name as typed, without the blanks around it: "外科 " and "外科" are one folder to a user.
bool askName(const QString &prompt, QString &name)
{
    if (!platform::inputBox(prompt, platform::productTitle(), name))
        return false;
    name = name.trimmed();
    return true;
}

// Runs the one statement of a library change; a failure is said with its reason. A statement
// that must change a row and changed none (the row is gone) fails too.
bool changeLibrary(const QString &statement, const QVariantList &values, const QString &failure, bool mustChangeRows)
{
    platform::SqlExecutor &db = mainWindow().外部数据库1;
    if (db.executeAll({{statement, values, mustChangeRows}}))
        return true;
    messageBox(failure + (db.lastFailureChangedNoRow() ? QStringLiteral("该项目已不在数据库中。") : db.lastError()), 16);
    return false;
}

int selectedLibraryItem()
{
    return mainWindow().树型框_常用处方库->currentItem();
}

// The folders the tree lists: those of the last rebuild, or 常用处方库 alone for an empty table.
QStringList listedFolders()
{
    return libraryFolderNames.isEmpty() ? QStringList{defaultLibraryFolder()} : libraryFolderNames;
}

// -1: the read failed (said); 0 no row has the name; 1 one does.
int prescriptionNameUsed(const QString &name)
{
    platform::RecordSet &rs = mainWindow().记录集1;
    if (!rs.open(QStringLiteral("SELECT count(*) AS n FROM \"常用处方库\" WHERE \"处方名称\" = ?"), {name}) || rs.isAtEnd()) {
        messageBox(QStringLiteral("  常用处方库读取失败：") + rs.lastError(), 16);
        rs.close();
        return -1;
    }
    const bool used = rs.integer(QStringLiteral("n")) > 0;
    rs.close();
    return used ? 1 : 0;
}

// The folder item 常用处方库, where the new rows of the library go. A tree without it gets it at
// the end, where a rebuild would list a folder that only the newest row names.
int defaultFolderItem()
{
    MainWindow &w = mainWindow();
    platform::TreeView *tree = w.树型框_常用处方库;
    if (!libraryFolderNames.contains(defaultLibraryFolder()))
        libraryFolderNames << defaultLibraryFolder();
    for (int i = 0; i < tree->itemCount(); ++i) {
        if (isLibraryFolderItem(i) && tree->itemText(i) == defaultLibraryFolder())
            return i;
    }
    w.组合框10->addItem(defaultLibraryFolder());
    return tree->addItem(-1, defaultLibraryFolder(), 0, 0);
}

} // namespace

void onPopupLibraryNewFolder()
{
    QString name;
    if (!askName(QStringLiteral("请输入欲新建的处方库文件夹名称!"), name))
        return;
    if (name.isEmpty()) {
        messageBox(QStringLiteral("不可输入空字符!"), 16);
        return;
    }
    if (listedFolders().contains(name)) {
        messageBox(QStringLiteral("当前文件夹已存在，请勿重复输入！"), 16);
        return;
    }
    MainWindow &w = mainWindow();
    const qint64 id = platform::package::读取数据库最大编号_id(QStringLiteral("常用处方库"), w.记录集1) + 1;
    if (changeLibrary(QStringLiteral("INSERT INTO \"常用处方库\" (\"id\", \"父项目名称\") VALUES (?, ?)"), {id, name},
                      QStringLiteral("  新建分类失败："), false))
        reloadLibraryTree();
}

void onPopupLibraryRenameFolder()
{
    const int item = selectedLibraryItem();
    if (!isLibraryFolderItem(item)) {
        messageBox(QStringLiteral("  请选择欲要修改的文件夹后，再使用本功能！"), 16);
        return;
    }
    const QString oldName = mainWindow().树型框_常用处方库->itemText(item);
    QString newName = oldName;
    if (!askName(QStringLiteral("请输入欲更改后的文件夹名称"), newName) || newName.isEmpty() || newName == oldName)
        return;
    // One statement: a merge into another folder moves every row or none.
    changeLibrary(QStringLiteral("UPDATE \"常用处方库\" SET \"父项目名称\" = ? WHERE \"父项目名称\" = ?"), {newName, oldName},
                  QStringLiteral("  修改分类名失败："), false);
    reloadLibraryTree();
}

void onPopupLibraryDeleteFolder()
{
    const int item = selectedLibraryItem();
    if (!isLibraryFolderItem(item)) {
        messageBox(QStringLiteral("  请选择欲要修改的文件夹后，再使用本功能！"), 16);
        return;
    }
    if (messageBox(QStringLiteral("  请确认是否确认删除该文件夹，删除后该菜单下的处方将合并至常用处方库文件夹内！"), 36)
        != platform::AnswerYes)
        return;
    const QString folder = mainWindow().树型框_常用处方库->itemText(item);
    changeLibrary(QStringLiteral("UPDATE \"常用处方库\" SET \"父项目名称\" = ? WHERE \"父项目名称\" = ?"),
                  {defaultLibraryFolder(), folder}, QStringLiteral("  删除分类失败："), false);
    reloadLibraryTree();
}

void onPopupLibraryMovePrescription()
{
    MainWindow &w = mainWindow();
    const int item = selectedLibraryItem();
    if (!isLibraryPrescriptionItem(item)) {
        messageBox(QStringLiteral("  请选择欲要转移的处方后，再使用本功能！"), 16);
        return;
    }
    const platform::TreeView *tree = w.树型框_常用处方库;
    changeLibrary(QStringLiteral("UPDATE \"常用处方库\" SET \"父项目名称\" = ? WHERE \"处方名称\" = ? AND \"id\" = ?"),
                  {w.组合框10->currentText(), tree->itemText(item), tree->itemValue(item)},
                  QStringLiteral("  转移分类失败："), true);
    reloadLibraryTree();
}

void onPopupLibraryAddPrescription()
{
    QString name;
    if (!askName(QStringLiteral("  请输入欲新增的常用处方名称！"), name) || name.isEmpty())
        return;
    const int used = prescriptionNameUsed(name);
    if (used < 0)
        return;
    if (used > 0) {
        messageBox(QStringLiteral(" 该处方名称已存在！"), 16);
        return;
    }
    // The pane's document is replaced: its typed changes are saved or dropped first.
    if (!mayLeavePrescriptionDocument())
        return;
    MainWindow &w = mainWindow();
    const qint64 id = platform::package::读取数据库最大编号_id(QStringLiteral("常用处方库"), w.记录集1) + 1;

    platform::DocumentComponent &document = *w.办公组件_处方;
    if (!document.loadBytes(formatTemplateBytes(QStringLiteral("处方"))))
        document.loadBytes(QByteArray());
    // A new prescription has no drugs yet: the grid must not offer the last one's to its save
    // and import.
    showStoredDrugs(QString(), 0);
    platform::TabControl *mainTab = w.高级选择夹_主;
    if (mainTab->isPageOff(shell::PrescriptionPage))
        mainTab->setPageOff(shell::PrescriptionPage, false);
    mainTab->setCurrentPage(shell::PrescriptionPage);

    platform::ComboBox *combo = w.组合框_处方;
    combo->clear();
    if (!changeLibrary(QStringLiteral("INSERT INTO \"常用处方库\" (\"id\", \"处方名称\", \"处方数据\") VALUES (?, ?, ?)"),
                       {id, name, document.getBytes()}, QStringLiteral("  新常用处方未能存入数据库："), false)) {
        // No name is chosen, so neither save nor import writes the page over another row.
        notePrescriptionShown();
        selectShownPrescriptionItem();
        return;
    }
    const int folder = defaultFolderItem();
    w.树型框_常用处方库->addItem(folder, name, kPrescriptionPicture, id);
    w.树型框_常用处方库->expandItem(folder);
    combo->addItemWithValue(name, id);
    combo->selectItem(0);
    document.setModified(false);
    notePrescriptionShown();
    selectShownPrescriptionItem();
}

void onPopupLibraryDeletePrescription()
{
    if (messageBox(QStringLiteral("删除后将不能恢复，请确认要删除吗？"), 36) != platform::AnswerYes)
        return;
    MainWindow &w = mainWindow();
    platform::TreeView *tree = w.树型框_常用处方库;
    const int item = selectedLibraryItem();
    const qint64 id = tree->itemValue(item);
    if (id == 0 || !isLibraryPrescriptionItem(item)) {
        messageBox(QStringLiteral("  操作错误!"), 16);
        return;
    }
    if (!changeLibrary(QStringLiteral("DELETE FROM \"常用处方库\" WHERE \"id\" = ?"), {id},
                       QStringLiteral("  常用处方删除失败："), false))
        return;
    // The pane no longer shows a stored prescription when it showed this one.
    if (w.组合框_处方->itemCount() == 1 && w.组合框_处方->itemValue(0) == id) {
        w.组合框_处方->clear();
        w.办公组件_处方->setModified(false);
        notePrescriptionShown();
    }
    tree->removeItem(item);
    platform::TabControl *mainTab = w.高级选择夹_主;
    mainTab->setCurrentPage(shell::StartPage);
    mainTab->setPageOff(shell::RecordPage);
    mainTab->setPageOff(shell::PrescriptionPage);
}

} // namespace prescriptions
