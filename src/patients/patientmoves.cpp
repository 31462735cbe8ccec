#include "patients/patientmoves.h"

#include "patients/patientstate.h"
#include "platform/database/sqlvalue.h"
#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "prescriptions/prescriptionchanges.h"
#include "records/recorddocument.h"
#include "records/recordtypes.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/menubinding.h"
#include "shell/tabpages.h"

namespace patients {
namespace {

struct StateMove {
    int state; // the patientState of the target list
    const char *word;
    const char *refusal;
};
const StateMove kToPending{3, "待结", "当前已是待结状态，无需更改！"};
const StateMove kToDischarged{2, "出院", "当前病人已出院！"};
const StateMove kToInHospital{1, "在院", "当前病人是在院状态,无法转移！"};

// The columns a move copies as they are; 编号 and 设备编号 are given anew.
const QStringList kPatientColumns{"姓名", "性别", "年龄", "住院号", "住址", "诊断", "入院日期",
                                  "床号", "主管医生", "病室", "医疗证号", "首字母", "联系电话"};
const QStringList kRecordColumns{"药品剂量", "药品基码", "检索", "标题", "病历次数",
                                 "顺序", "病历", "数据", "药品数据"};

struct SourceRow {
    qint64 rowid = 0;
    QVariantList values; // in the order of the column list, each with its stored type
};

QString columnList(const QStringList &columns)
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << platform::quoteIdentifier(c);
    return quoted.join(QStringLiteral(", "));
}

QString insertStatement(const QString &table, const QStringList &copied)
{
    const QStringList columns = QStringList{QStringLiteral("编号")} + copied + QStringList{QStringLiteral("设备编号")};
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(platform::quoteIdentifier(table), columnList(columns), marks.join(QStringLiteral(", ")));
}

// Reads every row the query gives before anything is written, so asking for numbers
// through the same record set afterwards cannot lose a row.
bool readSourceRows(const QString &table, const QStringList &columns, const QString &condition, const QVariant &value,
                    QList<SourceRow> &rows)
{
    platform::RecordSet &rs = mainWindow().记录集1;
    const bool opened = rs.open(QStringLiteral("SELECT rowid AS \"行\", %1 FROM %2 WHERE %3 ORDER BY rowid")
                                    .arg(columnList(columns), platform::quoteIdentifier(table), condition),
                                {value});
    for (; opened && !rs.isAtEnd(); rs.moveNext()) {
        SourceRow row;
        row.rowid = rs.integer(QStringLiteral("行"));
        for (const QString &c : columns)
            row.values << rs.value(c);
        rows << row;
    }
    rs.close();
    return opened;
}

// The next 编号 of the table as the transaction sees it; -1 when it cannot be read.
qint64 nextNumber(const QString &table)
{
    const qint64 largest = platform::package::读取数据库最大编号_编号(table, mainWindow().记录集1);
    return largest < 0 ? -1 : largest + 1;
}

// Within the move's transaction: the patient row into the target patient table, then out of
// the source table.
bool movePatientRow(const QString &target, const SourceRow &patient)
{
    platform::SqlExecutor &db = mainWindow().外部数据库1;
    const QString table = target + QStringLiteral("病人");
    const qint64 number = nextNumber(table);
    if (number < 0)
        return false;
    const QVariantList values = QVariantList{number} + patient.values + QVariantList{currentUser.deviceNumber};
    return db.execute(insertStatement(table, kPatientColumns), values)
           && db.execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(platform::quoteIdentifier(stateTableName(false))),
                         {patient.rowid})
           && db.changedRows() == 1;
}

// Within the move's transaction: every record row of the key into the target record table,
// each with the next number, and only then out of the source table.
bool movePatientRecords(const QString &target, const QString &key, const QList<SourceRow> &records)
{
    if (records.isEmpty())
        return true;
    platform::SqlExecutor &db = mainWindow().外部数据库1;
    const QString table = target + QStringLiteral("病历");
    const QString insert = insertStatement(table, kRecordColumns);
    for (const SourceRow &row : records) {
        const qint64 number = nextNumber(table);
        if (number < 0 || !db.execute(insert, QVariantList{number} + row.values + QVariantList{currentUser.deviceNumber}))
            return false;
    }
    // Exactly the rows copied: a row the copy missed would be lost with the delete.
    return db.execute(QStringLiteral("DELETE FROM %1 WHERE \"检索\" = ?")
                          .arg(platform::quoteIdentifier(stateTableName(true))),
                      {key})
           && db.changedRows() == records.size();
}

