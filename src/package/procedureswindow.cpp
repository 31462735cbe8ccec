// 操作规范: the library of clinical procedure texts (table 操作规范), found by name, initials
// or any word of the text, read beside the list and kept up to date by the clinic.
#include <type_traits>

#include "packageexport.h"
#include "texttablewindow.h"

namespace {

TextTableDesign proceduresDesign()
{
    return {QStringLiteral("操作规范"),
            QStringLiteral("操作规范"),
            QStringLiteral("操作规范"),
            {{QStringLiteral("名称"), QStringLiteral("名称"), false, true, true},
             {QStringLiteral("内容"), QStringLiteral("内容"), true, true, false}},
            true,
            {}};
}

} // namespace

// argument: the program passes an empty text and the window uses none.
PACKAGE_EXPORT void 操作规范(const QString &argument, const QString &password, const QString &databaseKind)
{
    runTextTableWindow(proceduresDesign(), password, databaseKind);
}
PACKAGE_CHECK_TYPE(操作规范);
