#include "patients/patientstate.h"

#include <QApplication>
#include <QPlainTextEdit>

#include "patients/inpatienttree.h"
#include "platform/document/documentcomponent.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "prescriptions/prescriptionchanges.h"
#include "records/recorddocument.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace patients {

// State 2 gives 出院病历 with recordTable true and 出院病人 with false; any value other than 2 or 3 falls
// back to 在院.
QString stateTableName(bool recordTable)
{
    QString word;
    switch (patientState) {
    case 2: word = QStringLiteral("出院"); break;
    case 3: word = QStringLiteral("待结"); break;
    default: word = QStringLiteral("在院"); break;
    }
    return word + (recordTable ? QStringLiteral("病历") : QStringLiteral("病人"));
}

void onPatientStateSelected()
{
    MainWindow &w = mainWindow();
    // Typed text is saved or given up while the tables it came from are still the state's:
    // saved afterwards, it would go into the other list's table. 取消 keeps the list shown.
    if (!records::mayLeaveRecordDocument() || !prescriptions::mayLeavePrescriptionDocument()) {
        w.组合框_患者分类->selectItem(patientState - 1);
        return;
    }
    w.编辑框_led->setPlainText(QString());
    w.高级选择夹_主->setPageOff(1, true);
    w.高级选择夹_主->setCurrentPage(0);
    w.组合框_患者分类->setEnabled(false);
    w.树型框_住院患者->setCurrentItem(-1);
    QApplication::processEvents();
    const int chosen = w.组合框_患者分类->selectedIndex();
    patientState = chosen + 1;
    reloadInpatientTree();
    // Discharged patients' pages are read, not written.
    w.办公组件->setDocumentMode(chosen == 1);
    w.组合框_患者分类->setEnabled(true);
}

} // namespace patients
