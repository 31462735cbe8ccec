// 树型框_展开所有项目: expands every item of a tree.
#include <QTreeView>
#include <type_traits>

#include "packageexport.h"
#include "platform/modulepackage.h"

PACKAGE_EXPORT void 树型框_展开所有项目(QTreeView *tree)
{
    if (!tree)
        return;
    // The program's trees expand their folders themselves, without QTreeView laying out
    // and marking every one of thousands of patients.
    if (tree->metaObject()->indexOfMethod("expandAllItems()") >= 0)
        QMetaObject::invokeMethod(tree, "expandAllItems");
    else
        tree->expandAll();
}
PACKAGE_CHECK_TYPE(树型框_展开所有项目);
