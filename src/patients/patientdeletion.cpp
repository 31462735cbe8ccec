#include "patients/patientdeletion.h"

#include "patients/outpatienttree.h"
#include "patients/patientmoves.h"
#include "patients/patientstate.h"
#include "platform/database/sqlvalue.h"
#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "records/recordtypes.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/menubinding.h"

namespace patients {
namespace {

void emptyDocument(platform::DocumentComponent *document)
{
    document->loadBytes({});
    document->resetAfterLoad(false);
}

// Within the deletion's transaction: the record rows of the key, by the title of each record
// type and then every row of the key (prescription pages carry a time in their titles).
bool deletePatientRecords(const QString &key)
{
    platform::SqlExecutor &db = mainWindow().外部数据库1;
    const QString table = platform::quoteIdentifier(stateTableName(true));
    for (const QString &type : std::as_const(recordTypeNames))
        if (!db.execute(QStringLiteral("DELETE FROM %1 WHERE \"标题\" = ?").arg(table), {key + type}))
            return false;
    return db.execute(QStringLiteral("DELETE FROM %1 WHERE \"检索\" = ?").arg(table), {key});
}

// The patient row with this 编号 and its record rows go together, or nothing changes.
bool deleteInpatient(qint64 id)
{
    MainWindow &w = mainWindow();
    platform::SqlExecutor &db = w.外部数据库1;
    const QString patients = platform::quoteIdentifier(stateTableName(false));
    if (!db.execute(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    platform::RecordSet &rs = w.记录集1;
    const bool found = rs.open(QStringLiteral("SELECT rowid AS \"行\", \"姓名\", \"住院号\" FROM %1 WHERE \"编号\" = ? LIMIT 1")
                                   .arg(patients),
                               {id})
                       && !rs.isAtEnd();
    const qint64 rowid = rs.integer(QStringLiteral("行"));
    // The key the pages are stored under is the one of the row deleted.
    const QString key = records::recordKey(rs.text(QStringLiteral("姓名")), rs.integer(QStringLiteral("住院号")));
    rs.close();
    const bool deleted = found && db.execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(patients), {rowid})
                         && db.changedRows() == 1 && deletePatientRecords(key);
    if (deleted && db.execute(QStringLiteral("COMMIT")))
        return true;
    db.execute(QStringLiteral("ROLLBACK"));
    return false;
}

// The outpatient row and its documents go together. Documents whose key another outpatient
// row also carries are that patient's too and stay.
void deleteOutpatient(qint64 id)
{
    MainWindow &w = mainWindow();
    platform::DatabaseConnection &db = w.数据库连接1;
    if (!db.execute(QStringLiteral("BEGIN IMMEDIATE")))
        return;
    platform::RecordSet &rs = w.记录集1;
    const bool found = rs.open(QStringLiteral("SELECT \"姓名\", \"门诊号\" FROM \"门诊病人\" WHERE \"编号\" = ?"), {id})
                       && !rs.isAtEnd();
    const QString name = rs.text(QStringLiteral("姓名"));
    const qint64 number = rs.integer(QStringLiteral("门诊号"));
    rs.close();
    bool shared = false;
    if (found) {
        shared = rs.open(QStringLiteral("SELECT 1 AS \"有\" FROM \"门诊病人\" WHERE \"姓名\" = ? AND \"门诊号\" = ? AND \"编号\" <> ?"),
                         {name, number, id})
                 && !rs.isAtEnd();
        rs.close();
    }
    // A row gone meanwhile names no documents: a key made of nothing could be another's.
    const bool deleted = found && db.execute(QStringLiteral("DELETE FROM \"门诊病人\" WHERE \"编号\" = ?"), {id})
                         && (shared
                             || db.execute(QStringLiteral("DELETE FROM \"门诊处方\" WHERE \"检索\" = ?"),
                                           {records::recordKey(name, number)}));
    if (!deleted || !db.execute(QStringLiteral("COMMIT")))
        db.execute(QStringLiteral("ROLLBACK"));
}

} // namespace

void onMenuInpatientDelete()
{
    if (mainWindow().树型框_住院患者->currentItem() == -1) {
        platform::messageBox(QStringLiteral("请选择需要删除的患者！"), 16);
        return;
    }
    onPopupInpatientDelete();
}

void onPopupInpatientDelete()
{
    MainWindow &w = mainWindow();
    if (platform::messageBox(QStringLiteral("删除后将不能恢复，请确认要删除吗？"), 36) != platform::AnswerYes)
        return;
    platform::TreeView *tree = w.树型框_住院患者;
    const int item = tree->currentItem();
    const qint64 id = tree->itemValue(item);
    if (id == 0 || !deleteInpatient(id))
        return;
    closeInpatientRecordView();
    tree->removeItem(item);
    tree->setCurrentItem(-1);
}

void onMenuOutpatientDelete()
{
    MainWindow &w = mainWindow();
    platform::TreeView *tree = w.树型框_门诊患者;
    const int item = tree->currentItem();
    if (item == -1 || tree->itemPicture(item) == groupItemImage) {
        platform::messageBox(QStringLiteral("请先选择需要删除的患者！"), 16);
        return;
    }
    if (platform::messageBox(QStringLiteral("  删除后将不能被恢复，请确认是否继续删除！"), 33) != platform::AnswerOk)
        return;
    deleteOutpatient(tree->itemValue(item));
    w.高级选择夹_主->setCurrentPage(0);
    emptyDocument(w.办公组件);
    emptyDocument(w.办公组件_处方);
    w.高级选择夹_主->setPageOff(1, true);
    w.高级选择夹_主->setPageOff(2, true);
    w.高级选择夹_主->setCurrentPage(0);
    tree->removeItem(item);
    markShownOutpatient(0); // no item selected, no outpatient shown
}

void bindPatientDeletion()
{
    MainWindow &w = mainWindow();
    bindMenuItems({
        {w.住院病历, "删除", onMenuInpatientDelete},
        {w.登陆管理, "删除", onPopupInpatientDelete},
        {w.门诊病历, "删除", onMenuOutpatientDelete},
    });
}

} // namespace patients
