#pragma once
// The diagnosis lists of the whole program, filled from table 疾病名称.

namespace platform {
class ComboBox;
}

namespace patients {

// Empties `first` and adds every disease name to it and, when given, to `second`. The two
// filter combos (组合框5, 组合框6) then get "--- 不检索 ---" as their item 0.
void fillDiseaseCombos(platform::ComboBox *first, platform::ComboBox *second = nullptr);

} // namespace patients
