/*
 * Maps the main page shown to its document component and three sub-objects. The empty result for
 * other pages tests false, which makes onActiveDocument skip its command.
 */
#include "records/activedocument.h"

#include "platform/ui/tabcontrol.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace records {

ActiveDocument activeDocument()
{
    MainWindow &w = mainWindow();
    switch (w.高级选择夹_主->currentPage()) {
    case 1:
        return {w.办公组件, mainDocumentObject, mainEditObject, mainPageObject};
    case 2:
        return {w.办公组件_处方, prescriptionDocumentObject, prescriptionEditObject, prescriptionPageObject};
    default:
        return {};
    }
}

} // namespace records
