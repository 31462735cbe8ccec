#pragma once
// Reopening a stored prescription into the pane: from 组合框_处方 (by title) or from the
// outpatient-prescription tree (by title and number).
#include <QByteArray>
#include <QString>

namespace prescriptions {

// The category and 组合框1 item a stored 处方类别 reopens with from the combo: a stored
// Western prescription stays Western, everything else (the template key "处方", a
// certificate, nothing) opens as a herbal prescription; drugKind -1 leaves 组合框1 alone.
struct ReopenedCategory {
    QString category;
    int drugKind = -1;
};
ReopenedCategory categoryReopenedFromCombo(const QString &storedCategory);
// The caption 标签15 takes when the tree reopens the row: "中医处方" for a herbal
// prescription or nothing stored, "西医处方" for everything else.
QString captionReopenedFromTree(const QString &storedCategory);

// The user picked an item of 组合框_处方: unsaved changes of the shown document are asked
// about first (取消 goes back to its item), then onPrescriptionSelected.
void onPrescriptionChosen();
// Opens the selected item (also run after a delete) unless the library is shown, whose
// entries open from their own tree.
void onPrescriptionSelected();
// Loads the 门诊处方 row of the selected title: document, drugs, dose count and category.
void openPrescription();
// An item of 树型框_门诊处方 was selected: loads that row alone into the pane.
void onOutpatientPrescriptionSelected();
// Loads a stored document into 办公组件_处方. One the reader refuses is said, not shown as
// blank, and is not saved over.
void loadStoredPrescriptionDocument(const QString &title, const QByteArray &document);

} // namespace prescriptions
