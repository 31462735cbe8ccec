// The view state: the left-tab switch, leaving the document views, and the close-all popup.
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "../common/offscreenscreens.h"
#include "support/startedwindow.h"
#include "platform/ui/combobox.h"
#include "platform/ui/picturearea.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/viewstate.h"

namespace {

// A patient item selected in each tree, and some text in the information box.
void selectSomethingEverywhere(MainWindow &w)
{
    // The trees differ only in the library's blocked signals; item 医生 goes in under parent -1, the
    // same number currentItem() gives when nothing is selected.
    for (platform::TreeView *tree : {w.树型框_住院患者, w.树型框_门诊患者, w.树型框_示例病例, w.树型框_常用处方库}) {
        const int root = tree->addItem(-1, QStringLiteral("医生"), 9, 0);
        // Selected only: a library item would open its prescription in the pane.
        const QSignalBlocker quiet(tree == w.树型框_常用处方库 ? tree : nullptr);
        // For the other three trees the blocker holds a null pointer and blocks nothing, so their
        // selection handlers run; it is released at the end of each pass.
        tree->setCurrentItem(tree->addItem(root, QStringLiteral("张三"), 5, 7));
    }
    // The text must not be empty, or the later checks that the box was cleared would pass without
    // any clearing.
    w.编辑框_led->setPlainText(QStringLiteral("  患者信息："));
}

// QPixmap has no comparison of its own, so both are turned into QImage, whose == compares size and
// pixels.
bool sameImage(const QPixmap &a, const QPixmap &b)
{
    return a.toImage() == b.toImage();
}

} // namespace

class TestViewState : public QObject {
    Q_OBJECT
private:
    testsupport::StartedWindow started_;
    MainWindow &w() { return started_.window(); }

private slots:
    // A fresh window for each test, in one program folder.
    void init() { QVERIFY(started_.start()); }
    void cleanup() { started_.stopProgram(); }
    void cleanupTestCase() { started_.stop(); }

