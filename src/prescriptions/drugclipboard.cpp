#include "prescriptions/drugclipboard.h"

#include "platform/dialogs.h"
#include "platform/grid/gridcontrol.h"
#include "prescriptions/druggrid.h"
#include "prescriptions/druglinetext.h"
#include "prescriptions/drugtotals.h"

namespace prescriptions {

namespace {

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

} // namespace prescriptions
