#pragma once
// New documents of the prescription pane, started from the outpatient record bar: a herbal
// prescription, a Western prescription or a diagnosis certificate. Each is made from its
// format template with the current patient's data and stored at once as a row of 门诊处方
// titled with the patient's key and the time of creation.
#include <QByteArray>
#include <QString>

namespace prescriptions {

void onOutpatientNewTcmPrescriptionClicked();
void onOutpatientNewWesternPrescriptionClicked();
void onOutpatientNewCertificateClicked();

// Loads the template of the key into 办公组件_处方, writes its fields, shows the pane, inserts
// the row and lists its title first in 组合框_处方. When the row cannot be stored the user is
// told and no title is selected, so nothing is saved over another prescription.
void createPrescriptionDocument(const QString &templateKey);
// The stored bytes of the format template of the key (格式模板.A4数据); empty when there is none.
QByteArray formatTemplateBytes(const QString &templateKey);
// The certificate's fields, from currentPatient whether or not a patient is shown.
void fillCertificateFields();
// The prescription's fields, only while a patient is shown in 编辑框_led.
void fillPrescriptionFields();

} // namespace prescriptions
