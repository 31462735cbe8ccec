/*
 * Turns clicks on the start page's picture objects into moves to a left-tab page, and swaps an
 * object's picture while the pointer is over it. bindStartPage connects the picture area's three
 * signals to the handlers, which compare the handle they receive with the six start objects. A
 * click then runs one action, which switches the page through showSide; every action but
 * openLibrary stops when the switch did not take place. The window and its picture area must exist
 * before bindStartPage is called.
 */
#include "shell/startpage.h"

#include <QApplication>
#include <QLineEdit>

#include "patients/admissionform.h"
#include "patients/inpatienttree.h"
#include "patients/outpatientform.h"
#include "patients/outpatienttree.h"
#include "platform/ui/picturearea.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "prescriptions/prescriptionlibrary.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/startpictures.h"
#include "shell/tabpages.h"
#include "shell/userandtitle.h"

namespace shell {
namespace {

// Shows the side; false when the user kept unsaved text on the side shown (取消 to the
// question the left-tab switch asks), so the action goes no further.
bool showSide(LeftPage page)
{
    platform::TabControl *tabs = mainWindow().高级选择夹_左;
    if (tabs->currentPage() != page)
        tabs->setCurrentPage(page);
    // Read back from the control instead of assumed, because the page may have been refused or
    // switched back while setCurrentPage ran.
    return tabs->currentPage() == page;
}

void openInpatientSystem()
{
    MainWindow &w = mainWindow();
    if (!showSide(InpatientSystem))
        return;
    // Loaded only while empty, so coming back to this side keeps the tree as it stands and does
    // not show later changes.
    if (w.树型框_住院患者->itemCount() == 0)
        patients::reloadInpatientTree();
    w.高级选择夹_主->setPageOff(RecordPage);
    w.高级选择夹_主->setPageOff(PrescriptionPage);
    w.setWindowTitle(windowTitleOf(currentUser.recordSystemTitle));
}

void openOutpatientSystem()
{
    MainWindow &w = mainWindow();
    if (!showSide(OutpatientSystem))
        return;
    if (w.树型框_门诊患者->itemCount() == 0)
        patients::reloadOutpatientTree();
    // Outside the test above, so the first item is opened again on each visit, even if the user
    // had folded it.
    w.树型框_门诊患者->expandItem(0);
    w.setWindowTitle(windowTitleOf(currentUser.prescriptionSystemTitle));
}

void registerInpatient()
{
    if (showSide(InpatientSystem))
        patients::onMenuInpatientRegister();
}

void registerOutpatient()
{
    if (showSide(OutpatientSystem))
        patients::openOutpatientFormToAdd();
}

void openLibrary()
{
    // Unlike the patient trees, the library is reloaded at every click, and before the switch. The
    // result of showSide can be ignored because nothing follows it.
    prescriptions::reloadLibraryTree();
    showSide(Library);
}

void openOutpatientPrescriptions()
{
    if (!showSide(OutpatientPrescriptions))
        return;
    // Only after the switch, since an edit box on a hidden page cannot take the keyboard at once.
    mainWindow().编辑框_门诊首拼检索1->setFocus();
    // Handles the waiting events before returning, so other handlers can run inside this click.
    QApplication::processEvents();
}

// Whether the handle is one of the six objects.
bool isStartObject(int handle)
{
    if (handle == 0)
        return false;
    for (int object : {inpatientSystemStartObject, outpatientSystemStartObject, newInpatientStartObject,
                       newOutpatientStartObject, libraryStartObject, prescriptionsStartObject}) {
        if (handle == object)
            return true;
    }
    return false;
}

} // namespace

void onStartPageObjectClicked(int handle)
{
    // Without this test, a handle of 0 would match the first start object whose variable is still
    // 0 and run its action.
    if (handle == 0)
        return;
    if (handle == newInpatientStartObject)
        registerInpatient();
    else if (handle == newOutpatientStartObject)
        registerOutpatient();
    else if (handle == inpatientSystemStartObject)
        openInpatientSystem();
    else if (handle == outpatientSystemStartObject)
        openOutpatientSystem();
    else if (handle == libraryStartObject)
        openLibrary();
    else if (handle == prescriptionsStartObject)
        openOutpatientPrescriptions();
}

void onStartPageObjectHover(int handle)
{
    // Objects other than the six keep their picture, here and when the pointer leaves.
    if (isStartObject(handle))
        mainWindow().动画框1->setObjectPicture(handle, kStartObjectPointedAt);
}

void onStartPageObjectHoverEnd(int handle)
{
    if (isStartObject(handle))
        mainWindow().动画框1->setObjectPicture(handle, kStartObjectAtRest);
}

// To be called once: a second call would connect everything again, and each click would run its
// action twice.
void bindStartPage()
{
    MainWindow &w = mainWindow();
    platform::PictureArea *area = w.动画框1;
    QObject::connect(area, &platform::PictureArea::objectClicked, &w, [](int handle) { onStartPageObjectClicked(handle); });
    QObject::connect(area, &platform::PictureArea::objectHovered, &w, [](int handle) { onStartPageObjectHover(handle); });
    QObject::connect(area, &platform::PictureArea::objectHoverEnded, &w,
                     [](int handle) { onStartPageObjectHoverEnd(handle); });
}

} // namespace shell
