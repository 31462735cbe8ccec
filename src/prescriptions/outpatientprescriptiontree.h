#pragma once
// Left page 4: the stored outpatient prescriptions of all patients in 树型框_门诊处方, found by
// the initials of the patient typed into 编辑框_门诊首拼检索1, or all of them by 按钮_加载全部.
// Selecting one opens it in the prescription pane (onOutpatientPrescriptionSelected).

namespace prescriptions {

// The search box changed: an empty box empties the tree, any other text (blanks too)
// rebuilds and expands it.
void onPrescriptionInitialsChanged();
// Asks first; OK empties the search box and lists every prescription.
void onLoadAllPrescriptionsClicked();
// The doctor's root item with one child per listed prescription; the root is not expanded.
void reloadOutpatientPrescriptionTree();
// One child of `parentItem` per prescription row whose initials start with the search text
// (blanks removed; none: every row), text 标题 and value 编号; rows without a title are left out.
void fillOutpatientPrescriptionTree(int parentItem);

void bindOutpatientPrescriptionTree();

} // namespace prescriptions
