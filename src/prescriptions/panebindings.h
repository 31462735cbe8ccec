#pragma once
// Connects the prescription documents' buttons, combo and tree to their handlers: the new
// buttons of the outpatient record bar, the prescription bar, the import button and the
// outpatient-prescription tree.

namespace prescriptions {

void bindPrescriptionPane();

} // namespace prescriptions
