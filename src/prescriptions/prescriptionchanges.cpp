#include "prescriptions/prescriptionchanges.h"

#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/ui/combobox.h"
#include "prescriptions/panerow.h"
#include "prescriptions/prescriptionbar.h"
#include "shell/mainwindow.h"

namespace prescriptions {
namespace {

// The row the shown document came from, as the left page and the combo named it then.
PaneRow shownRow;
bool shownRowKnown = false;

} // namespace

void notePrescriptionShown()
{
    shownRow = paneRowOfLeftPage();
    shownRowKnown = true;
}

void forgetPrescriptionShown()
{
    shownRowKnown = false;
}

bool mayLeavePrescriptionDocument()
{
    platform::DocumentComponent &document = *mainWindow().办公组件_处方;
    if (!document.isModified())
        return true;
    const int answer = platform::messageBox(QStringLiteral("当前病历尚未保存，是否保存？"), 35);
    if (answer == platform::AnswerNo) {
        document.setModified(false);
        return true;
    }
    if (answer != platform::AnswerYes)
        return false;
    // Into its own row, whatever item or page is chosen now.
    return savePrescriptionDocument(shownRowKnown ? shownRow : paneRowOfLeftPage());
}

void shownPrescriptionRetitled(const QString &oldTitle, const QString &newTitle)
{
    if (shownRowKnown && shownRow.kind == PaneRow::OutpatientPrescription && shownRow.title == oldTitle)
        shownRow.title = newTitle;
}

void returnToShownPrescription()
{
    platform::ComboBox *combo = mainWindow().组合框_处方;
    if (shownRowKnown)
        combo->selectItem(combo->findItem(shownRow.title));
}

} // namespace prescriptions
