// The drug panel 外形框9 right of the prescription document: drug kind, initials search with
// its suggestion list, the drug grid 高级表格1, and below it the totals and import panel 外形框10.
#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/document/documentcomponent.h"
#include "platform/grid/gridcontrol.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/tabcontrol.h"
#include "shell/formunits.h"
#include "shell/mainwindow.h"

using namespace shell::form;

namespace {

QStringList numberTexts(int from, int to)
{
    QStringList texts;
    for (int i = from; i <= to; ++i)
        texts.append(QString::number(i));
    return texts;
}

// The grid's design width; the grid set-up scales the column widths by it.
constexpr int kGridDesignWidth = 309;
constexpr int kGridTop = 116;

} // namespace

void MainWindow::buildDrugPanel(QWidget *page)
{
    // Right of the prescription document, to the record document's right edge.
    const QRect prescription = 高级选择夹_主->placeInControl(办公组件_处方);
    const QRect record = 高级选择夹_主->placeInControl(办公组件);
    外形框9 = new QFrame(page);
    外形框9->setObjectName(QStringLiteral("外形框9"));
    外形框9->setFrameShape(QFrame::StyledPanel);
    const int left = prescription.width() + 20;
    高级选择夹_主->placeUnit(外形框9, left, prescription.top(), record.width() - left + 10, prescription.height());

    label(外形框9, QStringLiteral("药品类别："), {4, 6, 70, 22});
    组合框1 = comboBox(外形框9, "组合框1", {74, 4, 110, 24});
    组合框1->addItemTexts({QStringLiteral("中草药"), QStringLiteral("中药"), QStringLiteral("西药")});
    组合框1->selectItem(0);
    按钮1 = button(外形框9, "按钮1", QStringLiteral("药品维护"), {190, 3, 84, 26});
    label(外形框9, QStringLiteral("P.S：药品名称请使用首拼快捷录入!"), {4, 32, 300, 20});
    label(外形框9, QStringLiteral("药品名称："), {4, 56, 70, 22});
    编辑框1 = editBox(外形框9, "编辑框1", {74, 54, kGridDesignWidth - 74 + 5 + 4, 24});
    按钮_清空所选 = button(外形框9, "按钮_清空所选", QStringLiteral("清空所选项"), {4, 84, 78, 26});
    按钮_清空全部 = button(外形框9, "按钮_清空全部", QStringLiteral("清空全部"), {84, 84, 68, 26});
    按钮_复制 = button(外形框9, "按钮_复制", QStringLiteral("复制所选项"), {154, 84, 78, 26});
    按钮_粘贴 = button(外形框9, "按钮_粘贴", QStringLiteral("粘贴"), {234, 84, 56, 26});

    高级表格1 = new platform::GridControl(10, 外形框9);
    高级表格1->setObjectName(QStringLiteral("高级表格1"));
    高级表格1->setGeometry(4, kGridTop, kGridDesignWidth, 360);
    // Seven columns share about 300 pixels: a size smaller keeps prices like 187.50 whole.
    QFont gridFont = 高级表格1->font();
    gridFont.setPointSizeF(gridFont.pointSizeF() * 0.9);
    高级表格1->setFont(gridFont);

    外形框10 = panel(外形框9, "外形框10", {4, kGridTop + 360, kGridDesignWidth, 114});
    按钮_全选 = button(外形框10, "按钮_全选", QStringLiteral("全选"), {2, 2, 42, 24});
    按钮_反选 = button(外形框10, "按钮_反选", QStringLiteral("反选"), {46, 2, 42, 24});
    label(外形框10, QStringLiteral("总行数："), {92, 4, 54, 20});
    标签260 = label(外形框10, QStringLiteral("0"), {146, 4, 30, 20}, "标签260");
    label(外形框10, QStringLiteral("剂数："), {178, 4, 40, 20});
    组合框4 = comboBox(外形框10, "组合框4", {218, 2, 60, 24});
    label(外形框10, QStringLiteral("合计："), {2, 32, 40, 20});
    // Room for a total of up to eight digits before the point (99999999.99).
    标签17 = label(外形框10, QString(), {42, 32, 84, 20}, "标签17");
    label(外形框10, QStringLiteral("服用方法："), {128, 32, 66, 20});
    组合框7 = comboBox(外形框10, "组合框7", {194, 30, kGridDesignWidth - 194 - 2, 24}, true);
    单选框1 = radio(外形框10, "单选框1", QStringLiteral("横向插入"), {2, 58, 74, 24}, true);
    单选框2 = radio(外形框10, "单选框2", QStringLiteral("纵向插入"), {76, 58, 74, 24});
    label(外形框10, QStringLiteral("行："), {152, 60, 22, 20});
    组合框8 = comboBox(外形框10, "组合框8", {174, 58, 42, 24});
    组合框8->addItemTexts(numberTexts(1, 12));
    组合框8->selectItem(11);
    label(外形框10, QStringLiteral("列："), {218, 60, 22, 20});
    组合框9 = comboBox(外形框10, "组合框9", {240, 58, 42, 24});
    组合框9->addItemTexts(numberTexts(1, 4));
    组合框9->selectItem(3);
    选择框1 = checkBox(外形框10, "选择框1", QStringLiteral("隐藏"), {2, 86, 54, 24});
    选择框2 = checkBox(外形框10, "选择框2", QStringLiteral("是否修改库存"), {56, 86, 110, 24}, true);
    按钮_导入 = button(外形框10, "按钮_导入", QStringLiteral("<<< 导入全部"), {166, 85, kGridDesignWidth - 166 - 5, 26});

    // The suggestion list opens under the search box, over the buttons and the grid.
    列表框1 = new platform::ListBox(外形框9);
    列表框1->setObjectName(QStringLiteral("列表框1"));
    列表框1->setGeometry(编辑框1->x(), 编辑框1->y() + 30, 编辑框1->width(), 256);
    列表框1->raise();
    setTabOrder(编辑框1, 列表框1);
}
