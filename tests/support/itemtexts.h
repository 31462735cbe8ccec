#pragma once
// The texts a tree or a combo lists, in their order, to compare with what a test expects.
#include <QStringList>

#include "platform/ui/combobox.h"
#include "platform/ui/treeview.h"

namespace testsupport {

inline QStringList comboItems(const platform::ComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->itemCount(); ++i)
        items << combo->itemText(i);
    return items;
}

// Every item, by its index.
inline QStringList treeItems(const platform::TreeView *tree)
{
    QStringList items;
    for (int i = 0; i < tree->itemCount(); ++i)
        items << tree->itemText(i);
    return items;
}

} // namespace testsupport