    void theLeftTabSwitch_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("parked");
        // The state expected of main page 1 after the switch: with nothing parked it stays on for
        // the library alone, and in the parked rows it stays on for pages 0, 3 and 4.
        QTest::addColumn<bool>("recordPageStaysOn");
        QTest::addColumn<int>("picture"); // 0 in-patient, 1 outpatient, 2 unchanged
        QTest::newRow("in-patient, nothing parked") << 0 << false << false << 0;
        QTest::newRow("in-patient, parked") << 0 << true << true << 0;
        QTest::newRow("library, nothing parked") << 3 << false << true << 1;
        QTest::newRow("library, parked") << 3 << true << true << 1;
        QTest::newRow("prescriptions, nothing parked") << 4 << false << false << 2;
        QTest::newRow("prescriptions, parked") << 4 << true << true << 2;
        QTest::newRow("outpatients") << 2 << false << false << 1;
        QTest::newRow("samples") << 1 << false << false << 0;
    }
    // Each row builds a state that the switch has to undo, switches the left tab, then checks the
    // main tabs, trees, buttons, menus and picture.
    void theLeftTabSwitch()
    {
        QFETCH(int, page);
        QFETCH(bool, parked);
        QFETCH(bool, recordPageStaysOn);
        QFETCH(int, picture);
        platform::TabControl *M = w().高级选择夹_主;
        // Start from the other side, with both document pages on and the record page shown.
        const int from = page == 2 || page == 3 ? 0 : 2;
        // The start page has to show the opposite picture, or a switch that changed nothing would
        // pass. Page 3 expects the outpatient picture and so starts from 0; page 1 expects the
        // in-patient one and starts from 2. Page 4 starts from 2 and must keep what it finds
        // there.
        w().高级选择夹_左->setCurrentPage(from);
        // Taken after the move to the start page and before the switch under test, so that the
        // "unchanged" rows compare with the right moment.
        const QPixmap before = w().动画框1->background();
        const bool outpatientMenuBefore = w().门诊病历->menuAction()->isVisible();
        // Selected first: the in-patient tree's own handler switches page 1 off for a
        // patient without pages.
        selectSomethingEverywhere(w());
        M->setPageOff(1, false);
        M->setPageOff(2, false);
        M->setCurrentPage(1);
        // Assigned in both cases, so a row never depends on what an earlier one left in this
        // global.
        parkedPrescriptionDocument = parked ? QByteArray("parked") : QByteArray();

        w().高级选择夹_左->setCurrentPage(page); // the page-changed event runs the switch

        QCOMPARE(M->currentPage(), 0);
        QVERIFY(w().编辑框_led->toPlainText().isEmpty());
        QCOMPARE(w().树型框_住院患者->currentItem(), -1);
        QCOMPARE(w().树型框_门诊患者->currentItem(), -1);
        // Both controls are disabled on the in-patient page and enabled on the four others.
        QCOMPARE(w().组合框_处方->isEnabled(), page != 0);
        QCOMPARE(w().图形按钮_删除->isEnabled(), page != 0);
        // isHidden() reads the button's own hidden flag, so a hidden parent does not affect the
        // result.
        QCOMPARE(w().图形按钮3->isHidden(), page == 3);
        QCOMPARE(!M->isPageOff(1), recordPageStaysOn);
        QVERIFY(!M->isPageOff(2)); // the prescription page is not touched
        switch (picture) {
        case 0:
            QVERIFY(sameImage(w().动画框1->background(), w().inpatientStartPicture()));
            // A menu's place in the menu bar is read from its menuAction(); the QMenu itself is
            // visible only while it is popped up.
            QVERIFY(w().住院病历->menuAction()->isVisible());
            QVERIFY(w().添加病程->menuAction()->isVisible());
            QVERIFY(!w().门诊病历->menuAction()->isVisible());
            break;
        case 1:
            QVERIFY(sameImage(w().动画框1->background(), w().outpatientStartPicture()));
            QVERIFY(!w().住院病历->menuAction()->isVisible());
            QVERIFY(!w().添加病程->menuAction()->isVisible());
            QVERIFY(w().门诊病历->menuAction()->isVisible());
            break;
        default:
            QVERIFY(sameImage(w().动画框1->background(), before));
            QCOMPARE(w().门诊病历->menuAction()->isVisible(), outpatientMenuBefore);
            break;
        }
        parkedPrescriptionDocument.clear();
    }

    // With the prescription page still on, leaving the record page lands on page 2 instead of page
    // 0, and only part of the view is reset.
    void leavingTheRecordViewWithAPrescriptionOpen()
    {
        platform::TabControl *M = w().高级选择夹_主;
        // Selected first: the in-patient tree's own handler switches page 1 off for a
        // patient without pages.
        selectSomethingEverywhere(w());
        M->setPageOff(1, false);
        M->setPageOff(2, false);
        M->setCurrentPage(1);
        w().图形按钮_退出3->click();
        QVERIFY(M->isPageOff(1));
        QCOMPARE(M->currentPage(), 2);
        QCOMPARE(w().树型框_门诊患者->currentItem(), -1);
        // The rest of the view stays as it was.
        QVERIFY(!w().编辑框_led->toPlainText().isEmpty());
        QVERIFY(w().树型框_住院患者->currentItem() != -1);
    }

    // The rows hold object names, which the test looks up with findChild, so they must match the
    // names the window gives its buttons.
    void leavingAViewWithoutAPrescription_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("record bar") << QStringLiteral("图形按钮_退出3");
        QTest::newRow("template bar") << QStringLiteral("图形按钮_退出2");
        QTest::newRow("outpatient record bar") << QStringLiteral("图形按钮_退出");
    }
    void leavingAViewWithoutAPrescription()
    {
        QFETCH(QString, button);
        platform::TabControl *M = w().高级选择夹_主;
        M->setPageOff(1, false);
        M->setCurrentPage(1);
        selectSomethingEverywhere(w());
        w().findChild<QToolButton *>(button)->click();
        QVERIFY(M->isPageOff(1));
        // Page 2 was never switched on in this test, which is why the exit has to end on page 0.
        QVERIFY(M->isPageOff(2));
        QCOMPARE(M->currentPage(), 0);
        QVERIFY(w().编辑框_led->toPlainText().isEmpty());
        for (platform::TreeView *tree : {w().树型框_住院患者, w().树型框_门诊患者, w().树型框_示例病例, w().树型框_常用处方库})
            QCOMPARE(tree->currentItem(), -1);
    }

    // Leaving a sample also affects the left tabs: they return to page 0 and their page 1 is
    // switched off.
    void leavingASampleCase()
    {
        platform::TabControl *M = w().高级选择夹_主;
        platform::TabControl *L = w().高级选择夹_左;
        L->setCurrentPage(1);
        M->setPageOff(1, false);
        M->setCurrentPage(1);
        selectSomethingEverywhere(w());
        // Hidden beforehand so that the check below proves that the exit shows the box again.
        w().编辑框_led->hide();
        w().图形按钮_退出1->click();
        QCOMPARE(M->currentPage(), 0);
        QVERIFY(M->isPageOff(1));
        QCOMPARE(L->currentPage(), 0);
        QVERIFY(L->isPageOff(1));
        QVERIFY(!w().编辑框_led->isHidden());
        QVERIFY(w().编辑框_led->toPlainText().isEmpty());
        for (platform::TreeView *tree : {w().树型框_住院患者, w().树型框_门诊患者, w().树型框_示例病例, w().树型框_常用处方库})
            QCOMPARE(tree->currentItem(), -1);
    }

    void theCloseAllPopup()
    {
        platform::TabControl *M = w().高级选择夹_主;
        M->setPageOff(1, false);
        M->setPageOff(2, false);
        M->setCurrentPage(2);
        // The handler is called directly with 0 to show that this value opens no popup; the right
        // click below goes through the tab bar instead.
        shell::onMainTabEvent(0);
        QVERIFY(!w().关闭->isVisible());
        // A right click on the main tabs carries 1 and pops the menu up.
        const QPoint at = M->tabBar()->tabRect(2).center();
        // The point is in the tab bar's own coordinates, as tabRect() gives them and mousePress()
        // expects them.
        QTest::mousePress(M->tabBar(), Qt::RightButton, {}, at);
        // QTRY_VERIFY keeps processing events until the menu shows or its time runs out, so the
        // popup need not be open as soon as the press returns.
        QTRY_VERIFY(w().关闭->isVisible());
        w().关闭->close();
        // trigger() runs the action without the menu being open, so the popup can be closed first.
        w().menuItem(w().关闭, QStringLiteral("全部关闭"))->trigger();
        QVERIFY(M->isPageOff(1));
        QVERIFY(M->isPageOff(2));
        QCOMPARE(M->currentPage(), 0);
    }
};

int main(int argc, char **argv)
{
    // Stands where QTEST_MAIN would, because the test class is run with a given screen size, 1366
    // by 768.
    return testshell::runOnScreens<TestViewState>(argc, argv, {QSize(1366, 768)});
}
#include "test_viewstate.moc"
