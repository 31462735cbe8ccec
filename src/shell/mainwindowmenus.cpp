// The main window's menus: the top menus in their order with their items, and the four menus
// that are only popped up (登陆管理 over the in-patient tree, 关闭 over the main tabs, 处方计价
// over the drug grid, 常用处方 over the library tree). Handlers are connected by the parts
// that own them.
#include <QMenu>
#include <QMenuBar>

#include "shell/mainwindow.h"

namespace {

// One entry of a menu's item list: a caption, a separator ("-"), or a submenu whose items
// follow up to its end mark.
struct Entry {
    const char *caption;
    enum Kind { Item, Separator, SubmenuBegin, SubmenuEnd } kind = Item;
    // The window's named unit that holds the item, so code reaches it by name, not caption.
    QAction *MainWindow::*unit = nullptr;
};
constexpr Entry named(const char *caption, QAction *MainWindow::*unit) { return Entry{caption, Entry::Item, unit}; }
constexpr Entry sep{"-", Entry::Separator};
constexpr Entry sub(const char *caption) { return Entry{caption, Entry::SubmenuBegin}; }
constexpr Entry end{"", Entry::SubmenuEnd};

QMenu *addMenu(MainWindow &window, QMenuBar *bar, const char *title, std::initializer_list<Entry> entries)
{
    auto *menu = new QMenu(QString::fromUtf8(title), bar);
    QList<QMenu *> stack{menu};
    for (const Entry &e : entries) {
        switch (e.kind) {
        case Entry::Item: {
            QAction *action = stack.last()->addAction(QString::fromUtf8(e.caption));
            if (e.unit)
                window.*e.unit = action;
            break;
        }
        case Entry::Separator:
            stack.last()->addSeparator();
            break;
        case Entry::SubmenuBegin:
            stack.append(stack.last()->addMenu(QString::fromUtf8(e.caption)));
            break;
        case Entry::SubmenuEnd:
            stack.removeLast();
            break;
        }
    }
    bar->addMenu(menu);
    return menu;
}

} // namespace

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    文件 = addMenu(*this, bar, "文件",
                   {named("打开", &MainWindow::文件_打开), named("保存", &MainWindow::文件_保存),
                    named("另存为", &MainWindow::文件_另存为), sep, named("页面设置", &MainWindow::文件_页面设置),
                    named("打印设置", &MainWindow::文件_打印设置), named("打印预览", &MainWindow::文件_打印预览),
                    named("打印", &MainWindow::文件_打印), sep, named("退出", &MainWindow::文件_退出)});
    编辑 = addMenu(*this, bar, "编辑", {{"撤消"}, sep, {"剪切"}, {"复制"}, {"粘贴"}, {"清除"}, sep, {"全选"}, {"替换"}});
    插入 = addMenu(*this, bar, "插入", {{"页眉"}, {"页脚"}, {"页码"}, {"日期"}, sep, {"符号"}, {"特殊符号"}, sep, {"图片"}, {"医师签名"}});
    表格 = addMenu(*this, bar, "表格", {{"插入表"}, sep, {"划线"}, {"擦线"}, {"合并"}, {"锁定格"}});
    格式 = addMenu(*this, bar, "格式", {{"字体"}, {"段落设置"}, {"颜色"}, sep, sub("段落格式"),
                                 {"左对齐"}, {"居  中"}, {"右对齐"}, {"均  齐"}, {"全均齐"}, end});
    工具 = addMenu(*this, bar, "工具", {{"节气"}, {"农历"}, {"简易文本转换"}, sep, {"画笔"}, {"文本框"}, sep, {"方剂"}});
    资料 = addMenu(*this, bar, "资料", {{"资料"}, sep, {"操作规范"}, {"JOA评分"}, {"颈椎病分析"}, {"乙肝两对半"}, {"中西医疾病对照"}});
    维护 = addMenu(*this, bar, "维护", {{"疾病名称"}, {"常用药物维护"}, {"药品维护"}, {"中草药批量管理"}, {"服用方法维护"},
                                 {"用户信息管理"}, {"模板远程替换"}, sep});
    // Its last entry is a separator, which stays visible.
    维护->setSeparatorsCollapsible(false);
    水印 = addMenu(*this, bar, "水印", {{"病历取消"}, {"无效"}, {"生效"}, {"标注"}, sep, {"自定义水印内容"}, sep, {"取消水印"}, sep, {"水印颜色"}});
    格式模版 = addMenu(*this, bar, "格式模版",
                       {sub("住院病历"), {"男住院病历[西医]"}, {"女住院病历[西医]"}, {"男住院病历[中医]"}, {"女住院病历[中医]"}, end,
                        {"首次病程"}, {"手术记录"}, {"急危重症病例讨论"}, {"死亡病例讨论"}, {"死亡记录"},
                        sub("出院记录"), {"表格式"}, {"文档式"}, end,
                        {"24小时入出院记录"},
                        sub("首页"), {"西医首页"}, {"中医首页"}, end,
                        {"出院证明"}, {"长期医瞩"}, {"百瘫评分表"}, {"新生儿科住院志"}, {"妇科住院志"}, {"普儿科住院志"},
                        {"生理产科住院志"}, {"机动模版"}, {"门诊病历"}, {"处方"}, {"西医处方"}, sep, {"诊断证明单"}});
    示例病例 = addMenu(*this, bar, "示例病例", {{"内科病历"}, {"外科病历"}, {"妇科病历"}, {"骨科病历"}});
    住院病历 = addMenu(*this, bar, "住院病历", {{"登记"}, {"修改"}, sep, {"待结"}, {"出院"}, {"返院"}, sep, {"删除"}});
    添加病程 = addMenu(*this, bar, "添加病程", {{"首次病程"}, {"手术记录"}, {"术后病程"}, {"危急重病历讨论"}, {"死亡记录"}, {"首页"},
                                         {"出院证明"}, {"长期医瞩"}, {"机动模版"}, {"住院患者处方"}, {"开西医处方"},
                                         {"开中医处方"}, sep, {"诊断证明单"}});
    门诊病历 = addMenu(*this, bar, "门诊病历", {{"添加"}, {"修改"}, {"删除"}, sep, {"刷新"}});
    帮助 = addMenu(*this, bar, "帮助", {{"开发者信息"}});

    // Menus that are only popped up: in the bar, but never shown there.
    登陆管理 = addMenu(*this, bar, "登陆管理", {{"刷新"}, sep, {"待结"}, {"出院"}, {"返院"}, sep, {"转诊"}, sep, {"修改"}, {"删除"}});
    关闭 = addMenu(*this, bar, "关闭", {{"全部关闭"}});
    处方计价 = addMenu(*this, bar, "处方计价",
                       {named("删除行", &MainWindow::处方计价_删除行), sep, named("刷新药品价格", &MainWindow::处方计价_刷新药品价格)});
    常用处方 = addMenu(*this, bar, "常用处方", {{"新建分类"}, {"修改分类名"}, {"删除分类"}, {"转移分类"}, sep, {"添加常用处方"}, {"删除常用处方"}});
    for (QMenu *popup : {登陆管理, 关闭, 处方计价, 常用处方})
        popup->menuAction()->setVisible(false);
}
