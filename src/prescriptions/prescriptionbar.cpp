/*
 * Stores, deletes or leaves the document held by 办公组件_处方, with the left page deciding which table
 * row is meant. Saving turns that page into a PaneRow, builds one statement from the document's
 * bytes and reports the outcome in words chosen by the row's kind. Deleting goes by the text
 * selected in 组合框_处方 and then brings tree, combo and main tab into line with the database. Leaving
 * stores nothing and falls back to the record page or the start page.
 */
#include "prescriptions/prescriptionbar.h"

#include <QPlainTextEdit>

#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "prescriptions/panerow.h"
#include "prescriptions/prescriptionopening.h"
#include "shell/mainwindow.h"
#include "shell/tabpages.h"

namespace prescriptions {
namespace {

using platform::messageBox;

// Shows the record page when it is on, else the start page.
void showRecordOrStartPage(MainWindow &w)
{
    if (!w.高级选择夹_主->isPageOff(shell::RecordPage))
        w.高级选择夹_主->setCurrentPage(shell::RecordPage);
    else
        w.高级选择夹_主->setCurrentPage(shell::StartPage);
}

void deleteLibraryEntry(MainWindow &w, const QString &name)
{
    // The combo's value is the row's id, put there when the library item was opened. Name and id
    // together single out one row even when two entries share a name.
    const qint64 id = w.组合框_处方->selectedValue();
    if (!w.外部数据库1.execute(QStringLiteral("DELETE FROM \"常用处方库\" WHERE \"处方名称\" = ? AND \"id\" = ?"), {name, id})) {
        messageBox(QStringLiteral("常用处方 [ ") + name + QStringLiteral(" ] 删除失败!"), 16);
        return;
    }
    platform::TreeView *tree = w.树型框_常用处方库;
    tree->removeItem(tree->currentItem());
    // Both pages go off because the entry they belonged to is gone, so only the start page is left
    // to show.
    w.高级选择夹_主->setPageOff(shell::RecordPage);
    w.高级选择夹_主->setPageOff(shell::PrescriptionPage);
    w.高级选择夹_主->setCurrentPage(shell::StartPage);
}

void deleteOutpatientPrescription(MainWindow &w, const QString &name)
{
    if (!w.外部数据库1.execute(QStringLiteral("DELETE FROM \"门诊处方\" WHERE \"标题\" = ?"), {name}))
        return;
    // A title no row carries (deleted meanwhile elsewhere) is said so; its item goes, as it
    // names nothing any more.
    if (w.外部数据库1.changedRows() == 0)
        messageBox(QStringLiteral("  [ ") + name + QStringLiteral(" ] 不在数据库中，没有删除任何处方！"), 64);
    platform::ComboBox *combo = w.组合框_处方;
    combo->removeItem(combo->selectedIndex());
    // Selecting an item is followed by an explicit call that opens it. With no item left there is
    // nothing to show, so the prescription page is turned off instead.
    if (combo->itemCount() > 0) {
        combo->selectItem(0);
        onPrescriptionSelected();
        return;
    }
    w.高级选择夹_主->setPageOff(shell::PrescriptionPage);
    showRecordOrStartPage(w);
}

} // namespace

bool savePrescriptionDocument()
{
    return savePrescriptionDocument(paneRowOfLeftPage());
}

bool savePrescriptionDocument(const PaneRow &row)
{
    MainWindow &w = mainWindow();
    // Nothing to store counts as success, so mayLeavePrescriptionDocument lets its caller go on.
    if (row.kind == PaneRow::None)
        return true;
    // A refusal returns false without touching the row, which also keeps
    // mayLeavePrescriptionDocument from letting the document be replaced.
    if (!paneDocumentMayBeStored())
        return false;
    const platform::SqlStatement store = documentStore(row, w.办公组件_处方->getBytes());
    // The modified flag is cleared only after a successful store, so after a failure the question
    // about unsaved changes still comes up.
    const bool saved = w.外部数据库1.executeAll({store});
    if (saved)
        w.办公组件_处方->setModified(false);
    const QString quoted = QStringLiteral("[ ") + row.title + QStringLiteral(" ]");
    switch (row.kind) {
    case PaneRow::LibraryEntry:
        messageBox(QStringLiteral("常用处方 ") + quoted + (saved ? QStringLiteral(" 保存成功!") : QStringLiteral(" 保存失败!")),
                   64);
        w.树型框_常用处方库->setFocus();
        break;
    case PaneRow::OutpatientPrescription:
        messageBox(quoted + (saved ? QStringLiteral(" 保存成功!") : QStringLiteral(" 处方保存失败!")), 64);
        break;
    case PaneRow::InpatientPage:
        if (saved)
            messageBox(quoted + QStringLiteral("已保存!"), 64);
        else
            messageBox(QStringLiteral("保存失败!"), 16);
        break;
    case PaneRow::None:
        break;
    }
    return saved;
}

void onPrescriptionSaveClicked()
{
    // The result can be dropped here: the save itself tells the user how it went.
    savePrescriptionDocument();
}

void onPrescriptionDeleteClicked()
{
    if (messageBox(QStringLiteral("  删除后将不能被恢复，请确认是否要删除！"), 4) != platform::AnswerYes)
        return;
    MainWindow &w = mainWindow();
    const QString name = w.组合框_处方->selectedText();
    // The left page picks the table: the library page means 常用处方库, every other page means 门诊处方.
    if (w.高级选择夹_左->currentPage() == shell::Library)
        deleteLibraryEntry(w, name);
    else
        deleteOutpatientPrescription(w, name);
}

void onPrescriptionExitClicked()
{
    MainWindow &w = mainWindow();
    w.树型框_门诊患者->setCurrentItem(-1);
    w.高级选择夹_主->setPageOff(shell::PrescriptionPage);
    // Read once, as the three checks below must all judge the page the user is leaving from.
    const int leftPage = w.高级选择夹_左->currentPage();
    if (leftPage == shell::InpatientSystem) {
        // The record view then shows the prescription page as edited here.
        w.办公组件->loadBytes(w.办公组件_处方->getBytes());
        w.办公组件->resetAfterLoad(false);
    }
    if (!w.高级选择夹_主->isPageOff(shell::RecordPage)) {
        w.高级选择夹_主->setCurrentPage(shell::RecordPage);
    } else {
        w.高级选择夹_主->setCurrentPage(shell::StartPage);
        // An empty 编辑框_led stands for no patient shown; fillPrescriptionFields writes nothing
        // while it is empty.
        w.编辑框_led->setPlainText(QString());
    }
    if (leftPage == shell::Library)
        w.树型框_常用处方库->setCurrentItem(-1);
    // The prescription left is picked again with a click on its item: no item stays selected.
    if (leftPage == shell::OutpatientPrescriptions)
        w.树型框_门诊处方->setCurrentItem(-1);
}

} // namespace prescriptions
