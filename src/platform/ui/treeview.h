#pragma once
// A tree view whose items carry a text, a picture index and an integer value, addressed by
// index: the items counted in tree order (an item, then its children, then its next sibling),
// from 0. An index is valid until the next item is added or removed elsewhere than at the end.
//
// Selection: making another item current from code raises selectedItemChanged as a user's
// choice does; making the current item current again raises nothing.
//
// The items are plain records in the view's own model: the view lays out and paints only the
// rows it shows, so filling, expanding and clearing thousands of items stays cheap.
//
// A long list (twenty thousand patients) can be added in pages: the first page at once, the
// others while the program waits for input, so a search answers as soon as a screenful is
// listed. Whatever asks about the items (a count, an index past those added, adding others)
// gets every item first: to callers the list is whole from the start.
#include <QIcon>
#include <QList>
#include <QTreeView>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/treeitemmodel.h"

class QTimer;

namespace platform {

class TreeView : public QTreeView {
    Q_OBJECT
public:
    explicit TreeView(QWidget *parent = nullptr);

    // The image list: item picture n shows pictures[n] (nothing when there is none).
    void setPictures(const QList<QIcon> &pictures);

    // Adds an item as the last child of `parent` (-1: as the last top-level item) and
    // returns its index.
    int addItem(int parent, const QString &text, int picture, qint64 value);
    // Adds the items, in order, as the last children of `parent` in one step (one change of
    // the model, not one per item); returns the index of the first, or -1 for none added.
    struct NewItem {
        QString text;
        int picture = 0;
        qint64 value = 0;
    };
    int addItems(int parent, const QList<NewItem> &items);
    // A list of leaves in pages: `nextItems` appends up to `count` items (count < 0: every
    // one left) and returns false when none follow them. The items become the last children
    // of `parent`; a list added before and not yet whole is completed first.
    using ItemPages = std::function<bool(QList<NewItem> &items, int count)>;
    void addItemsInPages(int parent, ItemPages nextItems);
    // True while a list added in pages has items still to come.
    bool hasPendingItems() const { return pending_.has_value(); }
    // Adds every item still to come.
    void addPendingItems() const;
    // Removes the item with its children; false when there is no such item. When the current
    // item goes, no item is current afterwards.
    bool removeItem(int index);
    void removeAllItems();

    int itemCount() const;
    QString itemText(int index) const;
    int itemPicture(int index) const;     // -1 for no such item
    qint64 itemValue(int index) const;    // 0 for no such item
    void setItemText(int index, const QString &text);
    void setItemPicture(int index, int picture);
    void setItemValue(int index, qint64 value);
    int parentItem(int index) const;      // -1 for a top-level item or no such item
    int childCount(int index) const;
    void expandItem(int index);
    // Expands every item that has children; the leaves are not visited, so this costs the
    // same for a folder of ten patients and for one of twenty thousand.
    Q_INVOKABLE void expandAllItems();
    void collapseItem(int index);
    bool isItemExpanded(int index) const;

    // The current (selected) item, -1 for none.
    int currentItem() const;
    // -1 selects none.
    void setCurrentItem(int index);

    // The item's picture as shown (null for none) and its place in the viewport.
    QIcon itemIcon(int index) const;
    QRect itemRect(int index) const;
    // The item's model index, and the item of a model index (-1 for none).
    QModelIndex modelIndex(int index) const;
    int indexOf(const QModelIndex &index) const;

signals:
    void selectedItemChanged(int index);
    void rightButtonPressed();
    void leftButtonPressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    using Item = TreeItemModel::Item;
    int appendItems(Item *parentItem, const QList<NewItem> &items) const;
    void addPage(int count) const;
    Item *itemAt(int index) const;
    int indexOfItem(const Item *item) const;
    bool endsTheOrder(const Item *parentItem) const;
    const std::vector<Item *> &order() const;
    void invalidateOrder() const;

    TreeItemModel *items_;
    // The items in tree order (valid while orderValid_; then each item's `order` is its place).
    mutable std::vector<Item *> order_;
    mutable bool orderValid_ = true;

    struct PendingItems {
        Item *parent;
        ItemPages next;
    };
    mutable std::optional<PendingItems> pending_;
    QTimer *pageTimer_;
};

} // namespace platform
