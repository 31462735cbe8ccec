#pragma once
// The outpatient tree of left page 2 with its filters (today, all, initials, diagnosis), the
// opening of a picked outpatient and the menu 门诊病历 popped up over it.
#include <QtGlobal>

namespace patients {

// Rebuilds 树型框_门诊患者 for the filters as they stand.
void reloadOutpatientTree();
// Adds one child of the root item per outpatient row that the filters let through.
void fillOutpatientTree(int rootItem);

void onOutpatientSelected();
void onOutpatientTreeRightClicked();
void onOutpatientInitialsChanged();
void onTodayOutpatientsClicked();
void onAllOutpatientsClicked();
void onOutpatientDiagnosisFilterSelected();
void onMenuOutpatientRefresh();

// The 编号 of the outpatient whose documents are shown, 0 for none.
qint64 shownOutpatientId();
// Notes the outpatient whose documents are now shown and makes its item current, when it is
// listed, without opening it again.
void markShownOutpatient(qint64 id);

// Connects the tree, its filter controls and 门诊病历 > 刷新.
void bindOutpatientTree();

} // namespace patients
