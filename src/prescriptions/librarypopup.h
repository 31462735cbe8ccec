#pragma once
// The popup 常用处方 over the library tree: folders are made, renamed and removed,
// prescriptions moved between folders, added and deleted. Every change is one statement, a
// failed one is said, and the tree shows the table as it is afterwards.

namespace prescriptions {

// Asks for a name; refuses an empty one and the name of a folder already listed.
void onPopupLibraryNewFolder();
// Gives the selected folder's rows a new folder name; a name another folder has merges the two.
void onPopupLibraryRenameFolder();
// After a question, moves the selected folder's rows into 常用处方库; no row is deleted.
void onPopupLibraryDeleteFolder();
// Moves the selected prescription into the folder chosen in 组合框10.
void onPopupLibraryMovePrescription();
// Asks for a name no library row has, stores a new prescription made from the template "处方"
// in 常用处方库 and opens it in the prescription pane.
void onPopupLibraryAddPrescription();
// After a question, deletes the selected prescription.
void onPopupLibraryDeletePrescription();

} // namespace prescriptions
