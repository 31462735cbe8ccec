#include "records/recordmanager.h"

#include <QFrame>

#include "patients/patientstate.h"
#include "platform/database/sqlvalue.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "records/recorddocument.h"
#include "records/recordfields.h"
#include "records/recordtypes.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace {


// Reads one byte column of the first row the query gives; empty when there is none.
QByteArray readFirstBytes(platform::RecordSet &records, const QString &statement, const QVariantList &values,
                          const QString &column)
{
    // A failed query, a missing row and an empty column all end as an empty array, so the caller
    // cannot tell them apart. The set is closed in each case, ready for the next reader.
    QByteArray bytes;
    if (records.open(statement, values) && !records.isAtEnd())
        records.readBytes(column, bytes);
    records.close();
    return bytes;
}

bool titleExists(platform::RecordSet &records, const QString &table, const QString &title)
{
    const bool found = records.open(QStringLiteral("SELECT 1 AS 有 FROM %1 WHERE \"标题\" = ?").arg(table), {title})
                       && !records.isAtEnd();
    records.close();
    return found;
}

void showRecordPage(MainWindow &w)
{
    // Page 1 may be off, as onRecordDeleteClicked() turns it off with the last page, so it is
    // turned on before it is shown.
    w.高级选择夹_主->setPageOff(1, false);
    w.高级选择夹_主->setCurrentPage(1);
}

} // namespace

void RecordManager::destroy() {}

std::unique_ptr<RecordManager> RecordManager::copy() const
{
    // The class has no data members, so a new instance is as good as a copy.
    return std::make_unique<RecordManager>();
}

void RecordManager::openRecord(const QString &recordType, const QString &templateKey)
{
    MainWindow &w = mainWindow();
    w.外形框2->hide();
    w.外形框3->hide();
    if (w.树型框_住院患者->currentItem() == -1) {
        platform::messageBox(QStringLiteral("  请选择需要添加病程的患者！"), 16);
        w.高级选择夹_主->setCurrentPage(0);
        return;
    }
    w.外形框1->show();
    const QString shownType = currentRecordType;
    currentRecordType = recordType;
    const QString key = templateKey.isEmpty() ? recordType : templateKey;

    const QString table = platform::quoteIdentifier(patients::stateTableName(true));
    const QByteArray stored = readFirstBytes(w.记录集1,
                                             QStringLiteral("SELECT \"数据\" FROM %1 WHERE \"标题\" = ?").arg(table),
                                             {records::currentInpatientKey() + recordType}, QStringLiteral("数据"));
    if (!stored.isEmpty()) {
        records::loadPatientPage(stored);
        fillRecordFields(*w.办公组件, recordType);
        showRecordPage(w);
        return;
    }
    // A discharged patient gets no new page. The page shown stays the one a save writes: under
    // the type asked for, a save would store it as a page it is not.
    if (patientState == 2) {
        currentRecordType = shownType;
        return;
    }

    w.组合框_病历类型->selectItem(-1);
    const QByteArray templateBytes = readFirstBytes(
        w.记录集1, QStringLiteral("SELECT \"A4数据\" FROM \"格式模板\" WHERE \"检索\" = ?"), {key},
        QStringLiteral("A4数据"));
    showRecordPage(w);
    records::loadNewPage(templateBytes);
    fillRecordFields(*w.办公组件, recordType);
}

