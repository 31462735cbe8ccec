#include "platform/ui/treeview.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidgetItemIterator>

namespace platform {
namespace {
constexpr int ValueRole = Qt::UserRole;
constexpr int PictureRole = Qt::UserRole + 1;
} // namespace

TreeView::TreeView(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    // Any change of the items made past this class (or by removal) re-counts the order.
    auto changed = [this] {
        if (!addingAtEnd_)
            invalidateOrder();
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, changed);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model(), &QAbstractItemModel::rowsMoved, this, changed);
    connect(model(), &QAbstractItemModel::modelReset, this, changed);
    connect(model(), &QAbstractItemModel::layoutChanged, this, changed);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) { emit selectedItemChanged(indexOf(current)); });
}

void TreeView::setPictures(const QList<QIcon> &pictures)
{
    pictures_ = pictures;
    for (QTreeWidgetItem *item : order())
        applyPicture(item);
}

void TreeView::applyPicture(QTreeWidgetItem *item) const
{
    const int picture = item->data(0, PictureRole).toInt();
    item->setIcon(0, picture >= 0 && picture < pictures_.size() ? pictures_[picture] : QIcon());
}

const std::vector<QTreeWidgetItem *> &TreeView::order() const
{
    if (!orderValid_) {
        order_.clear();
        for (QTreeWidgetItemIterator it(const_cast<TreeView *>(this)); *it; ++it)
            order_.push_back(*it);
        orderValid_ = true;
    }
    return order_;
}

void TreeView::invalidateOrder()
{
    orderValid_ = false;
}

QTreeWidgetItem *TreeView::newItem(const QString &text, int picture, qint64 value) const
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, ValueRole, value);
    item->setData(0, PictureRole, picture);
    applyPicture(item);
    return item;
}

// New children of parentItem end the tree order when it is the last item or one of that
// item's ancestors; then the counted order only grows.
bool TreeView::endsTheOrder(const QTreeWidgetItem *parentItem) const
{
    const std::vector<QTreeWidgetItem *> &items = order();
    if (parentItem == nullptr || items.empty())
        return parentItem == nullptr;
    for (const QTreeWidgetItem *p = items.back(); p; p = p->parent()) {
        if (p == parentItem)
            return true;
    }
    return false;
}

int TreeView::addItem(int parent, const QString &text, int picture, qint64 value)
{
    QTreeWidgetItem *parentItem = parent < 0 ? nullptr : itemAt(parent);
    if (parent >= 0 && !parentItem)
        return -1;
    QTreeWidgetItem *item = newItem(text, picture, value);
    const bool atEnd = endsTheOrder(parentItem);
    addingAtEnd_ = atEnd;
    if (parentItem)
        parentItem->addChild(item);
    else
        addTopLevelItem(item);
    addingAtEnd_ = false;
    if (atEnd && orderValid_) {
        order_.push_back(item);
        return int(order_.size()) - 1;
    }
    invalidateOrder();
    return indexOf(item);
}

int TreeView::addItems(int parent, const QList<NewItem> &items)
{
    QTreeWidgetItem *parentItem = parent < 0 ? nullptr : itemAt(parent);
    if ((parent >= 0 && !parentItem) || items.isEmpty())
        return -1;
    QList<QTreeWidgetItem *> made;
    made.reserve(items.size());
    for (const NewItem &i : items)
        made.append(newItem(i.text, i.picture, i.value));
    const bool atEnd = endsTheOrder(parentItem);
    addingAtEnd_ = atEnd;
    if (parentItem)
        parentItem->addChildren(made);
    else
        addTopLevelItems(made);
    addingAtEnd_ = false;
    if (atEnd && orderValid_) {
        const int first = int(order_.size());
        order_.insert(order_.end(), made.begin(), made.end());
        return first;
    }
    invalidateOrder();
    return indexOf(made.first());
}

bool TreeView::removeItem(int index)
{
    QTreeWidgetItem *item = itemAt(index);
    if (!item)
        return false;
    // Removing the current item leaves no item current, rather than letting the view
    // choose a neighbour (which would look like the user picking that patient).
    for (QTreeWidgetItem *p = QTreeWidget::currentItem(); p; p = p->parent()) {
        if (p == item) {
            setCurrentItem(-1);
            break;
        }
    }
    delete item;
    invalidateOrder();
    return true;
}

void TreeView::removeAllItems()
{
    setCurrentItem(-1);
    clear();
    invalidateOrder();
}

int TreeView::itemCount() const
{
    return int(order().size());
}

QTreeWidgetItem *TreeView::itemAt(int index) const
{
    const auto &items = order();
    return index >= 0 && index < int(items.size()) ? items[size_t(index)] : nullptr;
}

int TreeView::indexOf(const QTreeWidgetItem *item) const
{
    if (!item)
        return -1;
    const auto &items = order();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == item)
            return int(i);
    }
    return -1;
}

QString TreeView::itemText(int index) const
{
    const QTreeWidgetItem *item = itemAt(index);
    return item ? item->text(0) : QString();
}

int TreeView::itemPicture(int index) const
{
    const QTreeWidgetItem *item = itemAt(index);
    return item ? item->data(0, PictureRole).toInt() : -1;
}

qint64 TreeView::itemValue(int index) const
{
    const QTreeWidgetItem *item = itemAt(index);
    return item ? item->data(0, ValueRole).toLongLong() : 0;
}

void TreeView::setItemText(int index, const QString &text)
{
    if (QTreeWidgetItem *item = itemAt(index))
        item->setText(0, text);
}

void TreeView::setItemPicture(int index, int picture)
{
    if (QTreeWidgetItem *item = itemAt(index)) {
        item->setData(0, PictureRole, picture);
        applyPicture(item);
    }
}

void TreeView::setItemValue(int index, qint64 value)
{
    if (QTreeWidgetItem *item = itemAt(index))
        item->setData(0, ValueRole, value);
}

int TreeView::parentItem(int index) const
{
    const QTreeWidgetItem *item = itemAt(index);
    return item ? indexOf(item->parent()) : -1;
}

int TreeView::childCount(int index) const
{
    const QTreeWidgetItem *item = itemAt(index);
    return item ? item->childCount() : 0;
}

void TreeView::expandItem(int index)
{
    if (QTreeWidgetItem *item = itemAt(index))
        item->setExpanded(true);
}

void TreeView::collapseItem(int index)
{
    if (QTreeWidgetItem *item = itemAt(index))
        item->setExpanded(false);
}

bool TreeView::isItemExpanded(int index) const
{
    const QTreeWidgetItem *item = itemAt(index);
    return item && item->isExpanded();
}

int TreeView::currentItem() const
{
    return indexOf(QTreeWidget::currentItem());
}

void TreeView::setCurrentItem(int index)
{
    QTreeWidgetItem *item = itemAt(index);
    if (item == QTreeWidget::currentItem())
        return;
    if (item) {
        QTreeWidget::setCurrentItem(item);
    } else {
        // No current item and no selection left behind.
        clearSelection();
        QTreeWidget::setCurrentItem(nullptr);
    }
}

void TreeView::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonPressed();
    else if (event->button() == Qt::LeftButton)
        emit leftButtonPressed();
}

} // namespace platform
