/*
 * Fills the outpatient tree under the current filters and opens the outpatient the user picks.
 * Filter changes go through reloadOutpatientTree, which turns requests arriving during a reload
 * into one more pass. The id of the outpatient shown is kept apart from the tree's selection, so
 * the selection can be put back after a reload or when the user keeps unsaved changes.
 */
#include "patients/outpatienttree.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolButton>

#include "patients/patientinfo.h"
#include "patients/patienttreefilter.h"
#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "records/outpatientrecord.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace patients {
namespace {

const QString kRecordPageCaption = QStringLiteral("病程记录");

// The 编号 of the outpatient shown; 0 means that none has been shown yet.
qint64 &shownId()
{
    static qint64 id = 0;
    return id;
}

// Set while the selection is put back after the user kept unsaved changes.
bool &restoringSelection()
{
    static bool restoring = false;
    return restoring;
}

bool noFilterTyped()
{
    MainWindow &w = mainWindow();
    return w.编辑框_门诊首拼检索->text().isEmpty() && w.组合框5->currentText().isEmpty();
}

void expandAllAndFocusInitials()
{
    MainWindow &w = mainWindow();
    platform::package::树型框_展开所有项目(w.树型框_门诊患者);
    w.编辑框_门诊首拼检索->setFocus();
}

// With initials typed, the matches are unfolded and the focus goes back to the box, so that typing
// can go on.
void reloadThenExpandWhenInitialsTyped()
{
    reloadOutpatientTree();
    if (!mainWindow().编辑框_门诊首拼检索->text().isEmpty())
        expandAllAndFocusInitials();
}

// The initials box stays enabled: a disabled box drops the keys typed meanwhile, and a
// search for "w" instead of the "ww" typed lists the wrong patients.
void setFilterControlsEnabled(bool enabled)
{
    MainWindow &w = mainWindow();
    w.单选框_今日患者->setEnabled(enabled);
    w.单选框_全部患者->setEnabled(enabled);
    w.组合框5->setEnabled(enabled);
}

bool reloading = false;
bool reloadAgain = false;

void reloadOnce()
{
    MainWindow &w = mainWindow();
    platform::TreeView *tree = w.树型框_门诊患者;
    w.外形框7->show();
    w.外形框1->hide();
    tree->setCurrentItem(-1);
    setFilterControlsEnabled(false);
    // Typed keys are handled here and may ask for another reload; reloadOutpatientTree then only
    // notes the request, as one is already running.
    QApplication::processEvents();
    tree->removeAllItems();
    // The tree has just been emptied, so this becomes item 0, and the patients follow from item 1.
    const int root = tree->addItem(-1, currentUser.doctorName, groupItemImage, 0);
    fillOutpatientTree(root);
    setFilterControlsEnabled(true);
    tree->expandItem(root);
    QApplication::processEvents();
}

// Makes the shown outpatient's item current again (or none when it is not listed) without
// opening anything.
void restoreShownSelection()
{
    platform::TreeView *tree = mainWindow().树型框_门诊患者;
    int item = -1;
    // Starts behind the root. With no outpatient shown the loop does not run and the selection is
    // cleared.
    for (int i = 1; i < tree->itemCount() && shownId() != 0; ++i)
        if (tree->itemValue(i) == shownId()) {
            item = i;
            break;
        }
    // Changing the current item can call onOutpatientSelected, which returns at once while this is
    // set.
    restoringSelection() = true;
    tree->setCurrentItem(item);
    restoringSelection() = false;
}

} // namespace

qint64 shownOutpatientId()
{
    return shownId();
}

void markShownOutpatient(qint64 id)
{
    // Set first, because the search for the item goes by this id.
    shownId() = id;
    restoreShownSelection();
}

void reloadOutpatientTree()
{
    // Pending events run during a reload; one that asks for another (a key typed into the
    // initials box) gets it once this one has ended, with the filters as they are then.
    if (reloading) {
        reloadAgain = true;
        return;
    }
    // Puts reloading back to false on each way out, an exception included; otherwise later
    // requests would only be noted and not carried out.
    const QScopedValueRollback<bool> guard(reloading, true);
    do {
        // Cleared before the pass, not after it, so that a request made during the pass is kept
        // and starts another one.
        reloadAgain = false;
        reloadOnce();
    } while (reloadAgain);
}

