/*
 * Lists the common prescriptions as a folder tree and opens the one the user selects in the
 * prescription pane. Opening asks about unsaved changes first, then makes the entry the single
 * item of 组合框_处方 and loads its document and drugs. The library button first parks the current
 * document, titles, choice and left page in shared variables, so that the way back can restore
 * them. Since setting the tree's current item can trigger an opening, code that moves the
 * selection itself raises restoringSelection meanwhile.
 */
#include "prescriptions/prescriptionlibrary.h"

#include <QAction>
#include <QCursor>
#include <QHash>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>

#include "platform/database/recordset.h"
#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "prescriptions/druglinetext.h"
#include "prescriptions/librarypopup.h"
#include "prescriptions/panerow.h"
#include "prescriptions/prescriptionchanges.h"
#include "prescriptions/prescriptionopening.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/menubinding.h"
#include "shell/tabpages.h"

namespace prescriptions {
namespace {

// The picture also tells the kinds of item apart: isLibraryFolderItem and
// isLibraryPrescriptionItem test it, so changing it changes what a click opens.
constexpr int kFolderPicture = 0;
constexpr int kPrescriptionPicture = 2;

// Set while the tree's selection is put back after the user kept unsaved changes.
bool restoringSelection = false;

// The item of 组合框_处方 chosen when the prescription was parked.
int parkedChoice = -1;
bool parkedUnreadable = false;

// When the row is missing or cannot be read, these defaults reach the caller: no document bytes,
// no drug lines, 0 doses.
struct LibraryPrescription {
    QByteArray document;
    QString drugLines;
    int doseCount = 0;
};

LibraryPrescription readLibraryPrescription(const QString &name, qint64 id)
{
    platform::RecordSet &rs = mainWindow().记录集1;
    LibraryPrescription stored;
    if (rs.open(QStringLiteral("SELECT \"处方数据\", \"药品数据\", \"剂数\" FROM \"常用处方库\" WHERE \"处方名称\" = ? AND \"id\" = ?"),
                {name, id})
        && !rs.isAtEnd()) {
        rs.readBytes(QStringLiteral("处方数据"), stored.document);
        rs.readText(QStringLiteral("药品数据"), stored.drugLines);
        rs.readInt(QStringLiteral("剂数"), stored.doseCount);
    }
    // Runs after a failed query too. The record set is shared, so it must not stay open for its
    // next user.
    rs.close();
    return stored;
}

} // namespace

void selectShownPrescriptionItem()
{
    MainWindow &w = mainWindow();
    platform::TreeView *tree = w.树型框_常用处方库;
    // An opened library prescription is the combo's single item, with its id as value. Several
    // items, or a value of 0 as a new outpatient prescription has, mean that no library
    // prescription is shown, and the loop is skipped.
    const qint64 shownId = w.组合框_处方->itemCount() == 1 ? w.组合框_处方->itemValue(0) : 0;
    int item = -1;
    for (int i = 0; i < tree->itemCount() && shownId != 0; ++i) {
        if (isLibraryPrescriptionItem(i) && tree->itemValue(i) == shownId) {
            item = i;
            break;
        }
    }
    // Without the guard the change of selection would run onLibraryPrescriptionSelected and load
    // the document again. The old value comes back when the scope ends.
    const QScopedValueRollback<bool> guard(restoringSelection, true);
    tree->setCurrentItem(item);
}

QString defaultLibraryFolder()
{
    return QStringLiteral("常用处方库");
}

bool isLibraryFolderItem(int item)
{
    const platform::TreeView *tree = mainWindow().树型框_常用处方库;
    return item >= 0 && tree->parentItem(item) == -1 && tree->itemPicture(item) == kFolderPicture;
}

bool isLibraryPrescriptionItem(int item)
{
    const platform::TreeView *tree = mainWindow().树型框_常用处方库;
    const int picture = tree->itemPicture(item);
    // A negative picture is taken as no item at all, so clearing the selection opens nothing.
    return picture >= 0 && picture != kFolderPicture;
}

void reloadLibraryTree()
{
    MainWindow &w = mainWindow();
    platform::TreeView *tree = w.树型框_常用处方库;
    platform::ComboBox *folderCombo = w.组合框10;
    folderCombo->clear();
    tree->removeAllItems();

    // The list keeps the order in which folders first appear, which a QHash does not.
    QStringList folders;
    QHash<QString, QList<platform::TreeView::NewItem>> prescriptionsOf;
    platform::RecordSet &rs = w.记录集1;
    // Folders come in the order of their first row; rows of one folder keep the table's order.
    if (rs.open(QStringLiteral("SELECT \"id\", \"父项目名称\", \"处方名称\" FROM \"常用处方库\" ORDER BY \"id\""))) {
        for (; !rs.isAtEnd(); rs.moveNext()) {
            QString folder = rs.text(QStringLiteral("父项目名称"));
            // Rows without a folder share the default one with rows that name it outright, so it
            // is listed once.
            if (folder.isEmpty())
                folder = defaultLibraryFolder();
            if (!prescriptionsOf.contains(folder)) {
                folders << folder;
                prescriptionsOf.insert(folder, {});
            }
            QString name = rs.text(QStringLiteral("处方名称"));
            // A row without a prescription name only makes its folder exist. Rows (1, A, x), (2,
            // empty, y), (3, B, empty) give folder A with x, the default folder with y, and B with
            // nothing.
            if (!name.isEmpty())
                prescriptionsOf[folder].append({std::move(name), kPrescriptionPicture, rs.integer(QStringLiteral("id"))});
        }
    } else {
        // The rebuild goes on after the message: the tree then shows just the empty default
        // folder.
        platform::messageBox(QStringLiteral("  常用处方库读取失败：") + rs.lastError(), 16);
    }
    rs.close();

    // Holds only folders found in the table. The default folder shown for an empty table is not
    // added here.
    libraryFolderNames = folders;
    const QStringList shown = folders.isEmpty() ? QStringList{defaultLibraryFolder()} : folders;
    for (const QString &folder : shown) {
        const int item = tree->addItem(-1, folder, kFolderPicture, 0);
        tree->addItems(item, prescriptionsOf.value(folder));
        folderCombo->addItem(folder);
    }
    {
        // The selection is cleared under the guard, so that a rebuild opens no prescription.
        const QScopedValueRollback<bool> guard(restoringSelection, true);
        tree->setCurrentItem(-1);
    }
    for (int i = 0; i < tree->itemCount(); ++i) {
        if (isLibraryFolderItem(i))
            tree->expandItem(i);
    }
    // Item 0 exists in every case, because at least the default folder was added above.
    folderCombo->selectItem(0);
}

void onLibraryPrescriptionSelected()
{
    if (restoringSelection)
        return;
    MainWindow &w = mainWindow();
    const platform::TreeView *tree = w.树型框_常用处方库;
    const int item = tree->currentItem();
    if (!isLibraryPrescriptionItem(item))
        return;
    // The document shown may hold typed changes: saved, dropped or kept as the user says.
    if (!mayLeavePrescriptionDocument()) {
        // The click has already moved the selection, so it is put back on the prescription still
        // shown, or on none.
        selectShownPrescriptionItem();
        return;
    }
    const QString name = tree->itemText(item);
    const qint64 id = tree->itemValue(item);
    const LibraryPrescription stored = readLibraryPrescription(name, id);

    platform::ComboBox *combo = w.组合框_处方;
    // The combo must end up with this one item: save and delete take name and id from it, and
    // selectShownPrescriptionItem recognises a library prescription by it.
    combo->clear();
    combo->addItemWithValue(name, id);
    combo->selectItem(0);

    platform::TabControl *mainTab = w.高级选择夹_主;
    // The record page is turned off only when no document is parked; while one is parked it stays
    // on.
    if (!mainTab->isPageOff(shell::RecordPage) && parkedPrescriptionDocument.isEmpty())
        mainTab->setPageOff(shell::RecordPage);
    if (mainTab->isPageOff(shell::PrescriptionPage))
        mainTab->setPageOff(shell::PrescriptionPage, false);

    platform::DocumentComponent &document = *w.办公组件_处方;
    loadStoredPrescriptionDocument(name, stored.document);
    showStoredDrugs(stored.drugLines, stored.doseCount);
    document.resetAfterLoad(false);
    // Called after the combo was refilled, as the row is taken from the left page and the combo.
    // Called earlier, it would remember the previous prescription, and a later save would go
    // there.
    notePrescriptionShown();
    mainTab->setCurrentPage(shell::PrescriptionPage);
}

int parkedPrescriptionChoice()
{
    return parkedChoice;
}

bool parkedPrescriptionUnreadable()
{
    return parkedUnreadable;
}

void onLibraryTreeRightClicked()
{
    mainWindow().常用处方->popup(QCursor::pos());
}

void onPrescriptionLibraryClicked()
{
    MainWindow &w = mainWindow();
    // Read before the switch to the library page below, otherwise the library itself would be
    // parked as the page to return to.
    parkedLeftPage = w.高级选择夹_左->currentPage();
    // The bytes come from the pane, not from the database, so changes not yet saved are parked
    // with the document.
    parkedPrescriptionDocument = w.办公组件_处方->getBytes();
    parkedPrescriptionNames.clear();
    for (int i = 0; i < w.组合框_处方->itemCount(); ++i)
        parkedPrescriptionNames << w.组合框_处方->itemText(i);
    parkedChoice = w.组合框_处方->selectedIndex();
    parkedUnreadable = paneDocumentUnreadable();
    w.高级选择夹_左->setCurrentPage(shell::Library);
    // Switching pages normally fills an empty tree through the handler bound below. This covers
    // the case where the library page was already current and no signal came; a filled tree is not
    // loaded twice.
    if (w.树型框_常用处方库->itemCount() == 0)
        reloadLibraryTree();
}

// Meant to run once per window: a second call would add the same connections again, and each click
// would be handled twice.
void bindPrescriptionLibrary()
{
    MainWindow &w = mainWindow();
    platform::TreeView *tree = w.树型框_常用处方库;
    QObject::connect(tree, &platform::TreeView::selectedItemChanged, &w, [] { onLibraryPrescriptionSelected(); });
    QObject::connect(tree, &platform::TreeView::rightButtonPressed, &w, [] { onLibraryTreeRightClicked(); });
    QObject::connect(w.图形按钮3, &QToolButton::clicked, &w, [] { onPrescriptionLibraryClicked(); });
    // The library page shown by its tab lists the library too, as it does from the start page.
    // Coming back, no item is selected: the pane shows another page now, and a click on the
    // item last opened must open it again.
    QObject::connect(w.高级选择夹_左, &QTabWidget::currentChanged, &w, [](int page) {
        // The window is looked up only after hasMainWindow confirms it, as the tab can change
        // while there is none.
        if (!hasMainWindow() || page != shell::Library)
            return;
        platform::TreeView *libraryTree = mainWindow().树型框_常用处方库;
        if (libraryTree->itemCount() == 0) {
            reloadLibraryTree();
            // The rebuild has already cleared the selection, so nothing more is needed.
            return;
        }
        const QScopedValueRollback<bool> guard(restoringSelection, true);
        libraryTree->setCurrentItem(-1);
    });
    bindMenuItems({
        {w.常用处方, "新建分类", onPopupLibraryNewFolder},
        {w.常用处方, "修改分类名", onPopupLibraryRenameFolder},
        {w.常用处方, "删除分类", onPopupLibraryDeleteFolder},
        {w.常用处方, "转移分类", onPopupLibraryMovePrescription},
        {w.常用处方, "添加常用处方", onPopupLibraryAddPrescription},
        {w.常用处方, "删除常用处方", onPopupLibraryDeletePrescription},
    });
}

} // namespace prescriptions
