#pragma once
// The common-prescription library on left page 3: ready-made prescriptions of table 常用处方库
// sorted into folders, listed in 树型框_常用处方库 (folder items at the top, picture 0, value 0;
// prescription items under them, picture 2, value id) with the folder names again in 组合框10.
// A row's folder is its 父项目名称; an empty one is the default folder 常用处方库.
#include <QString>

namespace prescriptions {

// The default folder, also the folder of rows that name none.
QString defaultLibraryFolder();

// Rebuilds the tree, 组合框10 and libraryFolderNames from the table: each folder once, in the
// order of its first row, with its prescriptions in table order. An empty table still shows
// the folder 常用处方库.
void reloadLibraryTree();
// The tree's selection: a prescription item opens its row in the prescription pane.
void onLibraryPrescriptionSelected();
void onLibraryTreeRightClicked();
// The library button 图形按钮3: parks the prescription shown (left page, document and the
// titles of 组合框_处方) and shows the library, so copied drug lines can go back into it.
void onPrescriptionLibraryClicked();
// The item of 组合框_处方 chosen when the prescription was parked (-1 for none): chosen again on
// the way back, so the save and the import store into the parked prescription's row.
int parkedPrescriptionChoice();
// Whether the parked document is the blank page of one that could not be read: it comes
// back refused by the save and the import as it was.
bool parkedPrescriptionUnreadable();

// Makes the item of the library prescription the pane shows current, or none, opening nothing.
void selectShownPrescriptionItem();

// Folder items are top-level items with picture 0; every other item is a prescription.
bool isLibraryFolderItem(int item);
bool isLibraryPrescriptionItem(int item);

void bindPrescriptionLibrary();

} // namespace prescriptions
