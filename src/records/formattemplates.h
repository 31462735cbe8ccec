#pragma once
// Format templates and the reference document: opened on the record page under the template
// bar, and saved back from it.
#include <QString>

namespace records {

// Shows the template bar and loads the stored template of the key into the record document.
void openFormatTemplate(const QString &key);
void onMenuMaterials();
void onTemplateSaveClicked();
void saveMaterialsOrReplaceTemplate();
void onMenuRemoteTemplateReplace();

void onMenuTemplateMaleWesternAdmission();
void onMenuTemplateFemaleWesternAdmission();
void onMenuTemplateMaleTcmAdmission();
void onMenuTemplateFemaleTcmAdmission();
void onMenuTemplateFirstCourse();
void onMenuTemplateSurgeryRecord();
void onMenuTemplateCriticalCaseDiscussion();
void onMenuTemplateDeathCaseDiscussion();
void onMenuTemplateDeathRecord();
void onMenuTemplateDischargeTable();
void onMenuTemplateDischargeDocument();
void onMenuTemplate24HourAdmissionDischarge();
void onMenuTemplateWesternFrontPage();
void onMenuTemplateTcmFrontPage();
void onMenuTemplateDischargeCertificate();
void onMenuTemplateLongTermOrders();
void onMenuTemplateFacialPalsyScore();
void onMenuTemplateNeonatalAdmission();
void onMenuTemplateGynecologyAdmission();
void onMenuTemplatePediatricAdmission();
void onMenuTemplateObstetricAdmission();
void onMenuTemplateFlexible();
void onMenuTemplateOutpatientRecord();
void onMenuTemplatePrescription();
void onMenuTemplateWesternPrescription();
void onMenuTemplateDiagnosisCertificate();

// Connects the 格式模版 menu, 资料 > 资料, the template bar's save button and 模板远程替换.
void bindFormatTemplates();

} // namespace records
