#include "patients/inpatienttree.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include "patients/patientinfo.h"
#include "patients/patientstate.h"
#include "patients/patienttreefilter.h"
#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "prescriptions/prescriptionchanges.h"
#include "records/recorddocument.h"
#include "records/recordpages.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace patients {
namespace {

const QString kRecordPageCaption = QStringLiteral("病程记录");

bool noFilterTyped()
{
    MainWindow &w = mainWindow();
    return w.编辑框_住院首拼检索->text().isEmpty() && w.组合框6->currentText().isEmpty();
}

void expandAllAndFocusInitials()
{
    MainWindow &w = mainWindow();
    platform::package::树型框_展开所有项目(w.树型框_住院患者);
    w.编辑框_住院首拼检索->setFocus();
}

// With no initials typed, the keyboard focus stays where the user left it.
void reloadThenExpandWhenInitialsTyped()
{
    reloadInpatientTree();
    if (!mainWindow().编辑框_住院首拼检索->text().isEmpty())
        expandAllAndFocusInitials();
}

// The filter controls wait while the tree fills: a click queued meanwhile would run a
// second fill inside the first and list every patient twice. The initials box stays
// enabled, since a disabled box drops the keys typed meanwhile; a key typed then finds the
// reload running, which fills with the initials as they are after the pending events.
void setFilterControlsEnabled(bool enabled)
{
    MainWindow &w = mainWindow();
    for (QWidget *control : std::initializer_list<QWidget *>{w.树型框_住院患者, w.组合框_患者分类,
                                                             w.单选框_今日患者1, w.单选框_全部患者1, w.组合框6})
        control->setEnabled(enabled);
}

bool reloading = false;

// The tree item of the patient shown, to go back to when the user keeps unsaved text.
int shownPatientItem = -1;

// The information box takes no typed key.
class InfoBoxKeyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // onInfoBoxKeyDown returns whether the key may pass; the negation turns its false into
        // true, which tells Qt the event is handled and keeps it from the box.
        if (event->type() == QEvent::KeyPress)
            return !onInfoBoxKeyDown(static_cast<QKeyEvent *>(event)->key());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void reloadInpatientTree()
{
    // Pending events run while the tree is empty; one that asks for a reload then finds
    // one running, which fills the tree with the filters as they are at its end.
    if (reloading)
        return;
    const QScopedValueRollback<bool> guard(reloading, true);
    MainWindow &w = mainWindow();
    platform::TreeView *tree = w.树型框_住院患者;
    shownPatientItem = -1;
    w.外形框7->hide();
    w.外形框1->show();
    // The tree is drawn once, filled: not also empty while the pending events run.
    tree->setUpdatesEnabled(false);
    tree->removeAllItems();
    setFilterControlsEnabled(false);
    QApplication::processEvents();
    w.高级选择夹_主->setPageCaption(1, kRecordPageCaption);
    const int root = tree->addItem(-1, currentUser.doctorName, groupItemImage, 0);
    fillInpatientTree(root);
    tree->expandItem(root);
    setFilterControlsEnabled(true);
    tree->setUpdatesEnabled(true);
}

void fillInpatientTree(int rootItem)
{
    MainWindow &w = mainWindow();
    const PatientTreeFilter filter =
        readPatientTreeFilter(w.编辑框_住院首拼检索, w.组合框6, w.单选框_今日患者1->isChecked());
    addPatientItems(w.树型框_住院患者, rootItem,
                    patientTreeRows(w.数据库连接1, QStringLiteral("\"编号\", \"姓名\", \"首字母\", \"性别\", \"年龄\""),
                                    stateTableName(false), filter),
                    false);
}

void onInpatientSelected()
{
    MainWindow &w = mainWindow();
    platform::TreeView *tree = w.树型框_住院患者;
    const int item = tree->currentItem();
    if (tree->itemPicture(item) == groupItemImage)
        return;
    if (item == -1 || item == 0)
        return;
    if (item != shownPatientItem
        && (!records::mayLeaveRecordDocument() || !prescriptions::mayLeavePrescriptionDocument())) {
        const QSignalBlocker quiet(tree);
        tree->setCurrentItem(shownPatientItem);
        return;
    }
    shownPatientItem = item;
    patientState = w.组合框_患者分类->selectedIndex() + 1;
    const qint64 id = tree->itemValue(item);
    const QString name = tree->itemText(item);
    if (w.高级选择夹_主->pageCaption(1) != kRecordPageCaption)
        w.高级选择夹_主->setPageCaption(1, kRecordPageCaption);
    const QString key = showInpatientInfo(name, id);
    if (records::listPatientRecords(key)) {
        w.高级选择夹_主->setCurrentPage(1);
        // Pages of patients awaiting settlement are shown protected.
        w.办公组件->setDocumentMode(w.组合框_患者分类->selectedIndex() == 2);
    } else if (!w.高级选择夹_主->isPageOff(1)) {
        w.高级选择夹_主->setPageOff(1, true);
    }
}

void onInpatientTreeRightClicked()
{
    MainWindow &w = mainWindow();
    const platform::TreeView *tree = w.树型框_住院患者;
    // The menu's items act on the selected patient: it opens on a patient item only.
    const int item = tree->currentItem();
    if (item == -1 || tree->itemPicture(item) == groupItemImage)
        return;
    w.登陆管理->popup(QCursor::pos());
}

void onInpatientTreeLeftButtonDown()
{
    mainWindow().外形框5->hide();
}

// Runs on every edit of the initials. Clearing the last letter while all patients are chosen, with
// no diagnosis text either, asks first; a refusal leaves the tree as it was.
void onInpatientInitialsChanged()
{
    MainWindow &w = mainWindow();
    if (w.单选框_全部患者1->isChecked() && noFilterTyped() && !confirmLoadingAll())
        return;
    reloadInpatientTree();
    expandAllAndFocusInitials();
}

void onTodayInpatientsClicked()
{
    reloadThenExpandWhenInitialsTyped();
}

void onAllInpatientsClicked()
{
    MainWindow &w = mainWindow();
    if (noFilterTyped() && !confirmLoadingAll()) {
        // A refusal puts the choice back to today without a reload. setChecked does not emit
        // clicked, so neither radio button's handler runs again from here.
        w.单选框_今日患者1->setChecked(true);
        w.单选框_全部患者1->setChecked(false);
        return;
    }
    reloadThenExpandWhenInitialsTyped();
}

void onInpatientDiagnosisFilterSelected()
{
    reloadThenExpandWhenInitialsTyped();
}

void onPopupInpatientRefresh()
{
    reloadInpatientTree();
}

bool onInfoBoxKeyDown(int)
{
    return false;
}

// Meant to run once, since a second call would connect every handler twice. The radio buttons and
// combo boxes use clicked and activated, which only user action emits, while textChanged also
// fires when code sets the initials.
void bindInpatientTree()
{
    MainWindow &w = mainWindow();
    platform::TreeView *tree = w.树型框_住院患者;
    QObject::connect(tree, &platform::TreeView::selectedItemChanged, &w, [] { onInpatientSelected(); });
    QObject::connect(tree, &platform::TreeView::rightButtonPressed, &w, [] { onInpatientTreeRightClicked(); });
    QObject::connect(tree, &platform::TreeView::leftButtonPressed, &w, [] { onInpatientTreeLeftButtonDown(); });
    QObject::connect(w.编辑框_住院首拼检索, &QLineEdit::textChanged, &w, [] { onInpatientInitialsChanged(); });
    QObject::connect(w.单选框_今日患者1, &QRadioButton::clicked, &w, [] { onTodayInpatientsClicked(); });
    QObject::connect(w.单选框_全部患者1, &QRadioButton::clicked, &w, [] { onAllInpatientsClicked(); });
    QObject::connect(w.组合框6, &QComboBox::activated, &w, [] { onInpatientDiagnosisFilterSelected(); });
    QObject::connect(w.组合框_患者分类, &QComboBox::activated, &w, [] { onPatientStateSelected(); });
    if (QAction *refresh = w.menuItem(w.登陆管理, QStringLiteral("刷新")))
        QObject::connect(refresh, &QAction::triggered, &w, [] { onPopupInpatientRefresh(); });
    // The box is the filter's parent, so the filter is deleted along with it.
    w.编辑框_led->installEventFilter(new InfoBoxKeyFilter(w.编辑框_led));
}

} // namespace patients
