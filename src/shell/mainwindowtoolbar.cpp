// The toolbar 工具条1: 32 numbered entries, the click carrying the number, and the status bar
// 状态条1 with its three parts.
#include <QIcon>

#include "platform/ui/indexedtoolbar.h"
#include "platform/ui/pictures.h"
#include "platform/ui/statusbarparts.h"
#include "shell/mainwindow.h"

namespace {

// Icons from the desktop's icon theme; where the theme has none, our own drawn picture
// (data/pictures/start/toolbar), else the caption alone.
QIcon toolbarIcon(const char *themeName, const char *ownPicture)
{
    // A null themeName is harmless here: fromLatin1 turns it into an empty string, which the next
    // test sends past the theme lookup.
    const QString name = QString::fromLatin1(themeName);
    // The buttons drawn by the program itself carry "" as theme name, so they skip the theme and
    // go straight to their own picture. 画笔, for example, has "" and "pen" and ends at
    // start/toolbar/pen.svg.
    if (!name.isEmpty() && QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    // This has to come before the path is built, since a null ownPicture would give the path
    // "start/toolbar/.svg". 打开 gets here only when the theme has no document-open, and then
    // receives an empty icon.
    if (!ownPicture)
        return QIcon();
    const QString own = QStringLiteral("start/toolbar/%1.svg").arg(QString::fromLatin1(ownPicture));
    return platform::programIcon(own);
}

} // namespace

void MainWindow::buildToolbar()
{
    // Comes before the button loop because toolbarIcon asks the icon theme at the moment each
    // button is made, and its choice between theme icon and own picture is not made again later.
    platform::useDesktopIconTheme();
    // The bar is a child of the central widget, which must be set by now: without one,
    // centralWidget() returns null and the bar would have no parent.
    工具条1 = new platform::IndexedToolBar(centralWidget());
    工具条1->setObjectName(QStringLiteral("工具条1"));
    工具条1->setIconSize(QSize(20, 20));
    工具条1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    struct Button {
        const char *caption;  // nullptr: a separator
        const char *theme;    // freedesktop icon name
        const char *own;      // our own picture, where the theme has none
    };
    // An entry's number is its position here, separators counted: 保存 is 1, the separator after it
    // 2, 剪切 3. A row inserted or removed in the middle shifts every number after it, and code that
    // acts on the clicked number has to shift with it. New rows at the end leave the existing
    // numbers alone.
    const Button buttons[] = {
        {"打开", "document-open", nullptr},                 // 0
        {"保存", "document-save", nullptr},                 // 1
        {nullptr, nullptr, nullptr},                       // 2
        {"剪切", "edit-cut", nullptr},                       // 3
        {"复制", "edit-copy", nullptr},                     // 4
        {"粘贴", "edit-paste", nullptr},                   // 5
        {nullptr, nullptr, nullptr},                       // 6
        {"返回", "go-previous", nullptr},                   // 7
        {"撤消", "edit-undo", nullptr},                     // 8
        {nullptr, nullptr, nullptr},                       // 9
        {"字体", "preferences-desktop-font", nullptr},      // 10
        {"加粗", "format-text-bold", nullptr},              // 11
        {"段落", "format-indent-more", nullptr},       // 12
        {nullptr, nullptr, nullptr},                       // 13
        {"左对齐", "format-justify-left", nullptr},         // 14
        {"居中", "format-justify-center", nullptr},       // 15
        {"右对齐", "format-justify-right", nullptr},       // 16
        {"均对齐", "format-justify-fill", nullptr},  // 17
        {nullptr, nullptr, nullptr},                       // 18
        {"打印", "document-print", nullptr},               // 19
        {"打印预览", "document-print-preview", nullptr}, // 20
        {nullptr, nullptr, nullptr},                       // 21
        {"查找", "edit-find", nullptr},                     // 22
        {"画笔", "", "pen"},                               // 23
        {"文本菜单", "", "textmenu"},                      // 24
        {nullptr, nullptr, nullptr},                       // 25
        {"上标", "", "superscript"},                       // 26
        {"下标", "", "subscript"},                         // 27
        {"正常", "", "normal"},                            // 28
        {"宋体", "", "songti"},                            // 29
        {nullptr, nullptr, nullptr},                       // 30
        {"退出", "application-exit", nullptr},              // 31
    };
    for (const Button &b : buttons) {
        if (!b.caption) {
            工具条1->appendSeparator();
            continue;
        }
        // The tooltip goes to the entry under the number appendButton returns, so no second count
        // is kept in the loop.
        const int index = 工具条1->appendButton(QString::fromUtf8(b.caption), toolbarIcon(b.theme, b.own));
        // The buttons show icons only, so the tooltip is where the user can read the caption.
        工具条1->entry(index)->setToolTip(QString::fromUtf8(b.caption));
    }
}

void MainWindow::buildStatusBar()
{
    状态条1 = new platform::StatusBarParts(this);
    状态条1->setObjectName(QStringLiteral("状态条1"));
    状态条1->addPart(QStringLiteral(" 设备编号："), 170);
    状态条1->addPart(QStringLiteral("当前权限："), 200);
    状态条1->addPart(QStringLiteral("医师姓名："), 150);
    // The window takes ownership of the bar and deletes any status bar it had before, so pointers
    // to an earlier one must not be kept.
    setStatusBar(状态条1);
}
