// The start page: what a click on each of its six objects opens, the pictures an object shows
// while the pointer is over it, and the outpatient system opened at start-up.
#include <QApplication>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTest>

#include "../common/offscreenscreens.h"
#include "patients/admissionform.h"
#include "patients/outpatientform.h"
#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/settings.h"
#include "platform/ui/picturearea.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "prescriptions/prescriptionlibrary.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/startpage.h"
#include "shell/tabpages.h"
#include "shell/userandtitle.h"
#include "support/forms.h"
#include "support/rows.h"
#include "support/itemtexts.h"
#include "support/startedwindow.h"

using namespace testsupport;

namespace {

QString inpatientTitle() { return shell::windowTitleOf(currentUser.recordSystemTitle); }
QString outpatientTitle() { return shell::windowTitleOf(currentUser.prescriptionSystemTitle); }

// A click of the left button on the object, as a user makes it.
void clickObject(MainWindow &w, int handle)
{
    QTest::mouseClick(w.动画框1, Qt::LeftButton, {}, w.动画框1->objectRect(handle).center());
}

// The pointer moved to the point of the start page, as the window system tells it.
void movePointer(MainWindow &w, const QPoint &point)
{
    QMouseEvent move(QEvent::MouseMove, point, w.动画框1->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.动画框1, &move);
}

} // namespace

class TestStartPage : public QObject {
    Q_OBJECT

    StartedWindow started;
    MainWindow &w() { return started.window(); }

private slots:
    void init() { QVERIFY(started.start()); }
    void cleanup()
    {
        QCOMPARE(started.dialogs().pending(), 0);
        started.stopProgram();
    }
    void cleanupTestCase() { started.stop(); }

    void theSystemObjects()
    {
        // The in-patient system, from the outpatient side.
        w().高级选择夹_左->setCurrentPage(shell::OutpatientSystem);
        w().setWindowTitle(outpatientTitle());
        w().高级选择夹_主->setPageOff(shell::RecordPage, false);
        w().高级选择夹_主->setPageOff(shell::PrescriptionPage, false);
        clickObject(w(), inpatientSystemStartObject);
        QCOMPARE(w().高级选择夹_左->currentPage(), int(shell::InpatientSystem));
        QCOMPARE(w().windowTitle(), inpatientTitle());
        QVERIFY(w().高级选择夹_主->isPageOff(shell::RecordPage));
        QVERIFY(w().高级选择夹_主->isPageOff(shell::PrescriptionPage));

        // The outpatient system: its tree filled and its root open, its own title.
        w().树型框_门诊患者->removeAllItems();
        clickObject(w(), outpatientSystemStartObject);
        QCOMPARE(w().高级选择夹_左->currentPage(), int(shell::OutpatientSystem));
        QCOMPARE(w().windowTitle(), outpatientTitle());
        QVERIFY(w().树型框_门诊患者->itemCount() > 0);
        QVERIFY(w().树型框_门诊患者->isItemExpanded(0));

        // The library: read again from its table.
        w().树型框_常用处方库->removeAllItems();
        clickObject(w(), libraryStartObject);
        QCOMPARE(w().高级选择夹_左->currentPage(), int(shell::Library));
        QVERIFY(treeItems(w().树型框_常用处方库).contains(prescriptions::defaultLibraryFolder()));

        w().show();
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        clickObject(w(), prescriptionsStartObject);
        QCOMPARE(w().高级选择夹_左->currentPage(), int(shell::OutpatientPrescriptions));
        QCOMPARE(QApplication::focusWidget(), w().编辑框_门诊首拼检索1);
    }

    // A filled in-patient tree is kept as it is; an empty one is read from the database.
    void theInpatientTreeIsReloadedOnlyWhenEmpty()
    {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        QVERIFY(addPatient(w().数据库连接1, {.id = 1, .name = QStringLiteral("张三"), .admitted = today}));
        platform::TreeView *tree = w().树型框_住院患者;
        tree->removeAllItems();
        tree->addItem(-1, QStringLiteral("已列出"), 0, 0);
        w().高级选择夹_左->setCurrentPage(shell::OutpatientSystem);
        clickObject(w(), inpatientSystemStartObject);
        QCOMPARE(treeItems(tree), QStringList{QStringLiteral("已列出")});

        tree->removeAllItems();
        clickObject(w(), inpatientSystemStartObject);
        QVERIFY(treeItems(tree).contains(QStringLiteral("张三")));
    }

