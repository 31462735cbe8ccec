// The main tab control 高级选择夹_主: page 0 the start page, page 1 the record document with
// its four bars, page 2 the prescription document with its bar and the drug panel.
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "platform/document/documentcomponent.h"
#include "platform/ui/combobox.h"
#include "platform/ui/indexedtoolbar.h"
#include "platform/ui/tabcontrol.h"
#include "shell/formdesign.h"
#include "shell/formunits.h"
#include "shell/mainwindow.h"

using namespace shell::form;

namespace {

using namespace shell::design;
// The four bars of the record page share one place; the two documents lie at (11, 67) counted
// from the tab control, as the layout places them.
constexpr Place kBarPlace{4, 2, kMainTabWidth - 10, 36};

} // namespace

void MainWindow::buildMainTab(QWidget *form)
{
    高级选择夹_主 = new platform::TabControl(form);
    高级选择夹_主->setObjectName(QStringLiteral("高级选择夹_主"));
    高级选择夹_主->setGeometry(kMainTabLeft, kTabsTop, kMainTabWidth, kMainTabHeight);
    buildStartPage(高级选择夹_主->addPage(QStringLiteral(" 首页 ")));
    buildRecordBars(高级选择夹_主->addPage(QStringLiteral("病程记录")));
    buildPrescriptionPage(高级选择夹_主->addPage(QStringLiteral("门诊处方")));
}

void MainWindow::buildRecordBars(QWidget *page)
{
    // The record bar.
    外形框1 = panel(page, "外形框1", kBarPlace);
    标签3 = label(外形框1, QStringLiteral("病程记录："), {6, 8, 72, 22}, "标签3");
    组合框_病历类型 = comboBox(外形框1, "组合框_病历类型", {80, 6, 220, 24});
    图形按钮8 = pictureButton(外形框1, "图形按钮8", QStringLiteral("保存"), "document-save", {306, 4, 64, 28});
    图形按钮_退出3 = pictureButton(外形框1, "图形按钮_退出3", QStringLiteral("退出"), "window-close", {374, 4, 64, 28});
    图形按钮10 = pictureButton(外形框1, "图形按钮10", QStringLiteral("删除"), "edit-delete", {442, 4, 64, 28});
    透明标签3 = label(外形框1, QStringLiteral("常用药物："), {516, 8, 72, 22}, "透明标签3");
    组合框_常用药物 = comboBox(外形框1, "组合框_常用药物", {590, 6, 84, 24});

    // The sample-case bar.
    // The other three bars are hidden until the views that use them show them.
    外形框2 = panel(page, "外形框2", kBarPlace);
    外形框2->hide();
    label(外形框2, QStringLiteral("患者住院信息："), {6, 8, 100, 22});
    组合框2 = comboBox(外形框2, "组合框2", {108, 6, 400, 24});
    图形按钮_退出1 = pictureButton(外形框2, "图形按钮_退出1", QStringLiteral("退出"), "window-close", {514, 4, 64, 28});

    // The template bar; its label says what it holds.
    外形框3 = panel(page, "外形框3", kBarPlace);
    外形框3->hide();
    透明标签7 = label(外形框3, QStringLiteral("格式模板："), {6, 8, 360, 22}, "透明标签7");
    图形按钮1 = pictureButton(外形框3, "图形按钮1", QStringLiteral("保存"), "document-save", {372, 4, 64, 28});
    图形按钮_退出2 = pictureButton(外形框3, "图形按钮_退出2", QStringLiteral("退出"), "window-close", {440, 4, 64, 28});

    // The outpatient record bar.
    外形框7 = panel(page, "外形框7", kBarPlace);
    外形框7->hide();
    图形按钮4 = pictureButton(外形框7, "图形按钮4", QStringLiteral("保存病历"), "document-save", {6, 4, 96, 28});
    图形按钮7 = pictureButton(外形框7, "图形按钮7", QStringLiteral("开中医处方"), "document-new", {106, 4, 110, 28});
    图形按钮6 = pictureButton(外形框7, "图形按钮6", QStringLiteral("开西医处方"), "document-new", {220, 4, 110, 28});
    图形按钮2 = pictureButton(外形框7, "图形按钮2", QStringLiteral("诊断证明"), "document-new", {334, 4, 96, 28});
    图形按钮_退出 = pictureButton(外形框7, "图形按钮_退出", QStringLiteral("退出"), "window-close", {434, 4, 64, 28});

    办公组件 = new platform::DocumentComponent(page);
    办公组件->setObjectName(QStringLiteral("办公组件"));
    高级选择夹_主->placeUnit(办公组件, 11, 67, kMainTabWidth - 20, kMainTabHeight - 77);
}

void MainWindow::buildPrescriptionPage(QWidget *page)
{
    外形框8 = panel(page, "外形框8", {4, 2, 710, 36});
    标签15 = label(外形框8, QStringLiteral("中药处方"), {6, 8, 70, 22}, "标签15");
    组合框_处方 = comboBox(外形框8, "组合框_处方", {78, 6, 300, 24});
    图形按钮11 = pictureButton(外形框8, "图形按钮11", QStringLiteral("保存"), "document-save", {384, 4, 64, 28});
    图形按钮_删除 = pictureButton(外形框8, "图形按钮_删除", QStringLiteral("删除"), "edit-delete", {452, 4, 64, 28});
    图形按钮3 = pictureButton(外形框8, "图形按钮3", QStringLiteral("常用处方库"), "accessories-dictionary", {520, 4, 110, 28});
    图形按钮_退出4 = pictureButton(外形框8, "图形按钮_退出4", QStringLiteral("退出"), "window-close", {634, 4, 64, 28});

    办公组件_处方 = new platform::DocumentComponent(page);
    办公组件_处方->setObjectName(QStringLiteral("办公组件_处方"));
    const int documentWidth = kMainTabWidth - kMainTabWidth / 3;
    高级选择夹_主->placeUnit(办公组件_处方, 11, 67, documentWidth, kMainTabHeight - 77);

    buildDrugPanel(page);
}
