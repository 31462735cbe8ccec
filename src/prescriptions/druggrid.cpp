#include "prescriptions/druggrid.h"

#include "platform/grid/gridcontrol.h"

namespace prescriptions {

void layOutDrugGrid(platform::GridControl &grid)
{
    static const char *const headers[column::count] = {"N",    "药品名称", "进价", "零售价", "数量",
                                                        "单位", "合计",     "规格", "用法",   "剂型2"};
    static const int widths[column::count] = {40, 200, 0, 100, 100, 80, 100, 0, 0, 0};
    for (int c = 0; c < column::count; ++c)
        grid.setCell(0, c, platform::GridControl::Plain, QString::fromUtf8(headers[c]));
    // Money columns show two decimals, right-aligned; the header row shows centred.
    grid.setColumnKind(column::check, platform::GridControl::CheckColumn);
    for (int c : {column::purchasePrice, column::retailPrice, column::amount})
        grid.setColumnKind(c, platform::GridControl::MoneyColumn);
    for (int c = 0; c < column::count; ++c)
        grid.setColumnWidth(c, widths[c]);
}

void emptyDrugGrid(platform::GridControl &grid)
{
    while (grid.deleteRow(1)) {
    }
}

void colourDrugRow(platform::GridControl &grid, int row, bool low)
{
    grid.setRangeBackground(row, 0, row, column::count - 1, low ? redRow : whiteRow);
}

} // namespace prescriptions