    void theRegistrationObjects()
    {
        QString modeSeen;
        w().高级选择夹_左->setCurrentPage(shell::OutpatientSystem);
        answerFormWith<patients::AdmissionForm>(started.dialogs(), "not the admission form", [&](patients::AdmissionForm &) {
            modeSeen = patients::admissionFormMode;
        });
        clickObject(w(), newInpatientStartObject);
        QCOMPARE(modeSeen, QStringLiteral("登记"));
        QCOMPARE(w().高级选择夹_左->currentPage(), int(shell::InpatientSystem));

        // Always to add a patient, whatever the form was opened for last.
        outpatientFormMode = QStringLiteral("修改");
        answerFormWith<patients::OutpatientForm>(started.dialogs(), "not the outpatient form", [&](patients::OutpatientForm &) {
            modeSeen = outpatientFormMode;
        });
        clickObject(w(), newOutpatientStartObject);
        QCOMPARE(modeSeen, QStringLiteral("添加"));
        QCOMPARE(w().高级选择夹_左->currentPage(), int(shell::OutpatientSystem));
    }

    // 取消 to the question about unsaved text keeps the side shown and opens nothing.
    void unsavedTextKeepsTheSide()
    {
        w().办公组件->setModified(true);
        started.dialogs().answer(platform::AnswerCancel);
        clickObject(w(), outpatientSystemStartObject);
        QCOMPARE(started.dialogs().shownTexts(), QStringList{QStringLiteral("当前病历尚未保存，是否保存？")});
        QCOMPARE(w().高级选择夹_左->currentPage(), int(shell::InpatientSystem));
        QCOMPARE(w().windowTitle(), inpatientTitle());
        w().办公组件->setModified(false);
    }

    void otherHandlesDoNothing()
    {
        for (int handle : {0, 9999}) {
            shell::onStartPageObjectClicked(handle);
            shell::onStartPageObjectHover(handle);
            QCOMPARE(w().高级选择夹_左->currentPage(), int(shell::InpatientSystem));
            QCOMPARE(w().windowTitle(), inpatientTitle());
        }
        for (int handle : w().动画框1->objects())
            QCOMPARE(w().动画框1->objectPicture(handle), 0);
    }

    // Entering an object shows its first hover picture, leaving it the second; each object
    // has two pictures of its own, of the same size.
    void thePointerOverAnObject()
    {
        platform::PictureArea *area = w().动画框1;
        const QList<int> handles = area->objects();
        QCOMPARE(handles.size(), 6);
        QList<QImage> seen;
        for (int handle : handles) {
            const QRect rect = area->objectRect(handle);
            QVERIFY(qAbs(rect.width() - 108) <= 4 && qAbs(rect.height() - 114) <= 4);
            movePointer(w(), rect.center());
            QCOMPARE(area->objectPicture(handle), 1);
            const QImage pointed = area->grab(rect).toImage();
            movePointer(w(), QPoint(area->width() - 5, area->height() - 5));
            QCOMPARE(area->objectPicture(handle), 0);
            const QImage resting = area->grab(rect).toImage();
            QVERIFY(pointed != resting);
            QVERIFY(!seen.contains(pointed) && !seen.contains(resting));
            seen << pointed << resting;
        }
    }

    void theOutpatientSystemFirst()
    {
        started.stopProgram();
        QVERIFY(platform::writeSetting(started.folder().settingsPath(), QStringLiteral("首次进入界面"),
                                       QStringLiteral("value"), QStringLiteral("门诊")));
        QVERIFY(started.start());
        QCOMPARE(w().高级选择夹_左->currentPage(), int(shell::OutpatientSystem));
        QCOMPARE(w().windowTitle(), outpatientTitle());
        QCOMPARE(w().高级选择夹_主->currentPage(), int(shell::StartPage));
        QVERIFY(w().树型框_门诊患者->itemCount() > 0);
        QVERIFY(platform::writeSetting(started.folder().settingsPath(), QStringLiteral("首次进入界面"),
                                       QStringLiteral("value"), QStringLiteral("住院")));
    }
};

// A screen of a clinic's desk, so the whole start page is on it.
int main(int argc, char **argv)
{
    return testshell::runOnScreens<TestStartPage>(argc, argv, {QSize(1280, 1024)});
}
#include "test_startpage.moc"