// The patient row with this 编号 and its record rows reach the target pair and leave the
// source pair together, or nothing changes. `name` becomes the row's 姓名 when it is found.
bool movePatient(const QString &target, qint64 id, QString &name)
{
    platform::SqlExecutor &db = mainWindow().外部数据库1;
    if (!db.execute(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    QList<SourceRow> patient;
    QList<SourceRow> records;
    bool moved = readSourceRows(stateTableName(false), kPatientColumns, QStringLiteral("\"编号\" = ?"), id, patient)
                 && !patient.isEmpty();
    if (moved) {
        patient = {patient.first()};
        name = patient.first().values.at(0).toString();
        // The key the pages are stored under is the one of the row that moves.
        const QString key = records::recordKey(name, patient.first().values.at(3).toLongLong());
        moved = readSourceRows(stateTableName(true), kRecordColumns, QStringLiteral("\"检索\" = ?"), key, records)
                && movePatientRow(target, patient.first()) && movePatientRecords(target, key, records);
    }
    if (moved && db.execute(QStringLiteral("COMMIT")))
        return true;
    db.execute(QStringLiteral("ROLLBACK"));
    return false;
}



void moveSelectedInpatient(const StateMove &move)
{
    MainWindow &w = mainWindow();
    if (patientState == move.state) {
        platform::messageBox(QString::fromUtf8(move.refusal), 16);
        return;
    }
    platform::TreeView *tree = w.树型框_住院患者;
    const int item = tree->currentItem();
    if (item == -1 || tree->itemValue(item) == 0)
        return;
    // Typed text is saved or given up while its page is still in the tables it came from.
    if (!records::mayLeaveRecordDocument() || !prescriptions::mayLeavePrescriptionDocument())
        return;
    QString name = tree->itemText(item);
    if (!movePatient(QString::fromUtf8(move.word), tree->itemValue(item), name)) {
        platform::messageBox(QStringLiteral("患者 [ ") + name + QStringLiteral(" ] 转移失败！"), 16);
        return;
    }
    platform::messageBox(QStringLiteral("患者 [ ") + name + QStringLiteral(" ] 转移成功！"), 64);
    closeInpatientRecordView();
    tree->removeItem(item);
    tree->setFocus();
}

bool itemSelectedOrSaySo()
{
    if (mainWindow().树型框_住院患者->currentItem() != -1)
        return true;
    platform::messageBox(QStringLiteral("请先选择需要修改的患者！"), 16);
    return false;
}

} // namespace

void closeInpatientRecordView()
{
    MainWindow &w = mainWindow();
    w.高级选择夹_主->setCurrentPage(0);
    w.办公组件->loadBytes({});
    w.办公组件->resetAfterLoad(false);
    w.高级选择夹_主->setPageOff(1, true);
    // On the in-patient page the drug editor holds one of the patient's prescription pages;
    // its row is gone from the tables shown, so nothing typed there could be stored.
    if (w.高级选择夹_左->currentPage() == shell::InpatientSystem && !w.高级选择夹_主->isPageOff(shell::PrescriptionPage)) {
        w.办公组件_处方->loadBytes({});
        w.办公组件_处方->resetAfterLoad(false);
        w.高级选择夹_主->setPageOff(shell::PrescriptionPage, true);
    }
}

void onPopupInpatientPending()
{
    moveSelectedInpatientToPending();
}

void onPopupInpatientDischarge()
{
    moveSelectedInpatientToDischarged();
}

void onPopupInpatientReturn()
{
    moveSelectedInpatientToInHospital();
}

void onMenuInpatientPending()
{
    if (itemSelectedOrSaySo())
        moveSelectedInpatientToPending();
}

void onMenuInpatientDischarge()
{
    if (itemSelectedOrSaySo())
        onPopupInpatientDischarge();
}

void onMenuInpatientReturn()
{
    if (itemSelectedOrSaySo())
        onPopupInpatientReturn();
}

void moveSelectedInpatientToPending()
{
    moveSelectedInpatient(kToPending);
}

void moveSelectedInpatientToDischarged()
{
    moveSelectedInpatient(kToDischarged);
}

void moveSelectedInpatientToInHospital()
{
    moveSelectedInpatient(kToInHospital);
}

void bindPatientMoves()
{
    MainWindow &w = mainWindow();
    bindMenuItems({
        {w.登陆管理, "待结", onPopupInpatientPending},
        {w.登陆管理, "出院", onPopupInpatientDischarge},
        {w.登陆管理, "返院", onPopupInpatientReturn},
        {w.住院病历, "待结", onMenuInpatientPending},
        {w.住院病历, "出院", onMenuInpatientDischarge},
        {w.住院病历, "返院", onMenuInpatientReturn},
    });
}

} // namespace patients
