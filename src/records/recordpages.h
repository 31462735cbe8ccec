#pragma once
// The record pages of in-patients: the listing in the record-type combo, the choice of a
// page, the record bar's save and delete, and the 添加病程 menu.
#include <QString>

namespace records {

// Lists the patient's stored pages and opens the first; false when there is none.
bool listPatientRecords(const QString &recordKey);
void onRecordTypeSelected();
void onRecordSaveClicked();
void onRecordDeleteClicked();
void loadFirstPatientRecord(const QString &recordKey);

void onMenuAddFirstCourse();
void onMenuAddSurgeryRecord();
void onMenuAddPostoperativeCourse();
void onMenuAddCriticalCaseDiscussion();
void onMenuAddDeathRecord();
void onMenuAddFrontPage();
void onMenuAddDischargeCertificate();
void onMenuAddLongTermOrders();
void onMenuAddFlexible();
void onMenuAddInpatientPrescription();
void onMenuAddWesternPrescription();
void onMenuAddTcmPrescription();
void onMenuAddDiagnosisCertificate();

// Connects the record bar, the record-type combo and the 添加病程 menu of the main window.
void bindRecordPages();

} // namespace records
