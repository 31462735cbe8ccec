// The main window as start-up leaves it: every unit of the form with its kind, caption and
// items, the menus, the toolbar, the status bar and title, and the initial state.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "../common/offscreenscreens.h"
#include "support/startedwindow.h"
#include "platform/document/documentcomponent.h"
#include "platform/grid/gridcontrol.h"
#include "platform/settings.h"
#include "platform/ui/combobox.h"
#include "platform/ui/indexedtoolbar.h"
#include "platform/ui/listbox.h"
#include "platform/ui/picturearea.h"
#include "platform/ui/statusbarparts.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/treepictures.h"
#include "shell/userandtitle.h"

namespace {

// Lists one menu level in order and writes each separator as "-", so an expected list fixes where
// the separators stand as well. Hidden and disabled items are listed too, and a submenu gives its
// title without its contents.
QStringList itemTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions())
        texts.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// Reads every entry of the list, whether or not one is selected, so the result doesn't depend on
// the current choice.
QStringList comboTexts(const platform::ComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// QWidget has no common text property, so the caption is read through the two base classes that
// have one. QAbstractButton covers push, tool, radio and check buttons. Anything else, an edit box
// included, gives a null string, which compares equal to "".
QString captionOf(const QWidget *unit)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(unit))
        return b->text();
    if (auto *l = qobject_cast<const QLabel *>(unit))
        return l->text();
    return QString();
}

} // namespace

// Qt Test calls init() before each test function and before each data row, so these tests share
// one started window until one of them calls changesTheProgram(). A test that skips that call must
// leave the window and the globals as it found them.
class TestMainWindow : public QObject {
    Q_OBJECT
private:
    // Holds the running program, its folder and its scripted dialogs for all the tests.
    testsupport::StartedWindow started_;
    // Set by changesTheProgram() and cleared by init() once the altered program has been stopped.
    bool changed_ = false;
    // Asks started_ for the window on each call, so no reference to a stopped window outlives a
    // restart. Use it only after init() has run; the _data functions run before that, which is why
    // they hold plain strings and no widgets.
    MainWindow &w() { return started_.window(); }
    // A test that changes the program or its folder says so; the next test then gets a fresh
    // one, so the tests hold in any order and alone.
    void changesTheProgram() { changed_ = true; }

private slots:
    // One started program serves the tests that only read it.
    void init()
    {
        // The stop has to come before the isStarted() check below, so that a changed program is
        // replaced and not reused. A failing start makes Qt Test skip the test that was about to
        // run.
        if (changed_) {
            started_.stop();
            changed_ = false;
        }
        if (!started_.isStarted())
            QVERIFY(started_.start());
    }
    // Runs once after the last test, so the program ends within the test run and not in the
    // destructor of the test object.
    void cleanupTestCase() { started_.stop(); }

