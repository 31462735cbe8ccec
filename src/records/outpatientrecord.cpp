/*
 * Keeps an outpatient's documents in step with the rows of 门诊处方, where one row holds the record
 * and others hold prescriptions, told apart by the 病历 column. Opening reads the rows once: the
 * record goes straight into 办公组件, while the first prescription is held back until the record set
 * is closed. Without a record row, the filled template is shown and inserted at once, because
 * saving is an UPDATE by title and needs that row. The opening asks nothing about unsaved text, so
 * settleUnsavedOutpatientRecord belongs before it. Patient, category and zoom come from shared
 * globals.
 */
#include "records/outpatientrecord.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "platform/database/sqlexecutor.h"
#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/grid/gridcontrol.h"
#include "platform/modulepackage.h"
#include "platform/settings.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "prescriptions/druglinetext.h"
#include "prescriptions/drugtotals.h"
#include "prescriptions/prescriptionbar.h"
#include "prescriptions/prescriptionopening.h"
#include "records/recorddocument.h"
#include "records/recordfields.h"
#include "records/recordtypes.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace records {
namespace {

// One string serves as 病历 value, title ending, page caption and template key; changing it would
// leave stored rows and the template unfound.
const QString kOutpatientRecord = QStringLiteral("门诊病历");
// Both the table name given to the number lookup and the 病历 value that marks a prescription row.
const QString kOutpatientPrescription = QStringLiteral("门诊处方");
enum MainPage { RecordPage = 1, PrescriptionPage = 2 };

// Copies taken from the current row, so they outlive moveNext() and close().
struct FirstPrescription {
    bool found = false;
    QString title;
    QByteArray document;
};

// Shows a prescription row's dose count, category, drugs and drug kind.
void showPrescriptionDetails(const QString &category, const QString &drugLines, int doses)
{
    MainWindow &w = mainWindow();
    prescriptions::showStoredDoseCount(doses);
    currentPrescriptionCategory = category;
    // The placeholder is for the label alone: currentPrescriptionCategory stays empty. A category
    // other than the two tested below leaves 组合框1 as it was.
    w.标签15->setText(category.isEmpty() ? QStringLiteral("未知处方") : category);
    prescriptions::loadDrugGrid(drugLines, doses);
    if (category == QStringLiteral("中医处方"))
        w.组合框1->selectItem(0);
    else if (category == QStringLiteral("西医处方"))
        w.组合框1->selectItem(2);
}

// Needs the title already listed in 组合框_处方. It makes the prescription page available without
// switching to it, so the record stays in front.
void openFirstPrescription(const FirstPrescription &first)
{
    MainWindow &w = mainWindow();
    if (w.高级选择夹_主->isPageOff(PrescriptionPage))
        w.高级选择夹_主->setPageOff(PrescriptionPage, false);
    w.组合框_处方->selectItem(w.组合框_处方->findItem(first.title));
    prescriptions::loadStoredPrescriptionDocument(first.title, first.document);
    const QString hospital = platform::readSetting(settingsFilePath, QStringLiteral("处方笺标题"), QStringLiteral("标题名称"));
    // With an empty setting the field keeps what the stored document has.
    if (!hospital.isEmpty())
        w.办公组件_处方->setFieldText(QStringLiteral("YYMC"), hospital);
    w.办公组件_处方->setDocumentMode(false);
}

void closePrescriptionPage()
{
    MainWindow &w = mainWindow();
    if (w.高级选择夹_主->isPageOff(PrescriptionPage))
        return;
    w.高级选择夹_主->setPageOff(PrescriptionPage, true);
    // From the last row up, so a deletion never shifts a row still to be visited; row 0 stays.
    for (int row = w.高级表格1->rowCount() - 1; row >= 1; --row)
        w.高级表格1->deleteRow(row);
}

// The caption test matters because 办公组件 also shows in-patient pages, whose changes must not go
// into an outpatient row.
bool outpatientRecordShown()
{
    const MainWindow &w = mainWindow();
    return !w.高级选择夹_主->isPageOff(RecordPage) && w.高级选择夹_主->pageCaption(RecordPage) == kOutpatientRecord
           && !currentPatient.name.isEmpty();
}

} // namespace

