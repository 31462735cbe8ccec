#pragma once
// The in-patient side works on one of three states, each with a patient and a record table.
#include <QString>

namespace patients {

// The state word of patientState (在院, 出院, 待结) followed by 病历 (record table) or 病人.
// A state outside 1..3, which nothing produces, reads as 在院.
QString stateTableName(bool recordTable);

// The selection handler of 组合框_患者分类: closes the record view and lists the chosen state.
void onPatientStateSelected();

} // namespace patients