    void everyUnitHasItsNameKindAndCaption_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        // In the caption field, "" and nullptr differ: "" demands that captionOf() gives an empty
        // string, while nullptr leaves the caption unchecked.
        const struct {
            const char *name, *kind, *caption;
        } units[] = {
            {"工具条1", "platform::IndexedToolBar", ""}, {"状态条1", "platform::StatusBarParts", ""},
            {"高级选择夹_左", "platform::TabControl", ""}, {"高级选择夹_主", "platform::TabControl", ""},
            {"动画框1", "platform::PictureArea", ""},
            {"树型框_住院患者", "platform::TreeView", ""}, {"树型框_门诊患者", "platform::TreeView", ""},
            {"树型框_示例病例", "platform::TreeView", ""}, {"树型框_常用处方库", "platform::TreeView", ""},
            {"树型框_门诊处方", "platform::TreeView", ""},
            {"编辑框_led", "QPlainTextEdit", ""},
            {"办公组件", "platform::DocumentComponent", ""}, {"办公组件_处方", "platform::DocumentComponent", ""},
            {"外形框1", "QFrame", ""}, {"外形框2", "QFrame", ""}, {"外形框3", "QFrame", ""}, {"外形框4", "QFrame", ""},
            {"外形框5", "QFrame", ""}, {"外形框6", "QFrame", ""}, {"外形框7", "QFrame", ""}, {"外形框8", "QFrame", ""},
            {"外形框9", "QFrame", ""}, {"外形框10", "QFrame", ""},
            {"组合框_患者分类", "platform::ComboBox", ""}, {"组合框6", "platform::ComboBox", ""},
            {"组合框3", "platform::ComboBox", ""}, {"组合框5", "platform::ComboBox", ""},
            {"组合框10", "platform::ComboBox", ""}, {"组合框_病历类型", "platform::ComboBox", ""},
            {"组合框_常用药物", "platform::ComboBox", ""}, {"组合框2", "platform::ComboBox", ""},
            {"组合框_处方", "platform::ComboBox", ""}, {"组合框1", "platform::ComboBox", ""},
            {"组合框4", "platform::ComboBox", ""}, {"组合框7", "platform::ComboBox", ""},
            {"组合框8", "platform::ComboBox", ""}, {"组合框9", "platform::ComboBox", ""},
            {"单选框_今日患者1", "QRadioButton", "今日患者"}, {"单选框_全部患者1", "QRadioButton", "全部患者"},
            {"单选框_今日患者", "QRadioButton", "今日患者"}, {"单选框_全部患者", "QRadioButton", "全部患者"},
            {"单选框1", "QRadioButton", "横向插入"}, {"单选框2", "QRadioButton", "纵向插入"},
            {"选择框1", "QCheckBox", "隐藏"}, {"选择框2", "QCheckBox", "是否修改库存"},
            {"编辑框_住院首拼检索", "QLineEdit", ""}, {"编辑框_门诊首拼检索", "QLineEdit", ""},
            {"编辑框_门诊首拼检索1", "QLineEdit", ""}, {"编辑框1", "QLineEdit", ""},
            {"列表框1", "platform::ListBox", ""}, {"高级表格1", "platform::GridControl", ""},
            {"标签3", "QLabel", "病程记录："}, {"透明标签3", "QLabel", "常用药物："}, {"透明标签7", "QLabel", "格式模板："},
            {"标签5", "QLabel", ""}, {"标签15", "QLabel", "中药处方"}, {"标签17", "QLabel", ""},
            {"标签260", "QLabel", "0"}, {"标签28", "QLabel", "首拼检索："},
            {"按钮_加载全部", "QPushButton", "加载全部"}, {"按钮1", "QPushButton", "药品维护"},
            {"按钮_清空所选", "QPushButton", "清空所选项"}, {"按钮_清空全部", "QPushButton", "清空全部"},
            {"按钮_复制", "QPushButton", "复制所选项"}, {"按钮_粘贴", "QPushButton", "粘贴"},
            {"按钮_全选", "QPushButton", "全选"}, {"按钮_反选", "QPushButton", "反选"},
            {"按钮_导入", "QPushButton", "<<< 导入全部"},
            {"图形按钮8", "QToolButton", nullptr}, {"图形按钮_退出3", "QToolButton", nullptr},
            {"图形按钮10", "QToolButton", nullptr}, {"图形按钮_退出1", "QToolButton", nullptr},
            {"图形按钮1", "QToolButton", nullptr}, {"图形按钮_退出2", "QToolButton", nullptr},
            {"图形按钮4", "QToolButton", nullptr}, {"图形按钮7", "QToolButton", nullptr},
            {"图形按钮6", "QToolButton", nullptr}, {"图形按钮2", "QToolButton", nullptr},
            {"图形按钮_退出", "QToolButton", nullptr}, {"图形按钮11", "QToolButton", nullptr},
            {"图形按钮_删除", "QToolButton", nullptr}, {"图形按钮3", "QToolButton", nullptr},
            {"图形按钮_退出4", "QToolButton", nullptr},
        };
        // A null QString equals an empty one, so nullptr couldn't be told from "" once stored in
        // the column. It travels as "*" instead, and the test leaves such a row's caption alone.
        for (const auto &u : units)
            QTest::newRow(u.name) << QString::fromUtf8(u.name) << QString::fromLatin1(u.kind)
                                  << (u.caption ? QString::fromUtf8(u.caption) : QStringLiteral("*"));
    }
    void everyUnitHasItsNameKindAndCaption()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        // The search goes through all levels below the window. Asking for the full list and a size
        // of 1 catches a name used twice, where findChild() would quietly return one of the two.
        const QList<QWidget *> found = w().findChildren<QWidget *>(name);
        QCOMPARE(found.size(), 1);
        // inherits() also accepts subclasses, and it needs the namespace in the name because the
        // meta-object stores the qualified class name. On a mismatch the message shows the class
        // that was really found.
        QVERIFY2(found[0]->inherits(kind.toLatin1()), found[0]->metaObject()->className());
        if (caption != QStringLiteral("*")) // picture buttons: any caption
            QCOMPARE(captionOf(found[0]), caption);
    }

    void theMenusInTheirOrder()
    {
        // The bar's actions include those whose visibility is off, so the four menus checked next
        // appear in this list although the user can't see them in the bar.
        QStringList bar;
        for (const QAction *a : w().menuBar()->actions())
            bar.append(a->text());
        QCOMPARE(bar, QStringList({"文件", "编辑", "插入", "表格", "格式", "工具", "资料", "维护", "水印", "格式模版",
                                   "示例病例", "住院病历", "添加病程", "门诊病历", "帮助", "登陆管理", "关闭", "处方计价", "常用处方"}));
        // Hiding the menu action takes the title out of the bar, yet the QMenu itself can still be
        // opened as a popup.
        for (QMenu *popup : {w().登陆管理, w().关闭, w().处方计价, w().常用处方})
            QVERIFY(!popup->menuAction()->isVisible());
        // From here on whole menus are compared, so adding, moving or renaming an item, or
        // shifting a separator, means changing the list here too.
        QCOMPARE(itemTexts(w().登陆管理), QStringList({"刷新", "-", "待结", "出院", "返院", "-", "转诊", "-", "修改", "删除"}));
        QCOMPARE(itemTexts(w().处方计价), QStringList({"删除行", "-", "刷新药品价格"}));
        QCOMPARE(itemTexts(w().常用处方), QStringList({"新建分类", "修改分类名", "删除分类", "转移分类", "-", "添加常用处方", "删除常用处方"}));
        QCOMPARE(itemTexts(w().关闭), QStringList({"全部关闭"}));
        QCOMPARE(itemTexts(w().门诊病历), QStringList({"添加", "修改", "删除", "-", "刷新"}));
        QCOMPARE(itemTexts(w().示例病例), QStringList({"内科病历", "外科病历", "妇科病历", "骨科病历"}));
        QCOMPARE(itemTexts(w().添加病程), QStringList({"首次病程", "手术记录", "术后病程", "危急重病历讨论", "死亡记录", "首页",
                                                    "出院证明", "长期医瞩", "机动模版", "住院患者处方", "开西医处方",
                                                    "开中医处方", "-", "诊断证明单"}));
        QCOMPARE(itemTexts(w().水印), QStringList({"病历取消", "无效", "生效", "标注", "-", "自定义水印内容", "-", "取消水印", "-", "水印颜色"}));
        QCOMPARE(itemTexts(w().帮助), QStringList({"开发者信息"}));
    }

    void everyMenuItemThatAHandlerNeedsIsThere_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("path");
        // Each pair is a menu title and a path below it, with "/" between a submenu and its item:
        // "段落格式/左对齐" is 左对齐 inside 段落格式. Inner spaces count, as in "居  中".
        const char *items[][2] = {
            {"文件", "打开"}, {"文件", "保存"}, {"文件", "另存为"}, {"文件", "页面设置"}, {"文件", "打印设置"},
            {"文件", "打印"}, {"文件", "打印预览"}, {"文件", "退出"},
            {"编辑", "替换"}, {"编辑", "撤消"}, {"编辑", "剪切"}, {"编辑", "复制"}, {"编辑", "粘贴"}, {"编辑", "全选"}, {"编辑", "清除"},
            {"插入", "页眉"}, {"插入", "页脚"}, {"插入", "页码"}, {"插入", "日期"}, {"插入", "符号"}, {"插入", "图片"},
            {"插入", "特殊符号"}, {"插入", "医师签名"},
            {"表格", "插入表"}, {"表格", "划线"}, {"表格", "擦线"}, {"表格", "合并"}, {"表格", "锁定格"},
            {"格式", "字体"}, {"格式", "段落设置"}, {"格式", "颜色"}, {"格式", "段落格式/左对齐"}, {"格式", "段落格式/居  中"},
            {"格式", "段落格式/右对齐"}, {"格式", "段落格式/均  齐"}, {"格式", "段落格式/全均齐"},
            {"工具", "节气"}, {"工具", "农历"}, {"工具", "简易文本转换"}, {"工具", "画笔"}, {"工具", "文本框"}, {"工具", "方剂"},
            {"资料", "资料"}, {"资料", "操作规范"}, {"资料", "JOA评分"}, {"资料", "颈椎病分析"}, {"资料", "乙肝两对半"},
            {"资料", "中西医疾病对照"},
            {"维护", "疾病名称"}, {"维护", "常用药物维护"}, {"维护", "药品维护"}, {"维护", "中草药批量管理"},
            {"维护", "服用方法维护"}, {"维护", "用户信息管理"}, {"维护", "模板远程替换"},
            {"格式模版", "住院病历/男住院病历[西医]"}, {"格式模版", "住院病历/女住院病历[西医]"},
            {"格式模版", "住院病历/男住院病历[中医]"}, {"格式模版", "住院病历/女住院病历[中医]"},
            {"格式模版", "首次病程"}, {"格式模版", "手术记录"}, {"格式模版", "急危重症病例讨论"}, {"格式模版", "死亡病例讨论"},
            {"格式模版", "死亡记录"}, {"格式模版", "出院记录/表格式"}, {"格式模版", "出院记录/文档式"},
            {"格式模版", "24小时入出院记录"}, {"格式模版", "首页/西医首页"}, {"格式模版", "首页/中医首页"},
            {"格式模版", "出院证明"}, {"格式模版", "长期医瞩"}, {"格式模版", "百瘫评分表"}, {"格式模版", "新生儿科住院志"},
            {"格式模版", "妇科住院志"}, {"格式模版", "普儿科住院志"}, {"格式模版", "生理产科住院志"}, {"格式模版", "机动模版"},
            {"格式模版", "门诊病历"}, {"格式模版", "处方"}, {"格式模版", "西医处方"}, {"格式模版", "诊断证明单"},
            {"住院病历", "登记"}, {"住院病历", "修改"}, {"住院病历", "待结"}, {"住院病历", "出院"}, {"住院病历", "返院"},
            {"住院病历", "删除"},
        };
        // The first part is wrapped in a QByteArray so that + joins text; two plain char pointers
        // can't be added. The row for 打开 is thus named "文件>打开".
        for (const auto &item : items)
            QTest::newRow(QByteArray(item[0]) + '>' + item[1]) << QString::fromUtf8(item[0]) << QString::fromUtf8(item[1]);
    }
    void everyMenuItemThatAHandlerNeedsIsThere()
    {
        QFETCH(QString, menu);
        QFETCH(QString, path);
        // The menu is found by its title in the bar, not through a member of the window, so a
        // renamed title fails here at the null check before menuItem() is called.
        QMenu *found = nullptr;
        for (QAction *a : w().menuBar()->actions()) {
            if (a->text() == menu)
                found = a->menu();
        }
        QVERIFY(found);
        // This asks only that the item exists; whether it is visible or enabled doesn't matter
        // here.
        QVERIFY(w().menuItem(found, path));
    }

    // The items code reaches are named units of the window, bound by name: a changed caption
    // neither unbinds them nor leaves a null item behind.
    void namedMenuItemsAreBoundByName()
    {
        // Pairs each named action with the menu and the caption under which a lookup must find
        // that same action.
        const struct {
            QAction *unit;
            QMenu *menu;
            const char *caption;
        } units[] = {
            {w().文件_打开, w().文件, "打开"},           {w().文件_保存, w().文件, "保存"},
            {w().文件_另存为, w().文件, "另存为"},       {w().文件_页面设置, w().文件, "页面设置"},
            {w().文件_打印设置, w().文件, "打印设置"},   {w().文件_打印预览, w().文件, "打印预览"},
            {w().文件_打印, w().文件, "打印"},           {w().文件_退出, w().文件, "退出"},
            {w().处方计价_删除行, w().处方计价, "删除行"}, {w().处方计价_刷新药品价格, w().处方计价, "刷新药品价格"},
        };
        for (const auto &u : units) {
            // The null check goes first: if the member and the lookup were both null, the
            // comparison below would pass.
            QVERIFY2(u.unit, u.caption);
            QCOMPARE(w().menuItem(u.menu, QString::fromUtf8(u.caption)), u.unit);
        }
        // Changes the caption and then triggers the action: the open dialog must still appear,
        // which shows that the handler hangs on the action and not on its text.
        QAction *open = w().文件_打开;
        open->setText(QStringLiteral("打开文件…"));
        // The cancel has to be arranged before trigger(), since the dialog is asked for while
        // trigger() runs. Being cancelled, it opens no document in the window that later tests
        // share.
        started_.dialogs().cancelFile();
        open->trigger();
        QCOMPARE(started_.dialogs().shown().last().kind, platform::DialogRequest::OpenFile);
        // Other tests look this item up as 打开 in the same window, so the caption is put back.
        open->setText(QStringLiteral("打开"));
    }

    // Hidden items are still found by menuItem(), so these checks read the visibility of actions
    // that exist. The rows for the same two items in the menu data therefore pass as well.
    void theMaintenanceMenuHidesTwoItemsAndEndsInASeparator()
    {
        QVERIFY(!w().menuItem(w().维护, QStringLiteral("用户信息管理"))->isVisible());
        QVERIFY(!w().menuItem(w().维护, QStringLiteral("模板远程替换"))->isVisible());
        QVERIFY(w().menuItem(w().维护, QStringLiteral("药品维护"))->isVisible());
        QVERIFY(w().维护->actions().last()->isSeparator());
        QVERIFY(w().维护->actions().last()->isVisible());
        // A QMenu with collapsible separators doesn't show one at its end, so this setting must be
        // off for the last separator to be seen.
        QVERIFY(!w().维护->separatorsCollapsible());
        // Saving a file waits for the first file opened.
        QVERIFY(!w().menuItem(w().文件, QStringLiteral("保存"))->isEnabled());
        // Relies on no file having been opened in the shared window; a test that opens one has to
        // call changesTheProgram().
        QVERIFY(!w().menuItem(w().文件, QStringLiteral("另存为"))->isEnabled());
        QVERIFY(w().menuItem(w().文件, QStringLiteral("打开"))->isEnabled());
    }

    // Entries are numbered from 0 with the separators counted in: 8 separators and 24 buttons make
    // 32. Inserting an entry shifts every later number, so the lists here and any code that goes
    // by these numbers must move together.
    void theToolbarHas32NumberedEntries()
    {
        platform::IndexedToolBar *bar = w().工具条1;
        QCOMPARE(bar->entryCount(), 32);
        const QList<int> separators{2, 6, 9, 13, 18, 21, 25, 30};
        const QMap<int, QString> captions{{0, "打开"}, {1, "保存"}, {3, "剪切"}, {4, "复制"}, {5, "粘贴"}, {7, "返回"},
                                          {8, "撤消"}, {10, "字体"}, {11, "加粗"}, {12, "段落"}, {14, "左对齐"},
                                          {15, "居中"}, {16, "右对齐"}, {17, "均对齐"}, {19, "打印"}, {20, "打印预览"},
                                          {22, "查找"}, {23, "画笔"}, {24, "文本菜单"}, {26, "上标"}, {27, "下标"},
                                          {28, "正常"}, {29, "宋体"}, {31, "退出"}};
        // Each index has to be either a listed separator or a button with a listed caption. An
        // index in neither list would be compared with the empty string that QMap::value() returns
        // for a missing key.
        for (int i = 0; i < 32; ++i) {
            QCOMPARE(bar->isSeparator(i), separators.contains(i));
            if (!separators.contains(i)) {
                QCOMPARE(bar->caption(i), captions.value(i));
                // Every button shows something: an icon, or its caption.
                QVERIFY(!bar->entry(i)->icon().isNull() || !bar->caption(i).isEmpty());
            }
            // This check covers the separators too: they must count as visible, and entry 24 alone
            // is off.
            QCOMPARE(bar->isButtonVisible(i), i != 24); // 文本菜单 is hidden at start-up
        }
        // The spy has to be connected before the click, or the signal would go unrecorded. Entry
        // 17 (均对齐) must report 17, its number with the four separators before it counted, and not
        // 13.
        QSignalSpy clicked(bar, &platform::IndexedToolBar::buttonClicked);
        bar->click(17);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0].at(0).toInt(), 17);
    }

    // Compares what the window shows with the currentUser global behind it: the title is
    // recordSystemTitle followed by " v1.0", and the doctor's part is a label followed by
    // doctorName.
    void theTitleAndTheStatusBar()
    {
        QCOMPARE(w().windowTitle(), QStringLiteral("Quorvel电子病历管理系统 v1.0"));
        QCOMPARE(w().状态条1->partText(shell::PermissionPart), QStringLiteral("当前权限：超级管理员"));
        QCOMPARE(w().状态条1->partText(shell::DoctorPart), QStringLiteral("医师姓名：xx医生"));
        QCOMPARE(w().状态条1->partText(shell::DeviceNumberPart), QString());
        // With no device number the part stays in the status bar at width 0, so the numbers of the
        // other parts don't change.
        QCOMPARE(w().状态条1->partWidth(shell::DeviceNumberPart), 0);
        QCOMPARE(currentUser.permissionLevel, 1);
        QCOMPARE(currentUser.doctorName, QStringLiteral("xx医生"));
        QCOMPARE(currentUser.recordSystemTitle, QStringLiteral("Quorvel电子病历管理系统"));
        QCOMPARE(currentUser.prescriptionSystemTitle, QStringLiteral("Quorvel电子处方管理系统"));
        QVERIFY(currentUser.deviceNumber.isEmpty());
    }

    // Start-up state of the tabs, globals, overlapping frames, focus and menus. It reads the
    // shared window without changing it, so it holds only if earlier tests left these things
    // alone.
    void theInitialState()
    {
        platform::TabControl *M = w().高级选择夹_主;
        platform::TabControl *L = w().高级选择夹_左;
        QCOMPARE(M->pageCount(), 3);
        QCOMPARE(M->pageCaption(0), QStringLiteral(" 首页 "));
        QCOMPARE(M->pageCaption(1), QStringLiteral("病程记录"));
        QCOMPARE(M->pageCaption(2), QStringLiteral("门诊处方"));
        QCOMPARE(L->pageCount(), 5);
        // The padding belongs to the captions and is compared exactly; the third one begins with
        // an ordinary space and ends with a full-width one.
        const QStringList left{"  住院系统  ", "  历史病程  ", " 门诊系统　", "常用处方库", "门诊处方"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(L->pageCaption(i), left[i]);
        QCOMPARE(M->currentPage(), 0);
        QCOMPARE(L->currentPage(), 0);
        // A page that is off still counts in pageCount() and keeps its index, so 1 and 2 stay
        // valid for pageCaption() and page().
        QVERIFY(M->isPageOff(1));
        QVERIFY(M->isPageOff(2));
        QVERIFY(!M->isPageOff(0));
        // The trees sit on their pages.
        QCOMPARE(w().树型框_住院患者->parentWidget(), L->page(0));
        // Page numbers follow the captions above: the sample cases are on page 1 (历史病程) and the
        // out-patients on page 2 (门诊系统), although the out-patient tree comes second in the list of
        // units.
        QCOMPARE(w().树型框_示例病例->parentWidget(), L->page(1));
        QCOMPARE(w().树型框_门诊患者->parentWidget(), L->page(2));
        QCOMPARE(w().树型框_常用处方库->parentWidget(), L->page(3));
        QCOMPARE(w().树型框_门诊处方->parentWidget(), L->page(4));
        QCOMPARE(w().办公组件->parentWidget(), M->page(1));
        QCOMPARE(w().办公组件_处方->parentWidget(), M->page(2));
        QCOMPARE(w().动画框1->parentWidget(), M->page(0));

        // The watermark colour is printed in hexadecimal, so c0c0c0 is 192 for each of its three
        // bytes.
        QCOMPARE(globalsSummary(), QStringLiteral("zoom 120 group 9 watermark c0c0c0 state 1"));
        QCOMPARE(w().办公组件->getZoom(), 120);
        QVERIFY(mainPageObject && mainDocumentObject && mainEditObject && mainSheetObject);
        QVERIFY(prescriptionPageObject && prescriptionDocumentObject && prescriptionEditObject);
        // Each global must be the edit object of its own component, and the two must differ, or
        // commands meant for the record would reach the prescription. The casts to void * compare
        // the bare addresses.
        QCOMPARE(mainEditObject, w().办公组件->getEditObject());
        QCOMPARE(prescriptionEditObject, w().办公组件_处方->getEditObject());
        QVERIFY(static_cast<void *>(mainEditObject) != static_cast<void *>(prescriptionEditObject));

        // isHidden() is true for a unit that was itself hidden, while isVisible() is also false
        // when just a parent or its tab page isn't showing.
        QVERIFY(w().列表框1->isHidden());
        QVERIFY(w().外形框5->isHidden());
        QCOMPARE(w().外形框5->y(), w().外形框4->y());
        // These frames lie on the same spot and have the same height as 外形框1, so they can take
        // each other's place without the layout moving.
        for (QFrame *bar : {w().外形框2, w().外形框3, w().外形框7}) {
            QCOMPARE(bar->pos(), w().外形框1->pos());
            QCOMPARE(bar->height(), w().外形框1->height());
        }
        QVERIFY(w().标签17->text().isEmpty());
        QVERIFY(w().编辑框_led->isReadOnly());
        // focusWidget() gives the child of this window that last took the focus, so the check
        // holds even if the offscreen window isn't active.
        QCOMPARE(w().focusWidget(), w().编辑框_住院首拼检索);
        // The menus of the in-patient side.
        QVERIFY(w().住院病历->menuAction()->isVisible());
        QVERIFY(w().添加病程->menuAction()->isVisible());
        QVERIFY(!w().门诊病历->menuAction()->isVisible());
        QVERIFY(!w().组合框_处方->isEnabled());
        QVERIFY(!w().图形按钮_删除->isEnabled());
        QCOMPARE(w().动画框1->background().size(), QSize(1024, 728));
    }

    // Checks contents and selection together, since an index means something only with the list it
    // points into.
    void theCombosAndBoxesStartAsDesigned()
    {
        platform::ComboBox *doses = w().组合框4;
        QCOMPARE(doses->count(), 50);
        // Text and value both run one ahead of the index: index 0 is "1" with value 1, index 49 is
        // "50" with value 50. The cast to qint64 is there because QCOMPARE wants the same type on
        // both sides.
        for (int i = 0; i < 50; ++i) {
            QCOMPARE(doses->itemText(i), QString::number(i + 1));
            QCOMPARE(doses->itemValue(i), qint64(i + 1));
        }
        QCOMPARE(doses->selectedIndex(), 0);
        QCOMPARE(comboTexts(w().组合框_患者分类), QStringList({"在院", "出院", "待结"}));
        QCOMPARE(w().组合框_患者分类->selectedIndex(), 0);
        QCOMPARE(comboTexts(w().组合框1), QStringList({"中草药", "中药", "西药"}));
        QCOMPARE(w().组合框1->selectedIndex(), 0);
        QCOMPARE(w().组合框8->count(), 12);
        QCOMPARE(w().组合框8->selectedText(), QStringLiteral("12"));
        QCOMPARE(w().组合框9->count(), 4);
        QCOMPARE(w().组合框9->selectedText(), QStringLiteral("4"));
        QVERIFY(w().组合框7->isEditable());
        // No entry is selected at the start: -1, not the first item.
        QCOMPARE(w().组合框7->selectedIndex(), -1);
        for (platform::ComboBox *c : {w().组合框6, w().组合框5})
            QCOMPARE(c->currentText(), QString()); // "empty until an item has been chosen"
        QVERIFY(w().单选框_今日患者1->isChecked());
        QVERIFY(!w().单选框_全部患者1->isChecked());
        QVERIFY(w().单选框_今日患者->isChecked());
        QVERIFY(w().单选框1->isChecked());
        QVERIFY(!w().单选框2->isChecked());
        QVERIFY(w().选择框2->isChecked());
        QVERIFY(!w().选择框1->isChecked());
        QCOMPARE(w().高级表格1->columnCount(), 10);
        QCOMPARE(w().高级表格1->rowCount(), 1);
    }

    // Checks the six clickable pictures against the global handles that the program uses to tell
    // them apart. They stand on a grid with steps of 140 across and 170 down; at 108 by 114 pixels
    // each, that leaves gaps of 32 and 56.
    void theStartPageObjects()
    {
        platform::PictureArea *area = w().动画框1;
        const struct {
            int handle;
            const char *templateName;
            QPoint at;
        } objects[] = {
            {inpatientSystemStartObject, "动画物体3", {40, 50}},  {outpatientSystemStartObject, "动画物体4", {40, 220}},
            {newInpatientStartObject, "动画物体1", {180, 50}},    {newOutpatientStartObject, "动画物体2", {180, 220}},
            {libraryStartObject, "动画物体5", {320, 220}},        {prescriptionsStartObject, "动画物体7", {460, 220}},
        };
        QList<int> created;
        for (const auto &o : objects) {
            QVERIFY(o.handle != 0);
            QCOMPARE(area->objectTemplate(o.handle), QString::fromUtf8(o.templateName));
            QCOMPARE(area->objectRect(o.handle).topLeft(), o.at);
            QVERIFY(!area->objectRect(o.handle).isEmpty()); // it has a picture to click
            created.append(o.handle);
        }
        // The handles were gathered in table order, so this fails on an extra or missing object as
        // well as on a changed order. Rows may not be sorted differently here without changing the
        // order of creation.
        QCOMPARE(area->objects(), created); // in this order
        for (const auto &o : objects)
            QVERIFY(area->setObjectPicture(o.handle, 1)); // each has a second, pointed-at picture
    }

    void showingTheUserAgainRereadsTheDoctorAndTitlesTheInpatientSide()
    {
        // Called before the first check, because a failing QVERIFY or QCOMPARE returns at once and
        // the next test would then inherit the altered program.
        changesTheProgram();
        // As after user management while the outpatient side was shown.
        w().setWindowTitle(shell::windowTitleOf(currentUser.prescriptionSystemTitle));
        // Changes only the settings file, not currentUser, so the new name can reach the status
        // bar only if showUserAndTitle() reads the file again.
        QVERIFY(platform::writeSetting(settingsFilePath, QStringLiteral("医生姓名"), QStringLiteral("value"), QStringLiteral("王医生")));
        shell::showUserAndTitle();
        QCOMPARE(w().windowTitle(), QStringLiteral("Quorvel电子病历管理系统 v1.0"));
        QCOMPARE(w().状态条1->partText(shell::DoctorPart), QStringLiteral("医师姓名：王医生"));
    }

    // Sizes are checked as well as presence, because the start page places its pictures by fixed
    // coordinates.
    void thePicturesStoredWithTheProgram()
    {
        const QList<QIcon> tree = shell::treePictures();
        QCOMPARE(tree.size(), 10);
        for (const QIcon &icon : tree)
            QVERIFY(!icon.isNull());
        QCOMPARE(w().inpatientStartPicture().size(), QSize(1024, 728));
        QCOMPARE(w().outpatientStartPicture().size(), QSize(960, 632));
        for (int handle : w().动画框1->objects())
            QCOMPARE(w().动画框1->objectRect(handle).size(), QSize(108, 114));
    }

    // Walks Qt's focus chain once round from the first unit and keeps the names that are in the
    // list, in the order met.
    void theTabOrderFollowsTheReadingOrder()
    {
        // Left column top to bottom, then the main tab's pages, each row left to right.
        const QStringList reading{
            "组合框_患者分类", "单选框_今日患者1", "单选框_全部患者1", "编辑框_住院首拼检索", "组合框6", "树型框_住院患者",
            "树型框_示例病例", "单选框_今日患者", "单选框_全部患者", "编辑框_门诊首拼检索", "组合框5", "树型框_门诊患者",
            "组合框10", "树型框_常用处方库", "编辑框_门诊首拼检索1", "按钮_加载全部", "树型框_门诊处方", "编辑框_led",
            "组合框_病历类型", "图形按钮8", "图形按钮_退出3", "图形按钮10", "组合框_常用药物", "办公组件",
            "组合框_处方", "图形按钮11", "图形按钮_删除", "图形按钮3", "图形按钮_退出4", "办公组件_处方",
            "组合框1", "按钮1", "编辑框1", "列表框1", "按钮_清空所选", "按钮_清空全部", "按钮_复制", "按钮_粘贴", "高级表格1",
            "按钮_全选", "按钮_反选", "组合框4", "组合框7", "单选框1", "单选框2", "组合框8", "组合框9", "选择框1", "选择框2",
            "按钮_导入"};
        QStringList chain;
        QWidget *start = w().组合框_患者分类;
        QWidget *next = start;
        // The chain is a ring that ends where it began, so the body has to run once before next is
        // compared with start; a plain while loop would stop at once. Inner widgets and units
        // outside the list are passed over, and a name is taken once.
        do {
            if (reading.contains(next->objectName()) && !chain.contains(next->objectName()))
                chain.append(next->objectName());
            next = next->nextInFocusChain();
        } while (next && next != start);
        // A listed unit that isn't in the chain makes it shorter, so this catches missing units as
        // well as a wrong order.
        QCOMPARE(chain, reading);
    }

    void aSettingsFileWithoutTheDoctor()
    {
        changesTheProgram();
        // Only the program is stopped: its folder is still needed, as the settings file in it is
        // rewritten and the next start has to read it.
        started_.stopProgram();
        QFile file(started_.folder().settingsPath());
        // WriteOnly empties the file first, so the section written below is all that is left and
        // the doctor's entry is gone. The file is closed before the start so that the text is on
        // disk by then.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[首次进入界面]\nvalue=住院\n");
        file.close();
        QVERIFY(started_.start());
        // A missing entry gives an empty name, not the xx医生 of a normal start, and the status bar
        // keeps its label with nothing after it.
        QVERIFY(currentUser.doctorName.isEmpty());
        QCOMPARE(w().状态条1->partText(shell::DoctorPart), QStringLiteral("医师姓名："));
    }

private:
    // Joins four globals into one string so that a failure shows all their values at once. The
    // colour goes in with base 16 and no padding, so leading zeros would be missing.
    static QString globalsSummary()
    {
        return QStringLiteral("zoom %1 group %2 watermark %3 state %4")
            .arg(documentZoom).arg(groupItemImage).arg(watermarkColour, 0, 16).arg(patientState);
    }
};

// Takes the place of QTEST_MAIN so that the tests run on one screen of a set size, whatever
// display the machine has.
int main(int argc, char **argv)
{
    return testshell::runOnScreens<TestMainWindow>(argc, argv, {QSize(1366, 768)});
}
#include "test_mainwindow.moc"
