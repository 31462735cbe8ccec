#pragma once
// Moving the selected in-patient, with all of its record pages, from the table pair of the
// list shown to the pair of another state: 待结, 出院, or back to 在院.
#include <QString>

namespace patients {

void onPopupInpatientPending();
void onPopupInpatientDischarge();
void onPopupInpatientReturn();
void onMenuInpatientPending();
void onMenuInpatientDischarge();
void onMenuInpatientReturn();

void moveSelectedInpatientToPending();
void moveSelectedInpatientToDischarged();
void moveSelectedInpatientToInHospital();

// The start page shown, the record document and an in-patient prescription in the drug editor
// emptied and their pages switched off: after a move or a deletion the patient's pages are no
// longer in the tables of the list shown, and nothing may be saved there under its key.
void closeInpatientRecordView();

// Connects 待结, 出院 and 返院 of the popup 登陆管理 and of the menu 住院病历.
void bindPatientMoves();

} // namespace patients
