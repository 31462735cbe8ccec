/*
 * Works out which stored row the prescription pane belongs to and builds the update statements for
 * it, without running them. paneRowOfLeftPage turns the left tab and the combo into a PaneRow,
 * which documentStore and importStore turn into SQL. The unreadable flag is separate state that
 * these builders do not consult, so a caller must ask paneDocumentMayBeStored first.
 */
#include "prescriptions/panerow.h"

#include "patients/patientstate.h"
#include "platform/dialogs.h"
#include "platform/database/sqlvalue.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "shell/mainwindow.h"
#include "shell/tabpages.h"

namespace prescriptions {
namespace {

// One flag for the whole pane, not one per row: it describes whatever document was loaded last.
bool unreadableDocumentShown = false;

} // namespace

void markPaneDocumentUnreadable()
{
    unreadableDocumentShown = true;
}

void clearPaneDocumentUnreadable()
{
    unreadableDocumentShown = false;
}

bool paneDocumentUnreadable()
{
    return unreadableDocumentShown;
}

bool paneDocumentMayBeStored()
{
    if (!unreadableDocumentShown)
        return true;
    platform::messageBox(QStringLiteral("  当前处方的文档无法读取，为免覆盖数据库中的原处方，不能保存！"), 16);
    return false;
}

PaneRow paneRowOfLeftPage()
{
    MainWindow &w = mainWindow();
    PaneRow row;
    row.title = w.组合框_处方->selectedText();
    switch (w.高级选择夹_左->currentPage()) {
    case shell::Library:
        row.kind = PaneRow::LibraryEntry;
        row.libraryId = w.组合框_处方->selectedValue();
        break;
    case shell::OutpatientSystem:
    case shell::OutpatientPrescriptions:
        row.kind = PaneRow::OutpatientPrescription;
        break;
    case shell::InpatientSystem:
        row.kind = PaneRow::InpatientPage;
        break;
    default:
        row.kind = PaneRow::None;
        break;
    }
    return row;
}

namespace {

QString inpatientRecordTable()
{
    // Looked up when the statement is built, not when the PaneRow was read, so a change of patient
    // state in between changes the target table.
    return platform::quoteIdentifier(patients::stateTableName(true));
}

} // namespace

platform::SqlStatement documentStore(const PaneRow &row, const QByteArray &document)
{
    switch (row.kind) {
    case PaneRow::LibraryEntry:
        // Id and title must both match; if the entry was renamed meanwhile, no row changes and the
        // final true makes that a failure.
        return {QStringLiteral("UPDATE \"常用处方库\" SET \"处方数据\" = ? WHERE \"id\" = ? AND \"处方名称\" = ?"),
                {document, row.libraryId, row.title}, true};
    case PaneRow::OutpatientPrescription:
        return {QStringLiteral("UPDATE \"门诊处方\" SET \"数据\" = ? WHERE \"标题\" = ?"), {document, row.title}, true};
    case PaneRow::InpatientPage:
        return {QStringLiteral("UPDATE %1 SET \"数据\" = ? WHERE \"标题\" = ?").arg(inpatientRecordTable()),
                {document, row.title}, true};
    case PaneRow::None:
        break;
    }
    // A None row yields a statement without SQL text.
    return {};
}

platform::SqlStatement importStore(const PaneRow &row, const QByteArray &document, const QString &drugLines,
                                   qint64 doses)
{
    // Shared by the outpatient and in-patient cases, whose values must keep this order: doses,
    // document, drug lines, title. The library statement below binds the drug lines before the
    // doses.
    const QString update = QStringLiteral("UPDATE %1 SET \"药品剂量\" = ?, \"数据\" = ?, \"药品数据\" = ? WHERE \"标题\" = ?");
    switch (row.kind) {
    case PaneRow::LibraryEntry:
        return {QStringLiteral("UPDATE \"常用处方库\" SET \"药品数据\" = ?, \"剂数\" = ? WHERE \"id\" = ? AND \"处方名称\" = ?"),
                {drugLines, doses, row.libraryId, row.title}, true};
    case PaneRow::OutpatientPrescription:
        return {update.arg(QStringLiteral("\"门诊处方\"")), {doses, document, drugLines, row.title}, true};
    case PaneRow::InpatientPage:
        return {update.arg(inpatientRecordTable()), {doses, document, drugLines, row.title}, true};
    case PaneRow::None:
        break;
    }
    return {};
}

} // namespace prescriptions
