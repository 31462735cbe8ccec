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
#include <QIcon>
#include <QList>
#include <QTreeView>
#include <vector>

#include "platform/ui/treeitemmodel.h"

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
    Item *itemAt(int index) const;
    int indexOfItem(const Item *item) const;
    bool endsTheOrder(const Item *parentItem) const;
    const std::vector<Item *> &order() const;
    void invalidateOrder();

    TreeItemModel *items_;
    // The items in tree order (valid while orderValid_; then each item's `order` is its place).
    mutable std::vector<Item *> order_;
    mutable bool orderValid_ = true;
};

} // namespace platform
