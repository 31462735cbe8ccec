#pragma once
// Typed changes of the prescription document are not thrown away without a question.
#include <QString>

namespace prescriptions {

// Remembers the row the pane's document was shown from (the left page and the selected item
// of 组合框_处方), so a changed document is saved into its own row even after the user has
// picked another item or page.
void notePrescriptionShown();
// A document loaded by other code (the in-patient pages): its row is the one the left page
// and the combo name when the question comes.
void forgetPrescriptionShown();

// Asks "当前病历尚未保存，是否保存？" when the prescription document holds unsaved changes. 是
// saves it into the row it was shown from and goes on when that stored it, 否 goes on, 取消
// stays. True when the caller may go on and replace the document.
bool mayLeavePrescriptionDocument();
// The title of a listed prescription changed (its outpatient's key did): the shown document
// is saved under the new title when it had the old one.
void shownPrescriptionRetitled(const QString &oldTitle, const QString &newTitle);
// Selects the item of the title shown again (after 取消 on another item).
void returnToShownPrescription();

} // namespace prescriptions
