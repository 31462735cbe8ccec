/*
 * Copies the drug grid into the shown document and then stores document, drug lines and dose count
 * in one go. Western drugs become lines of one text field, while herbal drugs are spread over
 * table cells in the order the user chose. In stock mode the herbal branch also collects
 * deductions in a StockDeduction, which writes nothing by itself here: its statements run together
 * with the prescription's store in one executeAll. Low stock is reported only after that store
 * succeeded.
 */
#include "prescriptions/prescriptionimport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QRadioButton>

#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/grid/gridcontrol.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "prescriptions/druggrid.h"
#include "prescriptions/druglinetext.h"
#include "prescriptions/panerow.h"
#include "prescriptions/stockdeduction.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/tabpages.h"

namespace prescriptions {
namespace {

using platform::GridControl;

const QString herbTable = QStringLiteral("Tab4");
const QString lineBreak = QStringLiteral("\r\n");

void importWesternDrugs(MainWindow &w)
{
    platform::DocumentComponent &d = *w.办公组件_处方;
    const GridControl &grid = *w.高级表格1;
    d.setFieldText(QStringLiteral("rra"), QString());
    QStringList lines;
    // Drug rows start at 1, as row 0 is not a drug. A grid of 4 rows gives 3 lines, and a grid
    // with row 0 alone leaves the field empty.
    for (int r = 1; r < grid.rowCount(); ++r)
        lines.append(westernDrugLine(grid, r));
    d.setFieldText(QStringLiteral("rra"), lines.join(lineBreak));
}

// Goes over the full 12 by 4 cells, not just the rows and columns chosen now, so drugs of an
// earlier import with a larger layout do not stay behind. Cells that are already blank are not
// written.
void emptyHerbTable(platform::DocumentComponent &d)
{
    for (int r = 1; r <= herbTableRows; ++r) {
        for (int c = 1; c <= herbTableColumns; ++c) {
            if (!d.getTableCell(herbTable, r, c).trimmed().isEmpty())
                d.setTableCell(herbTable, r, c, QString());
        }
    }
}

// Puts the text into the first empty cell within rows 1..rows and columns 1..columns,
// row by row or column by column; false when none is left.
bool placeInFirstEmptyCell(platform::DocumentComponent &d, const QString &text, int rows, int columns, bool byRows)
{
    // With 2 rows and 3 columns, filling by rows tries (1,1), (1,2), (1,3), (2,1); filling by
    // columns tries (1,1), (2,1), (1,2), (2,2).
    const int outer = byRows ? rows : columns;
    const int inner = byRows ? columns : rows;
    for (int i = 1; i <= outer; ++i) {
        for (int j = 1; j <= inner; ++j) {
            const int r = byRows ? i : j;
            const int c = byRows ? j : i;
            // A cell holding only spaces counts as empty. A grid row with no name, quantity or
            // unit yields a single space, so the next drug takes the same cell.
            if (d.getTableCell(herbTable, r, c).trimmed().isEmpty()) {
                d.setTableCell(herbTable, r, c, text);
                return true;
            }
        }
    }
    return false;
}

// The herbal branch; false when the user cancels the stock question (nothing written).
bool importHerbalDrugs(MainWindow &w, StockDeduction *deduction)
{
    // Asked only when stock will be deducted, and before the table is emptied, so a cancel leaves
    // the document unchanged.
    if (deduction
        && platform::messageBox(QStringLiteral("  正在进行药品导入，点击[确认]后，药品库存则会相应减少，请仔细确认后再进行操作！"),
                                33)
               != platform::AnswerOk)
        return false;
    platform::DocumentComponent &d = *w.办公组件_处方;
    const GridControl &grid = *w.高级表格1;
    emptyHerbTable(d);
    // Both limits are read from the combo texts. A limit of 0 leaves no cell to try, so no drug is
    // placed.
    const int rows = int(GridControl::integerOf(w.组合框8->selectedText()));
    const int columns = int(GridControl::integerOf(w.组合框9->selectedText()));
    const bool byRows = w.单选框1->isChecked();
    // What the prescription dispenses: every dose, never less than one.
    const qint64 doses = qMax<qint64>(1, GridControl::integerOf(w.组合框4->selectedText()));
    for (int r = 1; r < grid.rowCount(); ++r) {
        // Every row is deducted, also one that finds no free cell.
        if (deduction)
            deduction->deduct(grid.cellText(r, column::name), grid.cellNumber(r, column::quantity) * double(doses),
                              grid.cellText(r, column::unit));
        placeInFirstEmptyCell(d, herbCellText(grid, r), rows, columns, byRows);
    }
    return true;
}

void reportLowStock(const QStringList &names)
{
    const QString list = names.join(lineBreak);
    // Copied before the message is shown, since its text says the list is on the clipboard
    // already.
    QApplication::clipboard()->setText(list);
    platform::messageBox(QStringLiteral("  以下药品已达到预警值，请及时进行药品补给，已复制至剪切板中！\r\n\r\n") + list, 64);
}

void reportFailedStore(MainWindow &w, const PaneRow &row, bool stockDeducted)
{
    QString text = QStringLiteral("[ ") + row.title + QStringLiteral(" ] 处方导入后保存失败!");
    // stockDeducted means that deductions were part of the failed batch. They share the
    // transaction with the store, so none of them took effect.
    if (stockDeducted)
        text += QStringLiteral("\r\n药品库存未作改动。");
    if (w.外部数据库1.lastFailureChangedNoRow())
        text += QStringLiteral("\r\n数据库中已没有这张处方（可能已被删除）。");
    else if (!w.外部数据库1.lastError().isEmpty())
        text += lineBreak + w.外部数据库1.lastError();
    platform::messageBox(text, 16);
}

} // namespace

QString westernDrugLine(const GridControl &grid, int row)
{
    // Form 片, name A, specification 0.5g, quantity 2, unit 盒 and usage 口服 give "(片)A  0.5g*2盒/口服".
    return u'(' + grid.cellText(row, column::dosageForm) + u')' + grid.cellText(row, column::name) + QStringLiteral("  ")
           + grid.cellText(row, column::specification) + u'*' + grid.cellText(row, column::quantity)
           + grid.cellText(row, column::unit) + u'/' + grid.cellText(row, column::usage);
}

QString herbCellText(const GridControl &grid, int row)
{
    // Name 黄芪, quantity 15 and unit g give "黄芪 15g".
    return grid.cellText(row, column::name) + u' ' + grid.cellText(row, column::quantity)
           + grid.cellText(row, column::unit);
}

void onImportDrugsClicked()
{
    MainWindow &w = mainWindow();
    // A certificate takes no drugs, so the button does nothing for it.
    if (currentPrescriptionCategory == QStringLiteral("诊断证明"))
        return;
    // Where the left page names no row the check is skipped: the import then only fills the shown
    // document and stores nothing.
    if (paneRowOfLeftPage().kind != PaneRow::None && !paneDocumentMayBeStored())
        return;
    const bool western = currentPrescriptionCategory == QStringLiteral("西医处方");
    // Three conditions must hold together: not a Western prescription, the outpatient system page,
    // and 选择框2 ticked. Otherwise the herbal import gets a null deduction and neither asks nor
    // deducts.
    const bool stockMode = !western && w.高级选择夹_左->currentPage() == shell::OutpatientSystem && w.选择框2->isChecked();
    StockDeduction deduction(w.记录集1);
    if (western)
        importWesternDrugs(w);
    else if (!importHerbalDrugs(w, stockMode ? &deduction : nullptr))
        return;

    platform::DocumentComponent &d = *w.办公组件_处方;
    // These fields are written for both kinds of prescription, and before getBytes below, so the
    // stored document contains them.
    d.setFieldText(QStringLiteral("jl"), QStringLiteral("剂数：") + w.组合框4->selectedText());
    d.setFieldText(QStringLiteral("fyff"), QStringLiteral("服用方法：") + w.组合框7->currentText());
    d.setFieldText(QStringLiteral("YF"), w.标签17->text() + QStringLiteral("元"));

    const QString drugLines =
        drugLineTextOfGrid(*w.高级表格1, western ? fullDrugLineFields : shortDrugLineFields, false);
    const qint64 doses = GridControl::integerOf(w.组合框4->selectedText());
    const PaneRow row = paneRowOfLeftPage();
    // The document keeps the imported drugs. No deduction is lost by leaving here, as stock mode
    // needs the outpatient page.
    if (row.kind == PaneRow::None)
        return;
    // The stock goes down only together with the stored prescription.
    QList<platform::SqlStatement> statements = deduction.statements();
    statements.append(importStore(row, d.getBytes(), drugLines, doses));
    // After a failure the filled document stays in the pane with its modified flag untouched, so
    // the work is not dropped silently.
    if (!w.外部数据库1.executeAll(statements)) {
        reportFailedStore(w, row, !deduction.statements().isEmpty());
        return;
    }
    // The library's document is written by the save button only.
    if (row.kind != PaneRow::LibraryEntry)
        d.setModified(false);
    if (!deduction.lowStockNames().isEmpty() && w.选择框2->isChecked())
        reportLowStock(deduction.lowStockNames());
}

} // namespace prescriptions
