#pragma once
// The import of the drug grid into the prescription document shown (按钮_导入 "<<< 导入全部"):
// Western drugs as lines into the field rra, herbal drugs into the cells of the table Tab4,
// then the dose count, usage and total into their fields; the document is stored with its
// drug lines and dose count into the row of the left page. In the outpatient system, with
// 选择框2 ticked, the herbal stock the prescription dispenses is deducted in the same
// transaction as that store.
#include <QString>

namespace platform {
class GridControl;
}

namespace prescriptions {

// The drug table Tab4 of the herbal prescription form.
constexpr int herbTableRows = 12;
constexpr int herbTableColumns = 4;

// The line of a Western drug row: "(剂型2)名称  规格*数量单位/用法".
QString westernDrugLine(const platform::GridControl &grid, int row);
// The cell text of a herbal drug row: "名称 数量单位".
QString herbCellText(const platform::GridControl &grid, int row);

void onImportDrugsClicked();

} // namespace prescriptions
