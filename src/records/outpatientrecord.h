#pragma once
// The outpatient's documents in 门诊处方: the one record row (病历 "门诊病历"), opened on main
// page 1 and saved from the outpatient bar, and the prescription rows listed in 组合框_处方
// with the first of them opened on main page 2.
#include <QString>

namespace records {

// 姓名 followed by the decimal 门诊号 of the outpatient shown.
QString currentOutpatientKey();
// The title of an outpatient's record row.
QString outpatientRecordTitle(const QString &key);

// Writes the outpatient record's fields from currentPatient into 办公组件.
void fillOutpatientRecordFields();
// Loads the format template "门诊病历" into 办公组件 (an empty document without one) and fills
// it from currentPatient.
void loadFilledOutpatientTemplate();
// Inserts the record row of `key` with the document of 办公组件; true when it was stored.
bool insertOutpatientRecordRow(const QString &key, const QString &initials);

// Shows the outpatient's record (creating its row from the template when there is none) and
// the outpatient's prescriptions, the first one opened.
void openOutpatientDocuments(const QString &key);
void onOutpatientSaveClicked();
// Writes 办公组件 into the record row of the outpatient shown and says how it went.
bool saveOutpatientRecord();

// Before the outpatient documents shown are replaced: asks about unsaved changes of the
// outpatient record and of the prescription opened, saving them on 是. False on 取消, or when a
// save failed: the documents shown are then kept.
bool settleUnsavedOutpatientRecord();

// Connects the save button of the outpatient bar.
void bindOutpatientRecord();

} // namespace records
