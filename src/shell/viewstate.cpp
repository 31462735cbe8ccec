/*
 * Keeps the two tab controls, the tree selections, the toolbar and the menus in step when the user
 * changes side or leaves a document. The left tab's change signal runs onLeftTabChanged, which
 * first asks whether the record document may be left and then sets the rest from the page index.
 * The exit handlers change pages and selections directly; when one of them moves the left tab, the
 * same signal runs the switch handler inside that call. The handlers reach their widgets through
 * mainWindow(), so the window must exist before they run.
 */
#include "shell/viewstate.h"

#include <QCursor>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolButton>

#include "platform/ui/combobox.h"
#include "platform/ui/picturearea.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "records/recorddocument.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/tabpages.h"

namespace shell {
namespace {

void clearSelections(std::initializer_list<platform::TreeView *> trees)
{
    for (platform::TreeView *tree : trees)
        tree->setCurrentItem(-1);
}

} // namespace

void onLeftTabChanged()
{
    MainWindow &w = mainWindow();
    // Another side closes the record view: unsaved text is asked about, and 取消 goes back.
    static int shownLeftPage = InpatientSystem;
    // The page comparison comes first, so a call for the side already shown asks nothing.
    if (w.高级选择夹_左->currentPage() != shownLeftPage && !records::mayLeaveRecordDocument()) {
        // The tab has already moved when its signal arrives, so a refusal moves it back. Its
        // signals are blocked meanwhile, otherwise the move would run this handler again.
        const QSignalBlocker quiet(w.高级选择夹_左);
        w.高级选择夹_左->setCurrentPage(shownLeftPage);
        return;
    }
    // Remembered only once the switch is accepted; stored earlier, the page to go back to would be
    // lost.
    shownLeftPage = w.高级选择夹_左->currentPage();
    w.高级选择夹_主->setCurrentPage(StartPage);
    w.编辑框_led->setPlainText(QString());
    clearSelections({w.树型框_门诊患者, w.树型框_住院患者});

    const int page = w.高级选择夹_左->currentPage();
    // The in-patient side keeps its prescriptions with its record pages.
    w.组合框_处方->setEnabled(page != InpatientSystem);
    w.图形按钮_删除->setEnabled(page != InpatientSystem);

    if (page == Library) {
        w.图形按钮3->hide();
    } else {
        w.图形按钮3->show();
        // A parked prescription document keeps the record page on.
        if (parkedPrescriptionDocument.isEmpty())
            w.高级选择夹_主->setPageOff(RecordPage);
    }

    // The out-patient prescriptions side matches neither branch, so it keeps the picture and menus
    // of the side shown before.
    if (page == InpatientSystem || page == SampleCases) {
        w.动画框1->setBackground(w.inpatientStartPicture());
        w.住院病历->menuAction()->setVisible(true);
        w.添加病程->menuAction()->setVisible(true);
        w.门诊病历->menuAction()->setVisible(false);
    } else if (page == OutpatientSystem || page == Library) {
        w.动画框1->setBackground(w.outpatientStartPicture());
        w.住院病历->menuAction()->setVisible(false);
        w.添加病程->menuAction()->setVisible(false);
        w.门诊病历->menuAction()->setVisible(true);
    }
}

void onOutpatientExitClicked()
{
    MainWindow &w = mainWindow();
    w.树型框_门诊患者->setCurrentItem(-1);
    w.高级选择夹_主->setPageOff(RecordPage);
    // An open prescription comes first: its page is shown, and the text field and the other trees
    // stay as they are.
    if (!w.高级选择夹_主->isPageOff(PrescriptionPage)) {
        w.高级选择夹_主->setCurrentPage(PrescriptionPage);
        return;
    }
    w.高级选择夹_主->setCurrentPage(StartPage);
    w.编辑框_led->setPlainText(QString());
    clearSelections({w.树型框_门诊患者, w.树型框_示例病例, w.树型框_住院患者, w.树型框_常用处方库});
}

void onTemplateExitClicked()
{
    onOutpatientExitClicked();
}

void onRecordExitClicked()
{
    onOutpatientExitClicked();
}

void onSampleExitClicked()
{
    MainWindow &w = mainWindow();
    w.高级选择夹_主->setCurrentPage(StartPage);
    w.高级选择夹_主->setPageOff(RecordPage);
    // Leaving the sample side fires the tab's change signal, so onLeftTabChanged runs before the
    // next line. The sample page is taken off only after this switch.
    w.高级选择夹_左->setCurrentPage(InpatientSystem);
    w.树型框_住院患者->setCurrentItem(-1);
    w.编辑框_led->show();
    w.编辑框_led->setPlainText(QString());
    w.高级选择夹_左->setPageOff(SampleCases);
    clearSelections({w.树型框_门诊患者, w.树型框_示例病例, w.树型框_住院患者, w.树型框_常用处方库});
}

void onMainTabEvent(int value)
{
    if (value != 0)
        mainWindow().关闭->popup(QCursor::pos());
}

void onPopupCloseAll()
{
    MainWindow &w = mainWindow();
    w.高级选择夹_主->setPageOff(RecordPage);
    w.高级选择夹_主->setPageOff(PrescriptionPage);
    w.高级选择夹_主->setCurrentPage(StartPage);
}

} // namespace shell

void MainWindow::bindViewState()
{
    // Pages removed while the window is being destroyed change the page too: no handler then.
    connect(高级选择夹_左, &QTabWidget::currentChanged, this, [] {
        if (hasMainWindow())
            shell::onLeftTabChanged();
    });
    connect(图形按钮_退出, &QToolButton::clicked, this, [] { shell::onOutpatientExitClicked(); });
    connect(图形按钮_退出2, &QToolButton::clicked, this, [] { shell::onTemplateExitClicked(); });
    connect(图形按钮_退出3, &QToolButton::clicked, this, [] { shell::onRecordExitClicked(); });
    connect(图形按钮_退出1, &QToolButton::clicked, this, [] { shell::onSampleExitClicked(); });
    connect(高级选择夹_主, &platform::TabControl::tabBarButtonPressed, this, [](int value) { shell::onMainTabEvent(value); });
    connect(menuItem(关闭, QStringLiteral("全部关闭")), &QAction::triggered, this, [] { shell::onPopupCloseAll(); });
}
