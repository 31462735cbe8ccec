/*
 * Translates between item numbers in tree order and the model's records, and feeds long lists into
 * the model page by page. Most calls go from a number through itemAt to a record, using a list of
 * all items that is counted again only after a change elsewhere than at its end. Both that list
 * and the pending pages are mutable, so even const queries may recount or insert rows. Removals
 * first clear the current item and the pending list where they are affected, because both refer to
 * records about to go.
 */
#include "platform/ui/treeview.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTimer>

namespace platform {
namespace {

// A page first: more than any screen shows. Then pages small enough that a key typed
// meanwhile waits only a few milliseconds (the view lays its rows out again after each
// page, so smaller pages would make the whole list slower).
constexpr int kFirstPage = 256;
// Twenty thousand items come as 256 at once, nine pages of 2048 and a last one of 1312.
constexpr int kIdlePage = 2048;

} // namespace

TreeView::TreeView(QWidget *parent)
    : QTreeView(parent), items_(new TreeItemModel(this)), pageTimer_(new QTimer(this))
{
    // With interval 0 the timer fires whenever the event loop has handled its waiting events, and
    // repeats until addPage stops it.
    pageTimer_->setInterval(0);
    connect(pageTimer_, &QTimer::timeout, this, [this] { addPage(kIdlePage); });
    setModel(items_);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would miss it. With no current item the signal carries -1.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { emit selectedItemChanged(indexOf(current)); });
}

void TreeView::setPictures(const QList<QIcon> &pictures)
{
    items_->setPictures(pictures);
    viewport()->update();
}

const std::vector<TreeView::Item *> &TreeView::order() const
{
    if (!orderValid_) {
        order_.clear();
        // Depth first, children before the next sibling, without recursion.
        std::vector<std::pair<const Item *, size_t>> path{{items_->root(), 0}};
        while (!path.empty()) {
            // These refer into the last element of path, and emplace_back below may move it, so
            // they are bound afresh in each round and not used after that call.
            auto &[above, next] = path.back();
            if (next == above->children.size()) {
                path.pop_back();
                continue;
            }
            Item *item = above->children[next++].get();
            item->order = int(order_.size());
            order_.push_back(item);
            if (!item->children.empty())
                path.emplace_back(item, 0);
        }
        orderValid_ = true;
    }
    return order_;
}

void TreeView::invalidateOrder() const
{
    // After a removal order_ still holds pointers to items that are gone; it must be read through
    // order(), which recounts first.
    orderValid_ = false;
}

TreeView::Item *TreeView::itemAt(int index) const
{
    // Only an index past the items already added brings in the rest; a negative one never does.
    if (pending_ && index >= int(order().size()))
        addPendingItems();
    const auto &items = order();
    return index >= 0 && index < int(items.size()) ? items[size_t(index)] : nullptr;
}

int TreeView::indexOfItem(const Item *item) const
{
    if (!item || item == items_->root())
        return -1;
    // Called for its effect: it brings item->order up to date.
    order();
    return item->order;
}

// New children of parentItem end the tree order when it is the last item or one of that
// item's ancestors; then the counted order only grows.
bool TreeView::endsTheOrder(const Item *parentItem) const
{
    const std::vector<Item *> &items = order();
    if (parentItem == items_->root() || items.empty())
        return parentItem == items_->root();
    // With A holding A1 and A2, followed by B, the last item is B: children added to B only
    // lengthen the order, while a child added to A would shift B.
    for (const Item *p = items.back(); p; p = p->parent) {
        if (p == parentItem)
            return true;
    }
    return false;
}

int TreeView::addItem(int parent, const QString &text, int picture, qint64 value)
{
    return addItems(parent, {{text, picture, value}});
}

int TreeView::addItems(int parent, const QList<NewItem> &items)
{
    // Completed before the parent is looked up, so that the new items follow those still to come.
    addPendingItems();
    Item *parentItem = parent < 0 ? items_->root() : itemAt(parent);
    if (!parentItem || items.isEmpty())
        return -1;
    return appendItems(parentItem, items);
}

void TreeView::addItemsInPages(int parent, ItemPages nextItems)
{
    addPendingItems();
    Item *parentItem = parent < 0 ? items_->root() : itemAt(parent);
    if (!parentItem)
        return;
    // The parent is kept as a pointer, not an index, because indexes shift as other items come and
    // go. removeItem drops the list when this item goes.
    pending_ = PendingItems{parentItem, std::move(nextItems)};
    addPage(kFirstPage);
}

void TreeView::addPendingItems() const
{
    addPage(-1);
}

// The next page of the pending list (count < 0: the rest of it).
void TreeView::addPage(int count) const
{
    if (!pending_)
        return;
    QList<NewItem> items;
    // With a negative count the source has handed over everything, so its answer no longer
    // matters.
    const bool more = pending_->next(items, count) && count >= 0;
    Item *parentItem = pending_->parent;
    if (more) {
        pageTimer_->start();
    } else {
        // The parent was copied out above because this destroys it. The state is settled before
        // the rows go in, so a slot run by the insertion sees whether items are still to come.
        pending_.reset();
        pageTimer_->stop();
    }
    if (!items.isEmpty())
        appendItems(parentItem, items);
}

