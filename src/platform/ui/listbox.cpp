/*
 * A thin layer over QListWidget that keeps the integer in the item's own Qt::UserRole data, so
 * text and value stay together when rows move or go.
 */
#include "platform/ui/listbox.h"

namespace platform {

ListBox::ListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void ListBox::addItemWithValue(const QString &text, qint64 value)
{
    auto *item = new QListWidgetItem(text, this);
    item->setData(Qt::UserRole, value);
}

QString ListBox::itemText(int index) const
{
    const QListWidgetItem *it = item(index);
    return it ? it->text() : QString();
}

qint64 ListBox::itemValue(int index) const
{
    const QListWidgetItem *it = item(index);
    // An index out of range gives 0, the same answer as an item stored with 0.
    return it ? it->data(Qt::UserRole).toLongLong() : 0;
}

} // namespace platform