void RecordManager::saveRecord()
{
    MainWindow &w = mainWindow();
    if (!records::pageMayBeSaved())
        return;
    const QString key = records::currentInpatientKey();
    const QString table = platform::quoteIdentifier(patients::stateTableName(true));

    const qint64 largest = platform::package::读取数据库最大编号_编号(patients::stateTableName(true), w.记录集1);
    if (largest < 0) {
        // Without the largest number the new row would get one already in use.
        platform::messageBox(QStringLiteral("保存失败!未能读取病历表的编号。"), 16);
        return;
    }
    const qint64 number = largest + 1;
    // Two saves within one second would give two rows one title, and a later save of either
    // would replace both: a time already taken moves on by a second.
    QDateTime stamp = platform::DateFormatter::now();
    QString title = records::inpatientRecordTitle(key, currentRecordType, stamp);
    if (records::isTimeStampedPrescriptionType(currentRecordType)) {
        for (int tries = 0; tries < 60 && titleExists(w.记录集1, table, title); ++tries) {
            stamp = stamp.addSecs(1);
            title = records::inpatientRecordTitle(key, currentRecordType, stamp);
        }
    }
    // The old row goes only together with the new one: a failed insert keeps the stored page.
    // A patient row without an owner takes the user's device number in the same transaction,
    // so a busy or failing file is reported once, as the failed save it is.
    QList<platform::SqlStatement> statements;
    if (currentPatient.deviceNumber.isEmpty())
        statements.append(
            {QStringLiteral("UPDATE %1 SET \"设备编号\" = ? WHERE \"姓名\" = ? AND \"住院号\" = ?")
                 .arg(platform::quoteIdentifier(patients::stateTableName(false))),
             {currentUser.deviceNumber, currentPatient.name, currentPatient.inpatientNumber}});
    // The row replaced may be a prescription page whose drug lines and dose count were
    // imported into it: the new row keeps them, or the drug editor would open it empty.
    const QString replaced = key + currentRecordType;
    statements.append({QStringLiteral("INSERT INTO %1 (\"编号\", \"设备编号\", \"检索\", \"病历\", \"标题\", \"数据\", "
                                      "\"药品数据\", \"药品剂量\") VALUES (?, ?, ?, ?, ?, ?, "
                                      "(SELECT \"药品数据\" FROM %1 WHERE \"标题\" = ? LIMIT 1), "
                                      "(SELECT \"药品剂量\" FROM %1 WHERE \"标题\" = ? LIMIT 1))")
                           .arg(table),
                       {number, currentUser.deviceNumber, key, currentRecordType, title, w.办公组件->getBytes(), replaced,
                        replaced}});
    statements.append({QStringLiteral("DELETE FROM %1 WHERE \"标题\" = ? AND rowid <> last_insert_rowid()").arg(table),
                       {replaced}});
    const bool saved = w.外部数据库1.executeAll(statements);
    if (!saved) {
        platform::messageBox(QStringLiteral("保存失败!"), 16);
        return;
    }
    w.办公组件->setModified(false);

    // The combo names the page as the listing does, so the item opens this same row again.
    const QString item = records::itemTextOfPage(title.mid(key.size()));
    if (item.contains(QStringLiteral("处方")) || recordTypeNames.contains(item)) {
        w.组合框_病历类型->insertItemWithValue(0, item, 0);
        w.高级选择夹_主->setPageCaption(1, item);
    }
    w.组合框_病历类型->selectItem(0);
    platform::messageBox(QStringLiteral("[ ") + title + QStringLiteral(" ] 已保存!"), 64);
    w.树型框_住院患者->setCurrentItem(w.树型框_住院患者->currentItem());
    w.树型框_住院患者->setFocus();
}

bool RecordManager::deleteRecord(const QString &recordKey)
{
    MainWindow &w = mainWindow();
    if (platform::messageBox(QStringLiteral("  请确认是否删除[ ") + currentPatient.name + u'-' + currentRecordType
                                 + QStringLiteral(" ]病历，删除后将不能被恢复！"),
                             1)
        != platform::AnswerOk)
        return false;
    const QString table = platform::quoteIdentifier(patients::stateTableName(true));

    if (currentRecordType.contains(QStringLiteral("住院处方"))) {
        // A page never saved has no row: nothing deleted is not reported as deleted.
        const bool deleted = w.数据库连接1.execute(
                                 QStringLiteral("DELETE FROM %1 WHERE \"检索\" = ? AND \"标题\" LIKE ? ESCAPE '\\'").arg(table),
                                 {recordKey, u'%' + platform::escapeLike(currentRecordType)})
                             && w.数据库连接1.changedRows() > 0;
        if (!deleted) {
            // Reported like the other pages' failure, not as a success.
            platform::messageBox(QStringLiteral("当前数据库中无该患者病程信息或病程信息尚未保存！"), 16);
            return false;
        }
        platform::messageBox(currentRecordType + QStringLiteral("已被删除！"), 64);
        const int at = w.组合框_病历类型->findItem(currentRecordType);
        if (at >= 0)
            w.组合框_病历类型->removeItem(at);
        return true;
    }

    if (!w.数据库连接1.execute(QStringLiteral("DELETE FROM %1 WHERE \"标题\" = ?").arg(table),
                               {recordKey + currentRecordType})
        || w.数据库连接1.changedRows() == 0) {
        platform::messageBox(QStringLiteral("当前数据库中无该患者病程信息或病程信息尚未保存！"), 16);
        return false;
    }
    platform::messageBox(QStringLiteral("[ ") + recordKey + u'-' + currentRecordType + QStringLiteral(" ]已被删除！"),
                         64);
    w.组合框_病历类型->clear();
    for (const QString &name : std::as_const(recordTypeNames)) {
        bool found = false;
        if (w.记录集1.open(QStringLiteral("SELECT \"标题\" FROM %1 WHERE \"标题\" = ?").arg(table), {recordKey + name}))
            found = !w.记录集1.isAtEnd();
        w.记录集1.close();
        if (found)
            w.组合框_病历类型->addItemWithValue(name, 0);
    }
    return true;
}

void RecordManager::fillRecordFields(platform::DocumentComponent &document, const QString &recordType)
{
    // Fields and header go through global objects while placeholders go through `document`, so
    // callers must pass the component those globals belong to, or the data would be split over two
    // documents.
    records::writeRecordPlaces(document, *mainEditObject, *mainPageObject, recordType);
}
