#include "prescriptions/panebindings.h"

#include <QPushButton>
#include <QToolButton>

#include "platform/document/documentcomponent.h"
#include "platform/ui/combobox.h"
#include "platform/ui/treeview.h"
#include "prescriptions/panerow.h"
#include "prescriptions/prescriptionchanges.h"
#include "prescriptions/prescriptionbar.h"
#include "prescriptions/prescriptioncreation.h"
#include "prescriptions/prescriptionimport.h"
#include "prescriptions/prescriptionopening.h"
#include "shell/mainwindow.h"

namespace prescriptions {

void bindPrescriptionPane()
{
    MainWindow &w = mainWindow();
    QObject::connect(w.图形按钮7, &QToolButton::clicked, &w, [] { onOutpatientNewTcmPrescriptionClicked(); });
    QObject::connect(w.图形按钮6, &QToolButton::clicked, &w, [] { onOutpatientNewWesternPrescriptionClicked(); });
    QObject::connect(w.图形按钮2, &QToolButton::clicked, &w, [] { onOutpatientNewCertificateClicked(); });
    QObject::connect(w.组合框_处方, &QComboBox::activated, &w, [] { onPrescriptionChosen(); });
    QObject::connect(w.图形按钮11, &QToolButton::clicked, &w, [] { onPrescriptionSaveClicked(); });
    QObject::connect(w.图形按钮_删除, &QToolButton::clicked, &w, [] { onPrescriptionDeleteClicked(); });
    QObject::connect(w.图形按钮_退出4, &QToolButton::clicked, &w, [] { onPrescriptionExitClicked(); });
    // A document loaded into the pane replaces one that could not be read; bytes the reader
    // refused, whoever loaded them (an in-patient's prescription page too), leave a blank
    // page that must not be saved over the stored one.
    QObject::connect(w.办公组件_处方, &platform::DocumentComponent::documentLoaded, &w, [] {
        if (mainWindow().办公组件_处方->lastError().isEmpty())
            clearPaneDocumentUnreadable();
        else
            markPaneDocumentUnreadable();
        forgetPrescriptionShown();
    });
    QObject::connect(w.按钮_导入, &QPushButton::clicked, &w, [] { onImportDrugsClicked(); });
    // A cleared selection opens nothing.
    QObject::connect(w.树型框_门诊处方, &platform::TreeView::selectedItemChanged, &w, [](int item) {
        if (item >= 0)
            onOutpatientPrescriptionSelected();
    });
}

} // namespace prescriptions