QString currentOutpatientKey()
{
    return recordKey(currentPatient.name, currentPatient.outpatientNumber);
}

// Key "张三12" gives "张三12门诊病历", the title by which saveOutpatientRecord finds the row.
QString outpatientRecordTitle(const QString &key)
{
    return key + kOutpatientRecord;
}

void fillOutpatientRecordFields()
{
    writeOutpatientRecordPlaces(*mainWindow().办公组件, *mainEditObject);
}

void loadFilledOutpatientTemplate()
{
    MainWindow &w = mainWindow();
    platform::RecordSet &rs = w.记录集1;
    QByteArray templateBytes;
    if (rs.open(QStringLiteral("SELECT \"A4数据\" FROM \"格式模板\" WHERE \"检索\" = ?"), {kOutpatientRecord})
        && !rs.isAtEnd())
        rs.readBytes(QStringLiteral("A4数据"), templateBytes);
    rs.close();
    // Without a template the bytes are empty and a blank document is loaded. The fields are
    // written after the load, which replaces the whole document.
    loadWritableDocument(templateBytes);
    fillOutpatientRecordFields();
}

bool insertOutpatientRecordRow(const QString &key, const QString &initials)
{
    MainWindow &w = mainWindow();
    const qint64 number = platform::package::读取数据库最大编号_编号(kOutpatientPrescription, w.记录集1) + 1;
    return w.外部数据库1.execute(
        QStringLiteral("INSERT INTO \"门诊处方\" (\"编号\", \"检索\", \"病历\", \"标题\", \"数据\", \"首字母\") "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {number, key, kOutpatientRecord, outpatientRecordTitle(key), w.办公组件->getBytes(), initials});
}

void openOutpatientDocuments(const QString &key)
{
    MainWindow &w = mainWindow();
    // The outpatient's record is written to, whatever was shown before (a sample is protected).
    w.办公组件->setDocumentMode(false);
    w.组合框_处方->clear();
    w.组合框_处方->setEnabled(true);
    w.组合框4->selectItem(0);
    if (w.高级选择夹_主->pageCaption(RecordPage) != kOutpatientRecord)
        w.高级选择夹_主->setPageCaption(RecordPage, kOutpatientRecord);

    bool recordRowRead = false;
    FirstPrescription first;
    platform::RecordSet &rs = w.记录集1;
    // In stored order: the first prescription stored is the one opened.
    if (rs.open(QStringLiteral("SELECT \"病历\", \"标题\", \"数据\", \"药品数据\", \"药品剂量\", \"处方类别\" "
                               "FROM \"门诊处方\" WHERE \"检索\" = ? ORDER BY \"编号\""),
                {key})) {
        for (; !rs.isAtEnd(); rs.moveNext()) {
            const QString kind = rs.text(QStringLiteral("病历"));
            if (kind == kOutpatientRecord) {
                if (w.高级选择夹_主->isPageOff(RecordPage))
                    w.高级选择夹_主->setPageOff(RecordPage, false);
                loadOutpatientRecordPage(rs.bytes(QStringLiteral("数据")));
                // Set even when the bytes were refused: the row exists, and loading the template
                // instead would lift the mark that blocks saving and add a second record row.
                recordRowRead = true;
            } else if (kind == kOutpatientPrescription) {
                const QString title = rs.text(QStringLiteral("标题"));
                w.组合框_处方->addItemWithValue(title, 0);
                // With prescriptions numbered 5, 8 and 9, all three titles are listed but only 5
                // is opened.
                if (first.found)
                    continue;
                first = {true, title, rs.bytes(QStringLiteral("数据"))};
                showPrescriptionDetails(rs.text(QStringLiteral("处方类别")), rs.text(QStringLiteral("药品数据")),
                                        int(rs.integer(QStringLiteral("药品剂量"))));
            }
        }
    }
    rs.close();
    // mayLeaveRecordDocument picks its save by the visible bar: 外形框3 must be hidden and 外形框7 shown
    // for changes to reach saveOutpatientRecord.
    w.外形框1->hide();
    w.外形框2->hide();
    w.外形框3->hide();
    w.外形框7->show();
    // Needed when no record row was found, as the loop then never turned the page on.
    w.高级选择夹_主->setPageOff(RecordPage, false);
    w.高级选择夹_主->setCurrentPage(RecordPage);

    if (first.found)
        openFirstPrescription(first);
    else
        closePrescriptionPage();

    if (!recordRowRead) {
        // Comes before the insert, which stores whatever 办公组件 holds at that moment.
        loadFilledOutpatientTemplate();
        // Not stored now, the row is made again at the next opening; the filled template stays.
        insertOutpatientRecordRow(recordKey(currentPatient.name, currentPatient.outpatientNumber),
                                  platform::package::取汉字首拼(currentPatient.name, 1, 1));
    }
    w.办公组件->setZoom(documentZoom);
    w.办公组件_处方->setZoom(documentZoom);
    w.办公组件->resetAfterLoad(false);
    w.办公组件_处方->resetAfterLoad(false);
}

void onOutpatientSaveClicked()
{
    saveOutpatientRecord();
}

bool saveOutpatientRecord()
{
    if (!pageMayBeSaved())
        return false;
    MainWindow &w = mainWindow();
    const QString key = currentOutpatientKey();
    platform::SqlExecutor &db = w.外部数据库1;
    // An UPDATE that matches no row still executes without error, so the changed row count decides
    // whether anything was stored.
    const bool saved = db.execute(QStringLiteral("UPDATE \"门诊处方\" SET \"病历\" = ?, \"检索\" = ?, \"数据\" = ?, "
                                                 "\"处方类别\" = ? WHERE \"标题\" = ?"),
                                  {kOutpatientRecord, key, w.办公组件->getBytes(), currentPrescriptionCategory,
                                   outpatientRecordTitle(key)})
                       && db.changedRows() > 0;
    if (saved) {
        // Cleared only after a stored save; mayLeaveRecordDocument takes a flag still set as a
        // reason to stay.
        w.办公组件->setModified(false);
        platform::messageBox(currentPatient.name + QStringLiteral("病历保存成功！"), 64);
    } else {
        platform::messageBox(currentPatient.name + QStringLiteral("病历保存失败!"), 64);
    }
    w.树型框_门诊患者->setFocus();
    return saved;
}

bool settleUnsavedOutpatientRecord()
{
    MainWindow &w = mainWindow();
    const bool record = outpatientRecordShown() && w.办公组件->isModified();
    // Also when the pane was left with 退出, which hides the document and saves nothing.
    const bool prescription = w.组合框_处方->selectedIndex() >= 0 && w.办公组件_处方->isModified();
    if (!record && !prescription)
        return true;
    const int answer = platform::messageBox(QStringLiteral("当前病历尚未保存，是否保存？"), 35);
    if (answer == platform::AnswerNo) {
        w.办公组件->setModified(false);
        w.办公组件_处方->setModified(false);
        return true;
    }
    if (answer != platform::AnswerYes)
        return false;
    // Both saves are tried, even if the first fails. If the record fails and the prescription is
    // stored, the result is false and only the record still counts as unsaved.
    bool saved = !record || saveOutpatientRecord();
    if (prescription) {
        if (prescriptions::savePrescriptionDocument())
            w.办公组件_处方->setModified(false);
        else
            saved = false;
    }
    return saved;
}

void bindOutpatientRecord()
{
    MainWindow &w = mainWindow();
    // Call once: a second connection would save and report twice per click.
    QObject::connect(w.图形按钮4, &QToolButton::clicked, &w, [] { onOutpatientSaveClicked(); });
}

} // namespace records
