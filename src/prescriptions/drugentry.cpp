// The entry of a drug picked from the suggestion list.
#include <QLineEdit>

#include "platform/dialogs.h"
#include "platform/grid/gridcontrol.h"
#include "platform/modulepackage.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/tabcontrol.h"
#include "prescriptions/druggrid.h"
#include "prescriptions/druglookup.h"
#include "prescriptions/drugtables.h"
#include "prescriptions/drugtotals.h"
#include "prescriptions/stockcheck.h"
#include "shell/mainwindow.h"

namespace prescriptions {

namespace {

// The search box is emptied (which hides and empties the list) and ready for the next drug.
void readyForTheNextDrug(MainWindow &w)
{
    w.列表框1->hide();
    w.编辑框1->clear();
    w.编辑框1->setFocus();
}

} // namespace

void onDrugSuggestionSelected()
{
    using platform::GridControl;
    MainWindow &w = mainWindow();
    GridControl &grid = *w.高级表格1;
    const QString item = w.列表框1->selectedText();
    if (item.isEmpty()) {
        showDrugRowCount();
        return;
    }
    const int kind = w.组合框1->selectedIndex();
    const bool herbal = kind == HerbalDrugs;
    // A herbal item carries its dose after the name ("黄芪 15g").
    const QString name = herbal ? platform::package::取药品名称(item) : item;
    for (int d = 1; d < grid.rowCount(); ++d) {
        if (grid.cellText(d, column::name) == name) {
            grid.setCurrentCell(d, column::unit);
            platform::messageBox(QStringLiteral("  欲插入数据已存在，请仔细确认！"), 16);
            readyForTheNextDrug(w);
            return;
        }
    }

    grid.appendRow();
    const int r = grid.rowCount() - 1;
    grid.setCell(r, column::name, GridControl::Plain, name);
    const DrugRecord drug = readDrugByName(w.记录集1, usableDrugTable(w.数据库连接1, kind).name, item);
    double quantity = 1;
    QString unit;
    bool low = false;
    if (herbal) {
        quantity = platform::package::取药品数量(item, unit);
        // Stock counts only in the outpatient system; elsewhere (the library, the in-patient
        // side) the row is filled without the test.
        if (w.高级选择夹_左->currentPage() == 2) {
            const StockVerdict verdict = applyStockRule(quantity, unit, drug.stock, drug.warning);
            if (verdict.refused) {
                w.列表框1->hide();
                w.编辑框1->clear();
                grid.deleteRow(r);
                platform::messageBoxWithoutCaption(QStringLiteral("  药品剂量已经超出库存数量，请及时补充库存！"), 16);
                w.编辑框1->setFocus();
                return;
            }
            low = verdict.low;
        }
    } else {
        unit = drug.package;
        grid.setCell(r, column::specification, GridControl::Plain, drug.specification);
        grid.setCell(r, column::usage, GridControl::Plain, drug.usage);
        grid.setCell(r, column::dosageForm, GridControl::Plain, drug.dosageForm);
    }
    grid.setCell(r, column::retailPrice, GridControl::Plain, drug.retailPrice);
    grid.setCell(r, column::quantity, GridControl::Plain, quantity);
    grid.setCell(r, column::amount, GridControl::Plain, quantity * drug.retailPrice);
    grid.setCell(r, column::unit, GridControl::Plain, unit);
    colourDrugRow(grid, r, low);
    readyForTheNextDrug(w);
    updatePrescriptionTotal();
    grid.setCurrentCell(r, column::name);
    showDrugRowCount();
}

} // namespace prescriptions
