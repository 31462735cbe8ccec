#pragma once
// The usage combo 组合框7 ("服用方法：") of the drug panel, filled from the table 中药用法.

namespace prescriptions {

// Lists every 药品用法 in the order the table returns them; no item is selected.
void fillUsageCombo();

} // namespace prescriptions
