#pragma once
// The file commands of the menu 文件: open a document file into the record document, save it
// back, save the record document under a new .ewd name, and end the program. They always work
// on the record document 办公组件, whichever main page is shown; no table is touched.
#include <QString>

namespace records {

void onMenuOpen();
void onMenuSave();
void onMenuSaveAs();
// Ends the program at once, asking nothing, through the normal shut-down.
void onMenuExit();

// The folder the file dialogs start in: the user's documents folder (the home folder while
// there is none).
QString documentsFolder();
// The name as the file is written by 另存为: ".ewd" appended unless the name ends in exactly
// ".ewd" (letter case counts).
QString withEwdEnding(const QString &name);

} // namespace records
