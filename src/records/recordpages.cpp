/*
 * Moves in-patients' stored record pages between the database and the main window's two document
 * tabs. Listing cuts the patient key off each title to fill the type combo, and later lookups put
 * the key back in front of the chosen text to find the row. currentRecordType remembers the combo
 * text of the page shown, so a refused switch can return to it. The queries here share the one
 * record set 记录集1, which is closed before it is opened for the next statement. Prescription pages
 * can also be loaded into the drug editor, while the menu handlers leave the opening of new pages
 * to recordManager.
 */
#include "records/recordpages.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "patients/patientstate.h"
#include "platform/database/sqlvalue.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "prescriptions/druglinetext.h"
#include "prescriptions/drugtotals.h"
#include "records/recorddocument.h"
#include "records/recordfields.h"
#include "records/recordtypes.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/menubinding.h"

namespace records {
namespace {

// A table name cannot be bound to a ? placeholder, so it is quoted here and put into the statement
// text with arg(). Values such as keys, titles and row ids are bound.
QString recordTable()
{
    return platform::quoteIdentifier(patients::stateTableName(true));
}

// The menu items do nothing while no patient or a group item is selected.
bool inpatientSelected()
{
    const platform::TreeView *tree = mainWindow().树型框_住院患者;
    const int item = tree->currentItem();
    return item != -1 && tree->itemValue(item) != 0;
}

// The prescription page shown in the drug editor brings its own drugs, dose count and
// category, and the prescription combo names its row, so the save and the import store
// into that page and never take what the patient shown before left there.
void showPrescriptionPageDetails(MainWindow &w, const QString &recordType, const QString &drugLines, int doseCount)
{
    prescriptions::loadDrugGrid(drugLines, doseCount);
    // The dose box shows the stored count, or the next import would store another.
    prescriptions::showStoredDoseCount(doseCount);
    // Tested with contains because the text may carry a time, as in 西医处方|time. The other two
    // prescription types, 住院处方 and 处方, both take the 中医处方 branch.
    if (recordType.contains(QStringLiteral("西医处方"))) {
        currentPrescriptionCategory = QStringLiteral("西医处方");
        w.组合框1->selectItem(2);
    } else {
        currentPrescriptionCategory = QStringLiteral("中医处方");
        w.组合框1->selectItem(0);
    }
    w.组合框_处方->clear();
    // The stored title is rebuilt from its parts: key 张三1 and page text 处方|time give 张三1处方|time.
    // Leaving out the time would name a different row.
    w.组合框_处方->addItemWithValue(records::currentInpatientKey() + recordType, 0);
    w.组合框_处方->selectItem(0);
    // The combo holds this one row and is locked, so the editor stays tied to the page it was
    // loaded from.
    w.组合框_处方->setEnabled(false);
}

// A new page replaces the page shown: asked first when that holds unsaved text.
bool mayAddPage()
{
    // The selection is tested first, so without a patient the user is not asked about unsaved text
    // for a page that would not be opened anyway.
    return inpatientSelected() && mayLeaveRecordDocument();
}

void addPage(const QString &recordType, const QString &templateKey)
{
    if (!mayAddPage())
        return;
    recordManager->openRecord(recordType, templateKey);
}

// The date is part of the new page, not a change the user made to it.
void writePrescriptionDate(const QString &date)
{
    platform::DocumentComponent *document = mainWindow().办公组件;
    // Read before the field is written, because the write itself may mark the document as
    // modified. Only a document that was unmodified gets its flag cleared; one with earlier
    // changes keeps it, so the question about unsaved text still comes up.
    const bool changedBefore = document->isModified();
    mainEditObject->setFieldText(QStringLiteral("RQ"), date);
    if (!changedBefore)
        document->setModified(false);
}

} // namespace

// The combo decides the result. No rows, only titles that do not fit the key, or a failed query
// all leave it empty, and the function then shows page 0 and returns false without loading a
// document.
bool listPatientRecords(const QString &recordKey)
{
    MainWindow &w = mainWindow();
    platform::ComboBox *combo = w.组合框_病历类型;
    combo->clear();
    platform::RecordSet &rs = w.记录集1;
    // The patient's rows through the indexed key; only the first listed page's bytes are read.
    qint64 firstRow = -1;
    if (rs.open(QStringLiteral("SELECT rowid AS \"行号\", \"标题\" FROM %1 WHERE \"检索\" = ?").arg(recordTable()),
                {recordKey})) {
        for (; !rs.isAtEnd(); rs.moveNext()) {
            const QString afterKey = titleAfterKey(rs.text(QStringLiteral("标题")), recordKey);
            if (afterKey.isEmpty())
                continue;
            // Taken from the same accepted row that becomes combo item 0. If a skipped row counted
            // here, the caption would name one page while the document showed another.
            if (firstRow < 0)
                firstRow = rs.integer(QStringLiteral("行号"));
            combo->addItemWithValue(itemTextOfPage(afterKey), 0);
        }
    }
    rs.close();
    // These stay empty and 0 when there is no row or the second query fails, so the code below has
    // defined values to load.
    QByteArray firstPage;
    QString firstDrugLines;
    int firstDoseCount = 0;
    if (firstRow >= 0
        && rs.open(QStringLiteral("SELECT \"数据\", \"药品数据\", \"药品剂量\" FROM %1 WHERE rowid = ?").arg(recordTable()),
                   {firstRow})) {
        rs.readBytes(QStringLiteral("数据"), firstPage);
        rs.readText(QStringLiteral("药品数据"), firstDrugLines);
        rs.readInt(QStringLiteral("药品剂量"), firstDoseCount);
    }
    rs.close();
    w.外形框2->hide();
    w.外形框3->hide();
    w.外形框7->hide();

    if (combo->itemCount() == 0) {
        if (w.高级选择夹_主->currentPage() != 0)
            w.高级选择夹_主->setCurrentPage(0);
        return false;
    }
    // Page 1 is turned on before it is made current further down. Page 2 is turned off for now and
    // comes back only when the first page is a prescription, so the drug editor of a patient shown
    // earlier is not left reachable.
    if (w.高级选择夹_主->isPageOff(1))
        w.高级选择夹_主->setPageOff(1, false);
    w.高级选择夹_主->setPageOff(2, true);
    w.外形框1->show();
    combo->selectItem(0);
    // onRecordTypeSelected goes back to this text when the user refuses to leave the page, so it
    // has to name the page actually on show.
    currentRecordType = combo->itemText(0);
    w.高级选择夹_主->setCurrentPage(1);
    loadPatientPage(firstPage);
    if (w.办公组件->getZoom() != documentZoom)
        w.办公组件->setZoom(documentZoom);
    if (combo->itemText(0).contains(QStringLiteral("处方"))) {
        w.高级选择夹_主->setPageOff(2, false);
        // The same bytes go into both documents, so the page can be read on page 1 and its drugs
        // edited on page 2.
        w.办公组件_处方->loadBytes(firstPage);
        w.办公组件_处方->resetAfterLoad(false);
        w.标签15->setText(QStringLiteral("住院处方"));
        showPrescriptionPageDetails(w, combo->itemText(0), firstDrugLines, firstDoseCount);
    }
    w.办公组件->resetAfterLoad(false);
    w.高级选择夹_主->setPageCaption(1, combo->itemText(0));
    if (mainSheetObject)
        mainSheetObject->renameSheet(QStringLiteral("工作表1"), QStringLiteral("  病程记录  "));
    // The sheet's name is the program's, not a change of the user's.
    w.办公组件->setModified(false);
    return true;
}

// Handles a choice in the type combo in three stages: settle unsaved text, find the row, then
// decide between the document page and the drug editor. The row's bytes, drug lines and dose count
// are read together, because the drug editor needs all three from the same row.
void onRecordTypeSelected()
{
    MainWindow &w = mainWindow();
    platform::ComboBox *combo = w.组合框_病历类型;
    if (combo->selectedIndex() < 0) {
        w.树型框_住院患者->setFocus();
        return;
    }
    const QString item = combo->selectedText();
    // Typed text of the page shown is not thrown away without a question; 取消 keeps the page
    // and its item.
    if (!mayLeaveRecordDocument()) {
        combo->selectItem(combo->findItem(currentRecordType));
        w.树型框_住院患者->setFocus();
        return;
    }
    // Updated only after the question, because the refused path above needs the old text to find
    // the previous item again.
    currentRecordType = item;
    w.高级选择夹_主->setPageCaption(1, item);

    const QString statement =
        QStringLiteral("SELECT \"数据\", \"药品数据\", \"药品剂量\" FROM %1 WHERE \"标题\" = ?").arg(recordTable());
    platform::RecordSet &rs = w.记录集1;
    QByteArray data;
    QString drugLines;
    int doseCount = 0;
    // Shared by both lookups below. It reads the current row, so it may run only after a
    // successful open that is not at its end, and before the record set is closed.
    auto readRow = [&] {
        rs.readBytes(QStringLiteral("数据"), data);
        rs.readText(QStringLiteral("药品数据"), drugLines);
        rs.readInt(QStringLiteral("药品剂量"), doseCount);
    };
    // The usual item is the title without its key: for key 张三1 and item 手术记录 the row sought is
    // 张三1手术记录.
    if (rs.open(statement, {records::currentInpatientKey() + item}) && !rs.isAtEnd()) {
        readRow();
        rs.close();
        loadPatientPage(data);
    } else {
        rs.close();
        // An item that holds a whole title, as after saving a prescription page. When no row
        // has it either, the document stays as it was.
        if (rs.open(statement, {item}) && !rs.isAtEnd()) {
            readRow();
            rs.close();
            loadPatientPage(data);
        }
        rs.close();
    }
    w.办公组件->setZoom(documentZoom);

    bool toDrugEditor = false;
    if (item.contains(QStringLiteral("处方")))
        toDrugEditor = platform::messageBox(QStringLiteral("  当前为处方病历，是否跳转到药品编辑界面！"), 36)
                       == platform::AnswerYes;
    // The page has already been loaded into 办公组件 above, so page 1 shows it as well when the user
    // comes back from the drug editor.
    if (toDrugEditor) {
        if (w.高级选择夹_主->isPageOff(2))
            w.高级选择夹_主->setPageOff(2, false);
        w.办公组件_处方->loadBytes(data);
        w.办公组件_处方->resetAfterLoad(false);
        w.标签15->setText(QStringLiteral("住院处方"));
        w.高级选择夹_主->setCurrentPage(2);
        showPrescriptionPageDetails(w, item, drugLines, doseCount);
        w.图形按钮_删除->setEnabled(false);
    } else {
        // Turned off so that page 2 cannot show a prescription opened earlier while another page
        // is selected.
        if (!w.高级选择夹_主->isPageOff(2))
            w.高级选择夹_主->setPageOff(2, true);
        w.高级选择夹_主->setCurrentPage(1);
    }
    w.树型框_住院患者->setFocus();
}

void onRecordSaveClicked()
{
    recordManager->saveRecord();
    mainWindow().树型框_住院患者->setFocus();
}

// When deleteRecord returns false, the combo and the pages are left as they are. After a deletion
// the combo's item count decides what follows, so the combo must already be without the deleted
// page: a remaining first page is loaded, otherwise page 1 is turned off and page 0 shown.
void onRecordDeleteClicked()
{
    MainWindow &w = mainWindow();
    // Taken before the deletion, so that the deletion and the reload afterwards work with the same
    // patient.
    const QString key = records::currentInpatientKey();
    if (!recordManager->deleteRecord(key))
        return;
    if (w.组合框_病历类型->itemCount() > 0) {
        loadFirstPatientRecord(key);
        w.树型框_住院患者->setFocus();
    } else {
        w.高级选择夹_主->setPageOff(1, true);
        w.高级选择夹_主->setCurrentPage(0);
    }
}

// Expects the combo to be filled already and does not list again. The row is found by recordKey
// plus the text of item 0. Only the record document is loaded, so the drug editor is not filled
// here even when the first page is a prescription.
void loadFirstPatientRecord(const QString &recordKey)
{
    MainWindow &w = mainWindow();
    w.外形框1->show();
    w.组合框_病历类型->selectItem(0);
    if (w.高级选择夹_主->currentPage() != 1)
        w.高级选择夹_主->setCurrentPage(1);
    currentRecordType = w.组合框_病历类型->selectedText();
    platform::RecordSet &rs = w.记录集1;
    if (rs.open(QStringLiteral("SELECT \"数据\" FROM %1 WHERE \"标题\" = ?").arg(recordTable()),
                {recordKey + currentRecordType})) {
        QByteArray data;
        rs.readBytes(QStringLiteral("数据"), data);
        rs.close();
        loadPatientPage(data);
    }
    rs.close();
}

// The first text is the record type and the second the template, and the two may differ. The type
// must match an entry of recordTypeNames character for character, because titleAfterKey compares
// whole names and listPatientRecords skips what it does not recognise. 长期医瞩, for example, has to
// be spelled the same in both places.
void onMenuAddFirstCourse() { addPage(QStringLiteral("首次病程录"), QStringLiteral("病程记录")); }
void onMenuAddSurgeryRecord() { addPage(QStringLiteral("手术记录"), QString()); }
void onMenuAddPostoperativeCourse() { addPage(QStringLiteral("术后病程"), QString()); }
void onMenuAddCriticalCaseDiscussion() { addPage(QStringLiteral("急危重病例讨论"), QString()); }
void onMenuAddDeathRecord() { addPage(QStringLiteral("死亡记录"), QString()); }
void onMenuAddFrontPage() { addPage(QStringLiteral("首页"), QStringLiteral("西医首页")); }
void onMenuAddDischargeCertificate() { addPage(QStringLiteral("出院证明"), QString()); }
void onMenuAddLongTermOrders() { addPage(QStringLiteral("长期医瞩"), QStringLiteral("机动5")); }
void onMenuAddFlexible() { addPage(QStringLiteral("机动模版"), QStringLiteral("机动2")); }
void onMenuAddDiagnosisCertificate() { addPage(QStringLiteral("诊断证明"), QStringLiteral("诊断证明")); }

void onMenuAddInpatientPrescription()
{
    // Checked here and not through addPage, which returns nothing: after a refusal the date must
    // not be written into the page still on show.
    if (!mayAddPage())
        return;
    recordManager->openRecord(QStringLiteral("住院处方"), QStringLiteral("处方"));
    writePrescriptionDate(yearMonthDayText(platform::DateFormatter::today()));
}

void onMenuAddWesternPrescription()
{
    if (!mayAddPage())
        return;
    recordManager->openRecord(QStringLiteral("西医处方"), QStringLiteral("西医处方"));
    writePrescriptionDate(platform::DateFormatter::format(platform::DateFormatter::today(), QStringLiteral("%y年%m月%d日")));
}

void onMenuAddTcmPrescription()
{
    if (!mayAddPage())
        return;
    // The type 处方 is not in recordTypeNames; titleAfterKey accepts it through
    // isTimeStampedPrescriptionType. It shares its template with 住院处方, and only the type tells the
    // two apart.
    recordManager->openRecord(QStringLiteral("处方"), QStringLiteral("处方"));
    writePrescriptionDate(platform::DateFormatter::format(platform::DateFormatter::today(), QStringLiteral("%y年%m月%d日")));
}

void bindRecordPages()
{
    MainWindow &w = mainWindow();
    // activated reports a choice by the user, not a selection made from code, so filling the combo
    // in listPatientRecords does not run the handler a second time.
    QObject::connect(w.组合框_病历类型, &QComboBox::activated, &w, [] { onRecordTypeSelected(); });
    QObject::connect(w.图形按钮8, &QToolButton::clicked, &w, [] { onRecordSaveClicked(); });
    QObject::connect(w.图形按钮10, &QToolButton::clicked, &w, [] { onRecordDeleteClicked(); });
    // The menu texts are not the record types: 危急重病历讨论 opens the type 急危重病例讨论. The type is set in
    // the handler, so changing a menu text does not change stored titles.
    bindMenuItems({
        {w.添加病程, "首次病程", onMenuAddFirstCourse},
        {w.添加病程, "手术记录", onMenuAddSurgeryRecord},
        {w.添加病程, "术后病程", onMenuAddPostoperativeCourse},
        {w.添加病程, "危急重病历讨论", onMenuAddCriticalCaseDiscussion},
        {w.添加病程, "死亡记录", onMenuAddDeathRecord},
        {w.添加病程, "首页", onMenuAddFrontPage},
        {w.添加病程, "出院证明", onMenuAddDischargeCertificate},
        {w.添加病程, "长期医瞩", onMenuAddLongTermOrders},
        {w.添加病程, "机动模版", onMenuAddFlexible},
        {w.添加病程, "住院患者处方", onMenuAddInpatientPrescription},
        {w.添加病程, "开西医处方", onMenuAddWesternPrescription},
        {w.添加病程, "开中医处方", onMenuAddTcmPrescription},
        {w.添加病程, "诊断证明单", onMenuAddDiagnosisCertificate},
    });
}

} // namespace records