void fillOutpatientTree(int rootItem)
{
    MainWindow &w = mainWindow();
    const PatientTreeFilter filter =
        readPatientTreeFilter(w.编辑框_门诊首拼检索, w.组合框5, w.单选框_今日患者->isChecked());
    // Rows without a name are the in-patient tree's to list.
    addPatientItems(w.树型框_门诊患者, rootItem,
                    patientTreeRows(w.数据库连接1, QStringLiteral("\"编号\", \"姓名\", \"性别\", \"年龄\""),
                                    QStringLiteral("门诊病人"), filter),
                    true);
}

void onOutpatientSelected()
{
    if (restoringSelection())
        return;
    MainWindow &w = mainWindow();
    platform::TreeView *tree = w.树型框_门诊患者;
    const int item = tree->currentItem();
    if (tree->itemPicture(item) == groupItemImage)
        return;
    if (item == -1 || item == 0)
        return;
    // Asked before anything of the old outpatient is changed. On a refusal the selection returns
    // to the outpatient still shown.
    if (!records::settleUnsavedOutpatientRecord()) {
        restoreShownSelection();
        return;
    }
    currentPrescriptionCategory.clear();
    w.组合框_处方->setEnabled(true);
    w.图形按钮_删除->setEnabled(true);
    const qint64 id = tree->itemValue(item);
    QString name = tree->itemText(item);
    if (w.高级选择夹_主->pageCaption(1) != kRecordPageCaption)
        w.高级选择夹_主->setPageCaption(1, kRecordPageCaption);
    qint64 outpatientNumber = 0;
    const QString key = showOutpatientInfo(name, id, outpatientNumber);
    // Follows the selection only now, after the unsaved record was settled; until then the old id
    // is needed to put the selection back.
    shownId() = id;
    records::openOutpatientDocuments(key);
    w.办公组件->clear();
    w.办公组件->resetAfterLoad(false);
}

void onOutpatientTreeRightClicked()
{
    mainWindow().门诊病历->popup(QCursor::pos());
}

void onOutpatientInitialsChanged()
{
    MainWindow &w = mainWindow();
    // The question comes only when all outpatients are chosen and no filter is left, for instance
    // after the last letter was deleted. On a refusal the tree keeps the items it had.
    if (w.单选框_全部患者->isChecked() && noFilterTyped() && !confirmLoadingAll())
        return;
    reloadOutpatientTree();
    expandAllAndFocusInitials();
}

void onTodayOutpatientsClicked()
{
    reloadThenExpandWhenInitialsTyped();
}

void onAllOutpatientsClicked()
{
    MainWindow &w = mainWindow();
    if (noFilterTyped() && !confirmLoadingAll()) {
        // setChecked does not emit clicked, so going back to 今日患者 starts no reload and the tree
        // stays as it was.
        w.单选框_今日患者->setChecked(true);
        w.单选框_全部患者->setChecked(false);
    } else {
        reloadThenExpandWhenInitialsTyped();
    }
    w.树型框_门诊患者->expandItem(0);
}

void onOutpatientDiagnosisFilterSelected()
{
    reloadOutpatientTree();
    platform::package::树型框_展开所有项目(mainWindow().树型框_门诊患者);
}

void onMenuOutpatientRefresh()
{
    reloadOutpatientTree();
}

void bindOutpatientTree()
{
    MainWindow &w = mainWindow();
    platform::TreeView *tree = w.树型框_门诊患者;
    QObject::connect(tree, &platform::TreeView::selectedItemChanged, &w, [] { onOutpatientSelected(); });
    QObject::connect(tree, &platform::TreeView::rightButtonPressed, &w, [] { onOutpatientTreeRightClicked(); });
    // textChanged also reports changes made by the program, whereas clicked and activated below
    // report what the user does.
    QObject::connect(w.编辑框_门诊首拼检索, &QLineEdit::textChanged, &w, [] { onOutpatientInitialsChanged(); });
    QObject::connect(w.单选框_今日患者, &QRadioButton::clicked, &w, [] { onTodayOutpatientsClicked(); });
    QObject::connect(w.单选框_全部患者, &QRadioButton::clicked, &w, [] { onAllOutpatientsClicked(); });
    QObject::connect(w.组合框5, &QComboBox::activated, &w, [] { onOutpatientDiagnosisFilterSelected(); });
    if (QAction *refresh = w.menuItem(w.门诊病历, QStringLiteral("刷新")))
        QObject::connect(refresh, &QAction::triggered, &w, [] { onMenuOutpatientRefresh(); });
}

} // namespace patients
