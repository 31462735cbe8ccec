/*
 * Brings a stored 门诊处方 row back into the prescription pane along two routes that share one reader
 * and one document loader. The combo route checks that the library is not shown, asks about
 * unsaved changes and finds the row by title; the tree route asks the same question, finds the row
 * by title and number, and leaves the combo disabled with that one title in it. Both show the
 * document before the drugs and the caption, and end with notePrescriptionShown. The row is read
 * through the main window's shared 记录集1, so its fields are copied out and the set is closed before
 * the pane is filled.
 */
#include "prescriptions/prescriptionopening.h"

#include <QLabel>

#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/settings.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "prescriptions/druglinetext.h"
#include "prescriptions/drugtables.h"
#include "prescriptions/panerow.h"
#include "prescriptions/prescriptionchanges.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/tabpages.h"

namespace prescriptions {
namespace {

struct StoredPrescription {
    QByteArray document;
    QString drugLines;
    int doseCount = 0;
    QString category;
};

// The first 门诊处方 row the condition finds; all empty when none does.
StoredPrescription readStoredPrescription(const QString &condition, const QVariantList &values)
{
    platform::RecordSet &rs = mainWindow().记录集1;
    StoredPrescription stored;
    // The condition becomes part of the SQL text as it stands, so callers pass fixed text with ?
    // marks and hand over the title and number as bound values.
    if (rs.open(QStringLiteral("SELECT \"数据\", \"药品数据\", \"药品剂量\", \"处方类别\" FROM \"门诊处方\" WHERE ") + condition,
                values)
        && !rs.isAtEnd()) {
        rs.readBytes(QStringLiteral("数据"), stored.document);
        rs.readText(QStringLiteral("药品数据"), stored.drugLines);
        rs.readInt(QStringLiteral("药品剂量"), stored.doseCount);
        rs.readText(QStringLiteral("处方类别"), stored.category);
    }
    rs.close();
    return stored;
}

} // namespace

void loadStoredPrescriptionDocument(const QString &title, const QByteArray &document)
{
    platform::DocumentComponent &d = *mainWindow().办公组件_处方;
    if (d.loadBytes(document))
        return;
    markPaneDocumentUnreadable();
    platform::messageBox(QStringLiteral("  处方 [ ") + title + QStringLiteral(" ] 的文档无法读取：") + d.lastError(), 16);
}

ReopenedCategory categoryReopenedFromCombo(const QString &storedCategory)
{
    if (storedCategory == QStringLiteral("西医处方"))
        return {storedCategory, WesternDrugs};
    if (storedCategory == QStringLiteral("中医处方"))
        return {storedCategory, HerbalDrugs};
    return {QStringLiteral("中医处方"), -1};
}

// The two routes treat an unlisted category differently: a stored "诊断证明" is captioned 西医处方 here,
// while categoryReopenedFromCombo turns it into 中医处方.
QString captionReopenedFromTree(const QString &storedCategory)
{
    if (storedCategory.isEmpty() || storedCategory == QStringLiteral("中医处方") || storedCategory == QStringLiteral("处方"))
        return QStringLiteral("中医处方");
    return QStringLiteral("西医处方");
}

void onPrescriptionChosen()
{
    if (mainWindow().高级选择夹_左->currentPage() == shell::Library)
        return;
    // The combo already shows the newly picked item when this runs, so a refusal has to select the
    // former one again and not merely return.
    if (!mayLeavePrescriptionDocument()) {
        returnToShownPrescription();
        return;
    }
    onPrescriptionSelected();
}

void onPrescriptionSelected()
{
    // Repeated from onPrescriptionChosen, because this function is also entered without it.
    if (mainWindow().高级选择夹_左->currentPage() == shell::Library)
        return;
    openPrescription();
}

void openPrescription()
{
    MainWindow &w = mainWindow();
    platform::DocumentComponent &d = *w.办公组件_处方;
    d.resetAfterLoad(false);
    // The result of this empty load is ignored; only the load of the stored document below reports
    // a refusal.
    d.loadBytes(QByteArray());

    const QString title = w.组合框_处方->selectedText();
    const StoredPrescription stored = readStoredPrescription(QStringLiteral("\"标题\" = ?"), {title});
    loadStoredPrescriptionDocument(title, stored.document);
    d.resetAfterLoad(false);
    showStoredDrugs(stored.drugLines, stored.doseCount);

    const ReopenedCategory reopened = categoryReopenedFromCombo(stored.category);
    if (reopened.drugKind >= 0)
        w.组合框1->selectItem(reopened.drugKind);
    currentPrescriptionCategory = reopened.category;
    w.标签15->setText(reopened.category);

    // The title is read from the settings at each opening, so a changed title also reaches
    // prescriptions stored before the change. Without the setting, YYMC keeps the text the
    // document was stored with.
    const QString formTitle = platform::readSetting(settingsFilePath, QStringLiteral("处方笺标题"),
                                                    QStringLiteral("标题名称"), QString());
    if (!formTitle.isEmpty()) {
        d.setFieldText(QStringLiteral("YYMC"), formTitle);
        d.resetAfterLoad(false);
    }
    d.setZoom(documentZoom);
    notePrescriptionShown();
}

void onOutpatientPrescriptionSelected()
{
    if (!mayLeavePrescriptionDocument())
        return;
    MainWindow &w = mainWindow();
    w.组合框_处方->clear();
    w.高级选择夹_主->setPageOff(shell::RecordPage);

    const platform::TreeView *tree = w.树型框_门诊处方;
    const int item = tree->currentItem();
    const QString title = tree->itemText(item);
    const qint64 number = tree->itemValue(item);
    // The number, held as the value of the tree item, narrows the title down to the row picked,
    // since the reader takes the first match.
    const StoredPrescription stored =
        readStoredPrescription(QStringLiteral("\"标题\" = ? AND \"编号\" = ?"), {title, number});
    w.组合框_处方->setEnabled(false);
    w.组合框_处方->addItemWithValue(title, 0);
    w.组合框_处方->selectItem(0);

    loadStoredPrescriptionDocument(title, stored.document);
    showStoredDrugs(stored.drugLines, stored.doseCount);
    w.标签15->setText(captionReopenedFromTree(stored.category));
    notePrescriptionShown();

    // The page is turned on before it is made the current one; the record page was turned off
    // above.
    w.高级选择夹_主->setPageOff(shell::PrescriptionPage, false);
    w.高级选择夹_主->setCurrentPage(shell::PrescriptionPage);
}

} // namespace prescriptions
