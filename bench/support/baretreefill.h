#pragma once
// The bare baseline of a patient or prescription tree: the query stepped with the raw SQLCipher
// calls on a handle opened and keyed outside the timing, each row put into a plain QTreeWidget
// under one root item, shown at the size of the program's tree and expanded.
#include <QIcon>
#include <QList>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "shell/treepictures.h"
#include "support/baredatabase.h"

namespace benchsupport {

// What one row of the bare query becomes in the tree.
struct BareTreeItem {
    QString text;
    int picture = 0;
    qint64 value = 0;
};

// A column of the current row as text (empty for NULL).
inline QString columnText(sqlite3_stmt *stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

// readRow(stmt, item) fills the item from the current row; false leaves the row out. The fill
// runs once untimed, as the program's tree is warmed up too; "listed" counts the items.
template <typename ReadRow>
void runBareQueryAndTreeFill(benchmark::State &state, const QString &databasePath, const QString &password,
                             const char *statement, int treeHeight, ReadRow readRow)
{
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    tree.setUniformRowHeights(true);
    tree.resize(310, treeHeight);
    tree.show();
    const QList<QIcon> pictures = shell::treePictures();
    sqlite3 *db = openKeyedBare(databasePath, password);
    int listed = 0;
    auto fill = [&] {
        tree.clear();
        auto *root = new QTreeWidgetItem(&tree, QStringList(QStringLiteral("xx医生")));
        root->setIcon(0, pictures.value(9));
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, statement, -1, &stmt, nullptr);
        BareTreeItem row;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (!readRow(stmt, row))
                continue;
            auto *item = new QTreeWidgetItem(root, QStringList(row.text));
            item->setIcon(0, pictures.value(row.picture));
            item->setData(0, Qt::UserRole, row.value);
        }
        sqlite3_finalize(stmt);
        root->setExpanded(true);
        listed = root->childCount();
    };
    fill();
    for (auto _ : state)
        fill();
    sqlite3_close(db);
    state.counters["listed"] = listed;
}

} // namespace benchsupport
