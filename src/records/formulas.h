#pragma once
// Formulas from the table 其他药物: the common-formula combo 组合框_常用药物 and its insert into
// the record document, and the formula window 方剂 of the module package.
namespace platform {
class ComboBox;
}

namespace records {

// Fills the combo with every 方名 of 其他药物, in the order the query gives them.
void fillFormulaCombo(platform::ComboBox *combo);
// The choice in 组合框_常用药物: after a confirmation, 组成 + "/" + 用法 of the chosen formula
// at the caret of the record document, whatever main page is shown.
void onCommonDrugSelected();
// 工具 > 方剂: the formula window, then its choice (left on the clipboard) at the caret of the
// active document.
void onMenuFormulas();

} // namespace records
