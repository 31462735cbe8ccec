#pragma once
// The prescription bar 外形框8: save, delete and exit of the document shown in the pane.

namespace prescriptions {

struct PaneRow;

// Stores the pane's document into the row of the left page (or the row given) and says
// whether it did; true on the sample-case page, where there is nothing to store.
bool savePrescriptionDocument();
bool savePrescriptionDocument(const PaneRow &row);
void onPrescriptionSaveClicked();
// Asks, then deletes the row of the shown document and opens the next listed one.
void onPrescriptionDeleteClicked();
// Leaves the pane without saving.
void onPrescriptionExitClicked();

} // namespace prescriptions
