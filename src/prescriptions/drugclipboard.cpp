/*
 * Moves drug rows between the drug grid and the system clipboard. A copy writes the ticked rows as
 * eight-field lines; if the user is on left page 3 with a parked prescription, it then puts that
 * document, its title list and its choice back and leaves an empty grid on main page 2. A paste
 * merges the clipboard lines into the grid and renews the total. The two handlers share the parked
 * document: while it is not empty a prescription counts as parked, the copy leaves it set, and the
 * paste clears it.
 */
#include "prescriptions/drugclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/grid/gridcontrol.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "prescriptions/druggrid.h"
#include "prescriptions/druglinetext.h"
#include "prescriptions/drugtotals.h"
#include "prescriptions/prescriptionchanges.h"
#include "prescriptions/panerow.h"
#include "prescriptions/prescriptionlibrary.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace prescriptions {

namespace {

// The name must match exactly, and the first match wins. The search starts below the header row,
// so 0 is no possible result and -1 can stand for "not found".
int rowOfDrug(const platform::GridControl &grid, const QString &name)
{
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (grid.cellText(r, column::name) == name)
            return r;
    }
    return -1;
}

} // namespace

void pasteDrugLines(platform::GridControl &grid, const QString &text)
{
    using platform::GridControl;
    // Each line is looked up in the grid as the lines before it left it. A name that occurs twice
    // in the text therefore adds a row the first time and asks the question the second time. An
    // empty line yields a single field and is passed over by the field count.
    for (const QString &line : drugLines(text)) {
        const QStringList fields = drugLineFields(line);
        if (fields.size() < shortDrugLineFields)
            continue;
        const int d = rowOfDrug(grid, fields.at(0));
        if (d < 0) {
            grid.appendRow();
            const int r = grid.rowCount() - 1;
            const int columns[shortDrugLineFields] = {column::name, column::retailPrice, column::quantity, column::unit,
                                                      column::amount};
            for (int f = 0; f < shortDrugLineFields; ++f)
                grid.setCell(r, columns[f], GridControl::Plain, fields.at(f));
            continue;
        }
        const int answer = platform::messageBox(QStringLiteral("  检测到药名 [ ") + fields.at(0) +
                                                    QStringLiteral(" ] 存在重复，请点击[是]完全替换，点击[否]增量更新！"),
                                                36);
        // The row in the grid keeps its own price; the price and amount in the pasted line are not
        // used. With a price of 0.5, a quantity of 10 in the grid and 15 in the line, Yes leaves
        // 15 and an amount of 7.5, No leaves 25 and 12.5.
        const double price = grid.cellNumber(d, column::retailPrice);
        if (answer == platform::AnswerYes) {
            grid.setCell(d, column::quantity, GridControl::Plain, fields.at(2));
            grid.setCell(d, column::amount, GridControl::Plain,
                         roundToCents(price * GridControl::numberOf(fields.at(2))));
        } else {
            const qint64 quantity = GridControl::integerOf(fields.at(2)) + grid.cellInteger(d, column::quantity);
            grid.setCell(d, column::quantity, GridControl::Plain, QString::number(quantity));
            grid.setCell(d, column::amount, GridControl::Plain, roundToCents(price * double(quantity)));
        }
    }
}

void onCopyDrugsClicked()
{
    MainWindow &w = mainWindow();
    QGuiApplication::clipboard()->setText(drugLineTextOfGrid(*w.高级表格1, fullDrugLineFields, true));
    platform::messageBox(QStringLiteral("  所选数据已复制！"), 64);
    // Copied from the library (left page 3) while a prescription is parked: back to it.
    if (w.高级选择夹_左->currentPage() != 3 || parkedPrescriptionDocument.isEmpty())
        return;
    // Text typed into the library prescription is saved or dropped as the user says; 取消 stays.
    if (!mayLeavePrescriptionDocument())
        return;
    w.高级选择夹_左->setCurrentPage(parkedLeftPage);
    w.办公组件_处方->loadBytes(parkedPrescriptionDocument);
    if (parkedPrescriptionUnreadable())
        markPaneDocumentUnreadable();
    // The names go in before the choice, because the choice is an index into them. With three
    // names, a parked choice of 2 selects the last one, while 3 is out of range and selects
    // nothing.
    w.组合框_处方->clear();
    w.组合框_处方->addItemTexts(parkedPrescriptionNames);
    // Its own title again, or the save and the import would store the prescription nowhere.
    w.组合框_处方->selectItem(parkedPrescriptionChoice() < w.组合框_处方->itemCount() ? parkedPrescriptionChoice() : -1);
    notePrescriptionShown();
    w.标签15->setText(QStringLiteral("中医处方"));
    // The copied rows are already on the clipboard, so the grid can be emptied for the paste that
    // follows.
    emptyDrugGrid(*w.高级表格1);
    updatePrescriptionTotalAndCount();
    w.高级选择夹_主->setCurrentPage(2);
}

void onPasteDrugsClicked()
{
    MainWindow &w = mainWindow();
    const QString text = QGuiApplication::clipboard()->text();
    // This return comes before the parked document is cleared, so an empty clipboard does not end
    // the parking.
    if (text.isEmpty()) {
        platform::messageBox(QStringLiteral("  剪切板中无数据！"), 16);
        return;
    }
    pasteDrugLines(*w.高级表格1, text);
    // Any paste ends the parking of a prescription.
    parkedPrescriptionDocument.clear();
    updatePrescriptionTotalAndCount();
}

} // namespace prescriptions
