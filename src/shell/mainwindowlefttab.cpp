// The left tab control 高级选择夹_左 (patients and libraries, one tree on each page) and the
// patient information box under it.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/combobox.h"
#include "platform/ui/indexedtoolbar.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "shell/formdesign.h"
#include "shell/formunits.h"
#include "shell/mainwindow.h"
#include "shell/treepictures.h"

using namespace shell::form;

namespace {

// Makes one tree of a page. The place counts from the page, the tree's parent, while the layout
// later reads the same tree with placeInControl, which counts from the tab control, so the two
// tops are not interchangeable.
platform::TreeView *tree(QWidget *page, const char *name, Place place, const QList<QIcon> &pictures)
{
    auto *unit = new platform::TreeView(page);
    unit->setObjectName(QString::fromUtf8(name));
    unit->setGeometry(place.left, place.top, place.width, place.height);
    unit->setPictures(pictures);
    return unit;
}

} // namespace

void MainWindow::buildLeftTab(QWidget *form)
{
    using namespace shell::design;
    const QList<QIcon> pictures = shell::treePictures();
    高级选择夹_左 = new platform::TabControl(form);
    高级选择夹_左->setObjectName(QStringLiteral("高级选择夹_左"));
    高级选择夹_左->setGeometry(kLeftTabLeft, kTabsTop, kLeftTabWidth, kLeftTabHeight);
    // Five tabs share a narrow control: compact tabs, with room enough between caption and
    // border that the border never cuts into the text (the style draws a tab's right border
    // inside its place, so the right side takes two pixels more).
    // On the tab bar alone: a style sheet on the control would run every unit of its pages
    // through the style sheet machinery, at creation and at every paint.
    高级选择夹_左->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 5px 4px 3px; }"));
    高级选择夹_左->setUsesScrollButtons(true);
    高级选择夹_左->setElideMode(Qt::ElideNone);

    // Page 0: the in-patient system.
    QWidget *inpatients = 高级选择夹_左->addPage(QStringLiteral("  住院系统  "));
    外形框4 = panel(inpatients, "外形框4", {2, 2, 310, 116});
    label(外形框4, QStringLiteral("患者分类："), {6, 8, 72, 22});
    组合框_患者分类 = comboBox(外形框4, "组合框_患者分类", {80, 6, 90, 24});
    组合框_患者分类->addItemTexts({QStringLiteral("在院"), QStringLiteral("出院"), QStringLiteral("待结")});
    组合框_患者分类->selectItem(0);
    单选框_今日患者1 = radio(外形框4, "单选框_今日患者1", QStringLiteral("今日患者"), {6, 34, 92, 22}, true);
    单选框_全部患者1 = radio(外形框4, "单选框_全部患者1", QStringLiteral("全部患者"), {104, 34, 92, 22});
    label(外形框4, QStringLiteral("首拼检索："), {6, 62, 72, 22});
    编辑框_住院首拼检索 = editBox(外形框4, "编辑框_住院首拼检索", {80, 60, 224, 24});
    label(外形框4, QStringLiteral("诊断检索："), {6, 90, 72, 22});
    组合框6 = comboBox(外形框4, "组合框6", {80, 88, 224, 24});

    外形框5 = panel(inpatients, "外形框5", {2, 122, 310, 116});
    // Shown over the filter panel, which must not show through it.
    外形框5->setAutoFillBackground(true);
    label(外形框5, QStringLiteral("全部医师："), {6, 8, 120, 22});
    label(外形框5, QStringLiteral("医生名称 / 设备编号"), {6, 34, 200, 22});
    组合框3 = comboBox(外形框5, "组合框3", {6, 60, 298, 24});

    树型框_住院患者 = tree(inpatients, "树型框_住院患者", {2, 122, 310, 260}, pictures);

    // Page 1: sample cases.
    QWidget *samples = 高级选择夹_左->addPage(QStringLiteral("  历史病程  "));
    标签5 = label(samples, QString(), {6, 6, 304, 22}, "标签5");
    树型框_示例病例 = tree(samples, "树型框_示例病例", {2, 32, 310, 350}, pictures);

    // Page 2: the outpatient system.
    QWidget *outpatients = 高级选择夹_左->addPage(QStringLiteral(" 门诊系统　"));
    外形框6 = panel(outpatients, "外形框6", {2, 2, 310, 88});
    单选框_今日患者 = radio(外形框6, "单选框_今日患者", QStringLiteral("今日患者"), {6, 6, 92, 22}, true);
    单选框_全部患者 = radio(外形框6, "单选框_全部患者", QStringLiteral("全部患者"), {104, 6, 92, 22});
    label(外形框6, QStringLiteral("首拼检索："), {6, 34, 72, 22});
    编辑框_门诊首拼检索 = editBox(外形框6, "编辑框_门诊首拼检索", {80, 32, 224, 24});
    label(外形框6, QStringLiteral("诊断检索："), {6, 62, 72, 22});
    组合框5 = comboBox(外形框6, "组合框5", {80, 60, 224, 24});
    树型框_门诊患者 = tree(outpatients, "树型框_门诊患者", {2, 94, 310, 290}, pictures);

    // Page 3: the common-prescription library.
    QWidget *library = 高级选择夹_左->addPage(QStringLiteral("常用处方库"));
    label(library, QStringLiteral("类别："), {6, 8, 44, 22});
    组合框10 = comboBox(library, "组合框10", {52, 6, 256, 24});
    树型框_常用处方库 = tree(library, "树型框_常用处方库", {2, 36, 310, 350}, pictures);

    // Page 4: outpatient prescriptions.
    QWidget *prescriptions = 高级选择夹_左->addPage(QStringLiteral("门诊处方"));
    标签28 = label(prescriptions, QStringLiteral("首拼检索："), {6, 8, 72, 22}, "标签28");
    编辑框_门诊首拼检索1 = editBox(prescriptions, "编辑框_门诊首拼检索1", {80, 6, 140, 24});
    按钮_加载全部 = button(prescriptions, "按钮_加载全部", QStringLiteral("加载全部"), {226, 5, 82, 26});
    树型框_门诊处方 = tree(prescriptions, "树型框_门诊处方", {2, 36, 310, 350}, pictures);
    // Every caption whole at the control's width: a smaller text where 9 pt is too wide.
    高级选择夹_左->keepCaptionsWhole(9, 7);

    // Under the left tab: the patient information, read only.
    编辑框_led = new QPlainTextEdit(form);
    编辑框_led->setObjectName(QStringLiteral("编辑框_led"));
    编辑框_led->setReadOnly(true);
    编辑框_led->setGeometry(kLeftTabLeft, kTabsTop + kLeftTabHeight, kLeftTabWidth - 22, 190);
}
