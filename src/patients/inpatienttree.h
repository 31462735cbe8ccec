#pragma once
// The in-patient tree of left page 0 with its filters (today, all, initials, diagnosis), the
// opening of a picked patient, the popup menu 登陆管理 and the read-only information box.

namespace patients {

// Rebuilds 树型框_住院患者 for patientState and the filters as they stand.
void reloadInpatientTree();
// Adds one child of the root item per patient row that the filters let through.
void fillInpatientTree(int rootItem);

void onInpatientSelected();
void onInpatientTreeRightClicked();
void onInpatientTreeLeftButtonDown();
void onInpatientInitialsChanged();
void onTodayInpatientsClicked();
void onAllInpatientsClicked();
void onInpatientDiagnosisFilterSelected();
void onPopupInpatientRefresh();
// Every key is refused: the box shows the patient's information and takes no typing.
bool onInfoBoxKeyDown(int key);

// Connects the tree, its filter controls, the information box and 登陆管理 > 刷新.
void bindInpatientTree();

} // namespace patients
