// 常用药物维护: the common formulas of table 其他药物, which 方剂 and the formula combo offer.
#include <type_traits>

#include "packageexport.h"
#include "texttablewindow.h"

namespace {

TextTableDesign commonDrugsDesign()
{
    return {QStringLiteral("常用药物维护"),
            QStringLiteral("其他药物"),
            QStringLiteral("常用药物"),
            {{QStringLiteral("方名"), QStringLiteral("方名"), false, true, true},
             {QStringLiteral("组成"), QStringLiteral("组成"), false, true, false},
             {QStringLiteral("用法"), QStringLiteral("用法")}},
            true,
            {}};
}

} // namespace

// argument: the program passes an empty text and the window uses none.
PACKAGE_EXPORT void 常用药物维护(const QString &argument, const QString &password, const QString &databaseKind)
{
    runTextTableWindow(commonDrugsDesign(), password, databaseKind);
}
PACKAGE_CHECK_TYPE(常用药物维护);
