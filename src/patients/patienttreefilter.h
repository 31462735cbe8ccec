#pragma once
// What the in-patient and the outpatient trees share: the filters read from their controls,
// the one query they make of them, the load-all question and the fill of the patient items.
#include <QString>
#include <QVariantList>

class QLineEdit;

namespace platform {
class ComboBox;
class RecordSet;
class TreeView;
} // namespace platform

namespace patients {

struct PatientTreeFilter {
    QString initials;  // blanks removed; empty: no initials filter
    QString diagnosis; // empty: no diagnosis filter
    bool todayOnly = false;
};

// The filters as the controls stand: the diagnosis counts from item 1 of the combo on.
PatientTreeFilter readPatientTreeFilter(const QLineEdit *initialsBox, const platform::ComboBox *diagnosisCombo,
                                        bool todayOnly);

// SELECT `columns` FROM `table` with the filter's conditions, every value bound into `values`;
// today's patients come highest 编号 first.
QString patientTreeQuery(const QString &columns, const QString &table, const PatientTreeFilter &filter,
                         QVariantList &values);

// One child of `rootItem` per row: text 姓名, the picture for 年龄 and 性别, value 编号. Rows
// with an empty name get no item when `skipEmptyNames`.
void addPatientItems(platform::TreeView *tree, int rootItem, platform::RecordSet &rows, bool skipEmptyNames);

// The question before every patient is listed: true for OK.
bool confirmLoadingAll();

} // namespace patients
