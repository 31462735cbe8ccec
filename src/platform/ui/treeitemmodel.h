#pragma once
// The items behind a TreeView: plain records (text, picture number, value) in a tree, served
// to the view as a model. The view asks only for the rows it lays out and paints, so an item
// costs a small record, not a widget item with its own data store.
#include <QAbstractItemModel>
#include <QIcon>
#include <QList>
#include <memory>
#include <vector>

namespace platform {

class TreeItemModel : public QAbstractItemModel {
public:
    struct Item {
        QString text;
        int picture = 0;
        qint64 value = 0;
        Item *parent = nullptr;
        int row = 0;   // place among the parent's children
        int order = 0; // place in the tree order, kept by the view that counts it
        int branches = 0; // children that have children of their own
        std::vector<std::unique_ptr<Item>> children;
    };

    explicit TreeItemModel(QObject *parent = nullptr);

    // The invisible item above the top-level items.
    Item *root() { return &root_; }
    Item *itemOf(const QModelIndex &index) const;
    QModelIndex indexOf(const Item *item) const;

    void setPictures(const QList<QIcon> &pictures) { pictures_ = pictures; }
    QIcon pictureOf(const Item *item) const;

    // Appends the items as the last children of `parent`, in one change of the model.
    void append(Item *parent, std::vector<std::unique_ptr<Item>> items);
    void remove(Item *item);
    void removeAll();
    // Tells the views that the item's text or picture changed.
    void itemChanged(const Item *item);
    // Calls f for every item that has children, parents before their children. Only the
    // branches are visited: a folder's leaves are never looked at.
    template <class F> void forEachBranch(F f) { forEachBranchBelow(&root_, f); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    template <class F> static void forEachBranchBelow(Item *above, F &f)
    {
        if (above->branches == 0)
            return;
        for (const auto &child : above->children) {
            if (!child->children.empty()) {
                f(child.get());
                forEachBranchBelow(child.get(), f);
            }
        }
    }
    const Item *itemOrRoot(const QModelIndex &index) const;

    Item root_;
    QList<QIcon> pictures_;
    // Items removed all at once, until they are freed.
    std::vector<std::vector<std::unique_ptr<Item>>> released_;
};

} // namespace platform
