#include "shell/initmainwindow.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>

#include "platform/document/documentcomponent.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/picturearea.h"
#include "platform/ui/statusbarparts.h"
#include "platform/ui/tabcontrol.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/userandtitle.h"

namespace shell {

void initMainWindow()
{
    MainWindow &w = mainWindow();
    // 1. Two maintenance items are never offered.
    w.menuItem(w.维护, QStringLiteral("用户信息管理"))->setVisible(false);
    w.menuItem(w.维护, QStringLiteral("模板远程替换"))->setVisible(false);
    // 2. The device-number part shows nothing: blank and narrowed away.
    w.状态条1->setPartText(DeviceNumberPart, QString());
    w.状态条1->setPartWidth(DeviceNumberPart, 0);
    // 3. Saving a file comes with the first file opened.
    w.文件_保存->setEnabled(false);
    w.文件_另存为->setEnabled(false);
    // 4.
    w.高级选择夹_主->setCurrentPage(0);
    w.高级选择夹_左->setCurrentPage(0);
    // 5, 6, 7.
    watermarkColour = 0xC0C0C0;
    w.标签17->setText(QString());
    w.组合框_患者分类->setFocus();
    // 8. The document pages come when a document is opened.
    w.高级选择夹_主->setPageOff(1);
    w.高级选择夹_主->setPageOff(2);
    // 9.
    w.高级选择夹_左->resize(w.高级选择夹_左->width() - 22, w.高级选择夹_左->height());
    // 10, 11.
    w.列表框1->hide();
    patientState = 1;
    // 12. The four bars of the record page share one place.
    for (QFrame *bar : {w.外形框2, w.外形框3, w.外形框7})
        bar->setGeometry(w.外形框1->geometry());
    // 13. The referral panel opens in the filter panel's place.
    w.外形框5->move(w.外形框5->x(), w.外形框4->y());
    w.外形框5->hide();
    // 14, 15.
    documentZoom = 120;
    groupItemImage = 9;
    w.办公组件->setZoom(documentZoom);
    // 16.
    mainPageObject = w.办公组件->getPageObject();
    mainDocumentObject = w.办公组件->getDocumentObject();
    mainEditObject = w.办公组件->getEditObject();
    mainSheetObject = w.办公组件->getSheetObject();
    prescriptionPageObject = w.办公组件_处方->getPageObject();
    prescriptionDocumentObject = w.办公组件_处方->getDocumentObject();
    prescriptionEditObject = w.办公组件_处方->getEditObject();
    // 17. Item i is "i" with the value i.
    for (int i = 1; i <= 50; ++i)
        w.组合框4->addItemWithValue(QString::number(i), i);
    w.组合框4->selectItem(0);
    // 18. The start page's objects, in this order.
    inpatientSystemStartObject = w.动画框1->createObject(QStringLiteral("动画物体3"), 40, 50);
    outpatientSystemStartObject = w.动画框1->createObject(QStringLiteral("动画物体4"), 40, 220);
    newInpatientStartObject = w.动画框1->createObject(QStringLiteral("动画物体1"), 180, 50);
    newOutpatientStartObject = w.动画框1->createObject(QStringLiteral("动画物体2"), 180, 220);
    libraryStartObject = w.动画框1->createObject(QStringLiteral("动画物体5"), 320, 220);
    prescriptionsStartObject = w.动画框1->createObject(QStringLiteral("动画物体7"), 460, 220);
}

} // namespace shell
