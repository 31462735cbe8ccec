/*
 * Serves a tree of records to Qt's views, each model index carrying a pointer to its record. A
 * parent owns its children, and the root stands for the invalid index. Append and remove keep two
 * derived numbers right, each item's row and each parent's count of branches; indexOf relies on
 * the first and forEachBranch on the second.
 */
#include "platform/ui/treeitemmodel.h"

namespace platform {

TreeItemModel::TreeItemModel(QObject *parent) : QAbstractItemModel(parent) {}

TreeItemModel::Item *TreeItemModel::itemOf(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this ? static_cast<Item *>(index.internalPointer()) : nullptr;
}

const TreeItemModel::Item *TreeItemModel::itemOrRoot(const QModelIndex &index) const
{
    const Item *item = itemOf(index);
    return item ? item : &root_;
}

QModelIndex TreeItemModel::indexOf(const Item *item) const
{
    if (!item || item == &root_)
        return {};
    return createIndex(item->row, 0, const_cast<Item *>(item));
}

QIcon TreeItemModel::pictureOf(const Item *item) const
{
    return item && item->picture >= 0 && item->picture < pictures_.size() ? pictures_[item->picture] : QIcon();
}

void TreeItemModel::append(Item *parent, std::vector<std::unique_ptr<Item>> items)
{
    if (items.empty())
        return;
    const int first = int(parent->children.size());
    // A parent getting its first children turns from leaf into branch, which its own parent
    // counts; the root has no parent to tell. The new items must come without children, as
    // parent->branches is not raised for them.
    if (first == 0 && parent->parent)
        ++parent->parent->branches;
    // Qt takes the last row inclusively: two items after three existing ones are rows 3 to 4.
    beginInsertRows(indexOf(parent), first, first + int(items.size()) - 1);
    parent->children.reserve(parent->children.size() + items.size());
    int row = first;
    for (auto &item : items) {
        item->parent = parent;
        item->row = row++;
        parent->children.push_back(std::move(item));
    }
    endInsertRows();
}

void TreeItemModel::remove(Item *item)
{
    Item *parent = item->parent;
    const int row = item->row;
    beginRemoveRows(indexOf(parent), row, row);
    if (!item->children.empty())
        --parent->branches;
    // This frees the item and everything below it, so its row and parent were copied out
    // beforehand.
    parent->children.erase(parent->children.begin() + row);
    if (parent->children.empty() && parent->parent)
        --parent->parent->branches;
    // Later siblings move up before the views are told: with row 1 of four gone, rows 2 and 3
    // become 1 and 2. Stale rows would give wrong model indexes.
    for (size_t i = size_t(row); i < parent->children.size(); ++i)
        parent->children[i]->row = int(i);
    endRemoveRows();
}

void TreeItemModel::removeAll()
{
    beginResetModel();
    // Freed once the program is idle: twenty thousand items take a millisecond or two, which
    // the keystroke that cleared the tree should not wait for.
    if (!root_.children.empty()) {
        // One queued call frees everything released before it runs, so clearing the tree several
        // times in a row posts it once.
        if (released_.empty())
            QMetaObject::invokeMethod(this, [this] { released_.clear(); }, Qt::QueuedConnection);
        released_.push_back(std::move(root_.children));
        root_.children.clear();
    }
    root_.branches = 0;
    endResetModel();
}

void TreeItemModel::itemChanged(const Item *item)
{
    const QModelIndex at = indexOf(item);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::DecorationRole});
}

QModelIndex TreeItemModel::index(int row, int column, const QModelIndex &parent) const
{
    const Item *above = itemOrRoot(parent);
    if (column != 0 || row < 0 || row >= int(above->children.size()))
        return {};
    return createIndex(row, 0, above->children[size_t(row)].get());
}

QModelIndex TreeItemModel::parent(const QModelIndex &child) const
{
    const Item *item = itemOf(child);
    return item ? indexOf(item->parent) : QModelIndex();
}

int TreeItemModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children; the invalid index of the root has column -1 and passes.
    if (parent.column() > 0)
        return 0;
    return int(itemOrRoot(parent)->children.size());
}

int TreeItemModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool TreeItemModel::hasChildren(const QModelIndex &parent) const
{
    return parent.column() <= 0 && !itemOrRoot(parent)->children.empty();
}

QVariant TreeItemModel::data(const QModelIndex &index, int role) const
{
    const Item *item = itemOf(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item->text;
    case Qt::DecorationRole: {
        const QIcon picture = pictureOf(item);
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    default:
        return {};
    }
}

Qt::ItemFlags TreeItemModel::flags(const QModelIndex &index) const
{
    // Items are not editable in the view, although data() answers the edit role too.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace platform