int TreeView::appendItems(Item *parentItem, const QList<NewItem> &items) const
{
    std::vector<std::unique_ptr<Item>> made;
    made.reserve(size_t(items.size()));
    for (const NewItem &i : items) {
        auto item = std::make_unique<Item>();
        item->text = i.text;
        item->picture = i.picture;
        item->value = i.value;
        made.push_back(std::move(item));
    }
    // The record itself stays where it is when its owning pointer moves into the model, so this
    // remains usable.
    Item *first = made.front().get();
    // Asked before the append: a recount afterwards would already contain the new items, and the
    // loop below would add them twice.
    const bool atEnd = endsTheOrder(parentItem);
    items_->append(parentItem, std::move(made));
    if (!atEnd) {
        invalidateOrder();
        return indexOfItem(first);
    }
    const int at = int(order_.size());
    // The new items are leaves, so their rows follow each other in tree order: after five items,
    // three new ones get 5, 6 and 7, and 5 is returned.
    for (size_t row = size_t(first->row); row < parentItem->children.size(); ++row) {
        Item *child = parentItem->children[row].get();
        child->order = int(order_.size());
        order_.push_back(child);
    }
    return at;
}

bool TreeView::removeItem(int index)
{
    Item *item = itemAt(index);
    if (!item)
        return false;
    // Removing the current item leaves no item current, rather than letting the view
    // choose a neighbour (which would look like the user picking that patient).
    for (const Item *p = items_->itemOf(currentIndex()); p; p = p->parent) {
        if (p == item) {
            // Done while the item still exists, so slots of selectedItemChanged see a complete
            // tree.
            setCurrentItem(-1);
            break;
        }
    }
    // A list still coming in pages stops with the item it was to fill.
    for (const Item *p = pending_ ? pending_->parent : nullptr; p; p = p->parent) {
        if (p == item) {
            pending_.reset();
            pageTimer_->stop();
            break;
        }
    }
    items_->remove(item);
    invalidateOrder();
    return true;
}

void TreeView::removeAllItems()
{
    // Dropped first, or a slot of selectedItemChanged asking for the count would fetch the whole
    // rest just to have it removed.
    pending_.reset();
    pageTimer_->stop();
    setCurrentItem(-1);
    items_->removeAll();
    invalidateOrder();
}

int TreeView::itemCount() const
{
    addPendingItems();
    return int(order().size());
}

QModelIndex TreeView::modelIndex(int index) const
{
    return items_->indexOf(itemAt(index));
}

int TreeView::indexOf(const QModelIndex &index) const
{
    return indexOfItem(items_->itemOf(index));
}

QIcon TreeView::itemIcon(int index) const
{
    return items_->pictureOf(itemAt(index));
}

QRect TreeView::itemRect(int index) const
{
    const QModelIndex at = modelIndex(index);
    return at.isValid() ? visualRect(at) : QRect();
}

QString TreeView::itemText(int index) const
{
    const Item *item = itemAt(index);
    return item ? item->text : QString();
}

int TreeView::itemPicture(int index) const
{
    const Item *item = itemAt(index);
    return item ? item->picture : -1;
}

qint64 TreeView::itemValue(int index) const
{
    const Item *item = itemAt(index);
    return item ? item->value : 0;
}

void TreeView::setItemText(int index, const QString &text)
{
    if (Item *item = itemAt(index)) {
        item->text = text;
        items_->itemChanged(item);
    }
}

void TreeView::setItemPicture(int index, int picture)
{
    if (Item *item = itemAt(index)) {
        item->picture = picture;
        items_->itemChanged(item);
    }
}

void TreeView::setItemValue(int index, qint64 value)
{
    // The value is not among the data the model shows, so no view needs telling.
    if (Item *item = itemAt(index))
        item->value = value;
}

int TreeView::parentItem(int index) const
{
    const Item *item = itemAt(index);
    // A top-level item's parent is the root, for which indexOfItem gives -1.
    return item ? indexOfItem(item->parent) : -1;
}

int TreeView::childCount(int index) const
{
    // itemAt alone is not enough: the item may be there already while its children are still
    // coming in.
    addPendingItems();
    const Item *item = itemAt(index);
    return item ? int(item->children.size()) : 0;
}

void TreeView::expandItem(int index)
{
    const QModelIndex at = modelIndex(index);
    if (at.isValid())
        expand(at);
}

void TreeView::expandAllItems()
{
    // Pending pages are not fetched here; leaves added later to an expanded parent simply appear.
    items_->forEachBranch([this](const Item *branch) {
        const QModelIndex at = items_->indexOf(branch);
        if (!isExpanded(at))
            expand(at);
    });
}

void TreeView::collapseItem(int index)
{
    const QModelIndex at = modelIndex(index);
    if (at.isValid())
        collapse(at);
}

bool TreeView::isItemExpanded(int index) const
{
    const QModelIndex at = modelIndex(index);
    return at.isValid() && isExpanded(at);
}

int TreeView::currentItem() const
{
    return indexOf(currentIndex());
}

void TreeView::setCurrentItem(int index)
{
    const QModelIndex at = modelIndex(index);
    // Two invalid indexes are equal too, so asking for none when none is current raises nothing.
    // An index past the end counts as none.
    if (at == currentIndex())
        return;
    if (at.isValid()) {
        setCurrentIndex(at);
    } else {
        // No current item and no selection left behind.
        clearSelection();
        setCurrentIndex(QModelIndex());
    }
}

void TreeView::mousePressEvent(QMouseEvent *event)
{
    // The base class goes first so that the pressed item is already current when the signals,
    // which carry no index, are raised.
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonPressed();
    else if (event->button() == Qt::LeftButton)
        emit leftButtonPressed();
}

} // namespace platform
