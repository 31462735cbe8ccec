#pragma once
// Deleting a patient for good with all of its stored documents: an in-patient from the table
// pair of the list shown, an outpatient from 门诊病人 with every 门诊处方 row of its key.
namespace patients {

void onMenuInpatientDelete();
void onPopupInpatientDelete();
void onMenuOutpatientDelete();

// Connects 删除 of 住院病历, of the popup 登陆管理 and of 门诊病历.
void bindPatientDeletion();

} // namespace patients
