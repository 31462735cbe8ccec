// 管理员权限管理: the doctors of table 权限管理 with their device numbers, offered by the
// referral.
#include <QString>
#include <QStringList>

#include "packageexport.h"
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

} // namespace

// argument: the program passes an empty text and the window uses none. The program's own
// database is the only kind this window is called for.
PACKAGE_EXPORT void 管理员权限管理(const QString &argument, const QString &password)
{
    runTextTableWindow(doctorsDesign(), password, QStringLiteral("access"));
}
PACKAGE_CHECK_TYPE(管理员权限管理);
