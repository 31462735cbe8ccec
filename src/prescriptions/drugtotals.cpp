/*
 * Computes the prescription total from 高级表格1 and the dose combo and writes it to the labels.
 * Nothing is cached, so an update function has to run after the rows or the dose choice change.
 */
#include "prescriptions/drugtotals.h"

#include <QLabel>

#include "platform/grid/gridcontrol.h"
#include "platform/ui/combobox.h"
#include "prescriptions/druggrid.h"
#include "shell/mainwindow.h"

namespace prescriptions {

double drugAmountSum(const platform::GridControl &grid)
{
    double sum = 0;
    // Row 0 is not a data row: a rowCount of 3 adds rows 1 and 2.
    for (int r = 1; r < grid.rowCount(); ++r)
        sum += grid.cellNumber(r, column::amount);
    return sum;
}

QString totalText(double value)
{
    return platform::GridControl::numberText(roundToCents(value));
}

void showStoredDoseCount(int doseCount)
{
    // A count of 7 selects index 6; 0 becomes -1, no selection.
    mainWindow().组合框4->selectItem(doseCount - 1);
}

void updatePrescriptionTotal()
{
    MainWindow &w = mainWindow();
    // With an empty combo there is nothing to select, so doses stays 0 and the total shows as
    // zero.
    if (w.组合框4->selectedIndex() < 0 && w.组合框4->itemCount() > 0)
        w.组合框4->selectItem(0);
    const qint64 doses = platform::GridControl::integerOf(w.组合框4->selectedText());
    w.标签17->setText(totalText(double(doses) * drugAmountSum(*w.高级表格1)));
}

void updatePrescriptionTotalAndCount()
{
    MainWindow &w = mainWindow();
    // No selection reads as an empty text, 0 doses, which count as one.
    qint64 doses = platform::GridControl::integerOf(w.组合框4->selectedText());
    if (doses == 0)
        doses = 1;
    w.标签17->setText(totalText(drugAmountSum(*w.高级表格1) * double(doses)));
    showDrugRowCount();
}

void showDrugRowCount()
{
    MainWindow &w = mainWindow();
    w.标签260->setText(QString::number(w.高级表格1->rowCount() - 1));
}

} // namespace prescriptions
