// 管理员权限管理: the doctors of table 权限管理 with their device numbers, offered by the
// referral, and the doctor of this workstation (settings 医生姓名), shown in the status bar.
#include <QLineEdit>
#include <QPushButton>
#include <type_traits>

#include "packageexport.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "texttablewindow.h"

namespace {

// The referral lists a doctor as "名称 ( 编号 ) " and reads the number back out of that text
// with its blanks removed: brackets in either, or blanks inside a number, would come back as
// another doctor's number.
QString doctorRefusal(const QStringList &values)
{
    for (const QString &v : values) {
        if (v.contains(u'(') || v.contains(u')') || v.contains(u'（') || v.contains(u'）'))
            return QStringLiteral("  医师名称和设备编号中不能含有括号！");
    }
    for (const QChar c : values.at(1)) {
        if (c.isSpace())
            return QStringLiteral("  设备编号中不能含有空格！");
    }
    return {};
}

QString settingsFile()
{
    return platform::dataFolder() + QStringLiteral("/配置.ini");
}

QString workstationDoctor()
{
    return platform::readSetting(settingsFile(), QStringLiteral("医生姓名"), QStringLiteral("value"));
}

void showWorkstationDoctor(TextTableWindow &window)
{
    window.setWindowTitle(QStringLiteral("管理员权限管理（本机医师：%1）").arg(workstationDoctor()));
}

TextTableDesign doctorsDesign()
{
    return {QStringLiteral("管理员权限管理"),
            QStringLiteral("权限管理"),
            QStringLiteral("医师"),
            {{QStringLiteral("医师名称"), QStringLiteral("医师名称"), false, true, true},
             {QStringLiteral("设备编号"), QStringLiteral("设备编号"), false, false, true}},
            true,
            doctorRefusal};
}

// Makes the doctor in the boxes the one this workstation's records are written by.
void setWorkstationDoctor(TextTableWindow &window)
{
    const QString name = window.typedValues().first();
    if (window.shownRow() < 0 || name.isEmpty()) {
        platform::messageBox(QStringLiteral("  请先选择本机使用的医师！"), 16);
        return;
    }
    if (!platform::writeSetting(settingsFile(), QStringLiteral("医生姓名"), QStringLiteral("value"), name)) {
        platform::messageBox(QStringLiteral("  配置文件写入失败，本机医师未改变！"), 16);
        return;
    }
    platform::messageBox(QStringLiteral("  本机医师已设为 [ %1 ]。").arg(name), 64);
}

} // namespace

// argument: the program passes an empty text and the window uses none. The program's own
// database is the only kind this window is called for.
PACKAGE_EXPORT void 管理员权限管理(const QString &argument, const QString &password)
{
    runTextTableWindow(doctorsDesign(), password, QStringLiteral("access"), [](TextTableWindow &window) {
        showWorkstationDoctor(window);
        QPushButton *button = window.addButton(QStringLiteral("设为本机医师"), QStringLiteral("按钮_设为本机医师"));
        QObject::connect(button, &QPushButton::clicked, &window, [&window] {
            setWorkstationDoctor(window);
            showWorkstationDoctor(window);
        });
    });
}
PACKAGE_CHECK_TYPE(管理员权限管理);
