/*
 * Turns grid rows into drug-line text and back again. Both directions use fieldColumns to match
 * field positions to columns, so text written from the grid returns to the same cells when it is
 * loaded. Writing goes through drugLineOfRow for each chosen row; reading splits the text into
 * lines and fields in fillDrugGrid, whose sum of amounts loadDrugGrid turns into the total shown.
 */
#include "prescriptions/druglinetext.h"

#include <QLabel>

#include "platform/grid/gridcontrol.h"
#include "prescriptions/druggrid.h"
#include "prescriptions/drugtotals.h"
#include "shell/mainwindow.h"

namespace prescriptions {

namespace {

// The grid columns of the fields, in field order.
constexpr int fieldColumns[fullDrugLineFields] = {column::name,   column::retailPrice,   column::quantity,
                                                  column::unit,   column::amount,        column::specification,
                                                  column::usage,  column::dosageForm};

const QString lineBreak = QStringLiteral("\r\n");

} // namespace

QStringList drugLines(const QString &text)
{
    // Splitting an empty text would give one empty line instead of none.
    if (text.isEmpty())
        return {};
    return text.split(lineBreak);
}

QStringList drugLineFields(const QString &line)
{
    // Empty fields are kept, so the later ones hold their positions: "a||3" gives "a", "" and "3".
    return line.split(u'|');
}

QString drugLineOfRow(const platform::GridControl &grid, int row, int fieldCount)
{
    QStringList fields;
    // The second bound keeps a larger field count from reading past the column table.
    for (int f = 0; f < fieldCount && f < fullDrugLineFields; ++f)
        fields.append(grid.cellText(row, fieldColumns[f]));
    return fields.join(u'|');
}

QString drugLineTextOfGrid(const platform::GridControl &grid, int fieldCount, bool tickedOnly)
{
    QStringList lines;
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (tickedOnly && !grid.isCellChecked(r, column::check))
            continue;
        if (grid.cellText(r, column::name).isEmpty())
            continue;
        lines.append(drugLineOfRow(grid, r, fieldCount));
    }
    return lines.join(lineBreak);
}

double fillDrugGrid(platform::GridControl &grid, const QString &drugLineText)
{
    emptyDrugGrid(grid);
    double sum = 0;
    // Counts the rows made, not the lines read, so a skipped line leaves no gap in the numbering.
    int number = 0;
    for (const QString &line : drugLines(drugLineText)) {
        const QStringList fields = drugLineFields(line);
        // As in a paste: a line without name, price, quantity, unit and amount makes no row
        // and counts nothing; fields past the eighth have no column.
        if (fields.size() < shortDrugLineFields)
            continue;
        grid.appendRow();
        const int r = grid.rowCount() - 1;
        // The line number shows beside an unticked box; the row reads as not ticked.
        grid.setCell(r, column::check, platform::GridControl::Plain, QString::number(++number));
        for (int f = 0; f < fields.size() && f < fullDrugLineFields; ++f)
            grid.setCell(r, fieldColumns[f], platform::GridControl::Plain, fields.at(f));
        // The stored amount is added as it stands, not recomputed from price and quantity. The
        // field count test above guarantees that a fifth field exists.
        sum += platform::GridControl::numberOf(fields.at(4));
    }
    return sum;
}

void loadDrugGrid(const QString &drugLineText, int doseCount)
{
    MainWindow &w = mainWindow();
    const double sum = fillDrugGrid(*w.高级表格1, drugLineText);
    // Amounts that add up to 12.5 show as 87.5 for 7 doses, and as 12.5 for a count of 0 or 1.
    const int doses = doseCount == 0 ? 1 : doseCount;
    w.标签17->setText(totalText(sum * double(doses)));
    showDrugRowCount();
}

void showStoredDrugs(const QString &drugLineText, int doseCount)
{
    // The total is worked out from the argument, not from the dose box, so the box can be set
    // afterwards.
    loadDrugGrid(drugLineText, doseCount);
    showStoredDoseCount(doseCount);
}

} // namespace prescriptions
