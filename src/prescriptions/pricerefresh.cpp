// The price refresh of the pricing popup "处方计价".
#include "platform/grid/gridcontrol.h"
#include "platform/ui/combobox.h"
#include "prescriptions/druggrid.h"
#include "prescriptions/druglookup.h"
#include "prescriptions/drugtables.h"
#include "prescriptions/drugtotals.h"
#include "shell/mainwindow.h"

namespace prescriptions {

void onPopupPricingRefreshPrices()
{
    using platform::GridControl;
    MainWindow &w = mainWindow();
    GridControl &grid = *w.高级表格1;
    // One table for every row: the kind selected now, whatever kind each row came from.
    const QString table = usableDrugTable(w.数据库连接1, w.组合框1->selectedIndex()).name;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString name = grid.cellText(r, column::name);
        // A nameless row would match the table's first drug.
        if (name.isEmpty())
            continue;
        const std::optional<double> price = retailPriceByPrefix(w.记录集1, table, name);
        // No drug of that name: the row keeps its price and amount.
        if (!price)
            continue;
        const qint64 quantity = grid.cellInteger(r, column::quantity);
        grid.setCell(r, column::retailPrice, GridControl::Plain, GridControl::numberText(*price));
        grid.setCell(r, column::amount, GridControl::Plain, GridControl::numberText(double(quantity) * *price));
    }
    updatePrescriptionTotal();
}

} // namespace prescriptions
