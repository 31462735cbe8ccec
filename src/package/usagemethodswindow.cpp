// 服用方法维护: the usage texts of herbal prescriptions (table 中药用法), offered by the
// usage combo of the drug panel.
#include <type_traits>

#include "packageexport.h"
#include "texttablewindow.h"

namespace {

TextTableDesign usageMethodsDesign()
{
    return {QStringLiteral("服用方法维护"),
            QStringLiteral("中药用法"),
            QStringLiteral("服用方法"),
            {{QStringLiteral("药品用法"), QStringLiteral("服用方法"), false, true, true}},
            false,
            {}};
}

} // namespace

// argument: the program passes an empty text and the window uses none.
PACKAGE_EXPORT void 服用方法维护(const QString &argument, const QString &password, const QString &databaseKind)
{
    runTextTableWindow(usageMethodsDesign(), password, databaseKind);
}
PACKAGE_CHECK_TYPE(服用方法维护);
