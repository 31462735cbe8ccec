#pragma once
// The pages of the two tab controls of the main window, by index.

namespace shell {

// 高级选择夹_左: the side shown.
enum LeftPage { InpatientSystem = 0, SampleCases = 1, OutpatientSystem = 2, Library = 3, OutpatientPrescriptions = 4 };
// 高级选择夹_主: the start page, the record document, the prescription pane.
enum MainPage { StartPage = 0, RecordPage = 1, PrescriptionPage = 2 };

} // namespace shell
