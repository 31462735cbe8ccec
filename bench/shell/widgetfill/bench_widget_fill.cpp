// Filling the patient tree and the drug grid through the index-based helpers, against the
// bare Qt widgets filled the same way in the same run.
#include <QApplication>
#include <QTableWidget>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include "platform/grid/gridcontrol.h"
#include "platform/ui/treeview.h"
#include "support/ratioreport.h"

namespace {

// Read by both tree benchmarks, so that the helper and the bare widget are compared at the same
// size; drugRows does the same for the grids.
int patients()
{
    return benchsupport::smokeRun() ? 500 : 20000;
}

int drugRows()
{
    return benchsupport::smokeRun() ? 50 : 400;
}

// A tree fill as the patient lists do it: a root with the doctor's name, one child per row,
// then every item read back by index (the callers' loops over the items).
void BM_TreeViewFill(benchmark::State &state)
{
    // The tree lives across passes, so emptying what the previous pass built is part of the
    // measured time, here and in the bare version.
    platform::TreeView tree;
    qint64 total = 0;
    for (auto _ : state) {
        tree.removeAllItems();
        // The index returned for the root is the parent handed to each addItem below, so it must
        // be taken before the children are added.
        const int root = tree.addItem(-1, QStringLiteral("xx医生"), 9, 0);
        for (int i = 1; i <= patients(); ++i)
            tree.addItem(root, QStringLiteral("张三"), 5, i);
        tree.expandItem(root);
        for (int i = 0; i < tree.itemCount(); ++i)
            total += tree.itemValue(i);
    }
    // Using the sum keeps the read-back loop from being optimised away.
    benchmark::DoNotOptimize(total);
    // Counts the patient rows; the root is left out.
    state.SetItemsProcessed(state.iterations() * patients());
}

void BM_BareTreeWidgetFill(benchmark::State &state)
{
    QTreeWidget tree;
    // Lets Qt take one row height for the whole tree instead of measuring the rows one by one.
    tree.setUniformRowHeights(true);
    qint64 total = 0;
    for (auto _ : state) {
        tree.clear();
        auto *root = new QTreeWidgetItem(&tree, QStringList(QStringLiteral("xx医生")));
        root->setData(0, Qt::UserRole, 0);
        for (int i = 1; i <= patients(); ++i) {
            auto *item = new QTreeWidgetItem(root, QStringList(QStringLiteral("张三")));
            item->setData(0, Qt::UserRole, i);
            item->setData(0, Qt::UserRole + 1, 5);
        }
        root->setExpanded(true);
        // The values 1 to patients() are summed: with 500 patients a pass adds 500 * 501 / 2 =
        // 125250.
        for (int i = 0; i < root->childCount(); ++i)
            total += root->child(i)->data(0, Qt::UserRole).toLongLong();
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * patients());
}

// A prescription's drug rows: five cells each, then emptied row by row from the top.
void BM_GridControlFill(benchmark::State &state)
{
    // One grid serves all passes, so each pass has to remove the rows it added, or the next would
    // start on a larger grid.
    platform::GridControl grid(10);
    grid.setColumnKind(0, platform::GridControl::CheckColumn);
    grid.setColumnKind(3, platform::GridControl::MoneyColumn);
    grid.setColumnKind(6, platform::GridControl::MoneyColumn);
    for (auto _ : state) {
        for (int i = 0; i < drugRows(); ++i) {
            grid.appendRow();
            // The appended row is the last one, so its index is the new count less one.
            const int r = grid.rowCount() - 1;
            grid.setCell(r, 1, platform::GridControl::Plain, QStringLiteral("黄芪"));
            // The three numbers agree as in a real row: 12.5 * 15 = 187.5.
            grid.setCell(r, 3, platform::GridControl::Plain, 12.5);
            grid.setCell(r, 4, platform::GridControl::Plain, 15);
            grid.setCell(r, 5, platform::GridControl::Plain, QStringLiteral("g"));
            grid.setCell(r, 6, platform::GridControl::Plain, 187.5);
        }
        // Deleting row 1 moves the rows below it up, so the same index is used until deleteRow
        // returns false. Row 0 is not touched.
        while (grid.deleteRow(1)) {
        }
    }
    state.SetItemsProcessed(state.iterations() * drugRows());
}

void BM_BareTableWidgetFill(benchmark::State &state)
{
    // Starts with one row, the counterpart of the row 0 that the helper's grid keeps.
    QTableWidget grid(1, 10);
    for (auto _ : state) {
        for (int i = 0; i < drugRows(); ++i) {
            // Taken before the insertion, the count is the index of the new row.
            const int r = grid.rowCount();
            grid.insertRow(r);
            // A new row has no items, and item(r, c) would return null below. The table owns the
            // items and deletes them with their row.
            for (int c = 0; c < 10; ++c)
                grid.setItem(r, c, new QTableWidgetItem);
            grid.item(r, 1)->setData(Qt::DisplayRole, QStringLiteral("黄芪"));
            grid.item(r, 3)->setData(Qt::DisplayRole, 12.5);
            grid.item(r, 4)->setData(Qt::DisplayRole, 15);
            grid.item(r, 5)->setData(Qt::DisplayRole, QStringLiteral("g"));
            grid.item(r, 6)->setData(Qt::DisplayRole, 187.5);
        }
        while (grid.rowCount() > 1)
            grid.removeRow(1);
    }
    state.SetItemsProcessed(state.iterations() * drugRows());
}

} // namespace

BENCHMARK(BM_TreeViewFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTreeWidgetFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridControlFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTableWidgetFill)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Widgets need the application object, so it is made before the benchmarks run.
    QApplication app(argc, argv);
    // The tree helper may take up to 1.5 times as long as the bare widget and the grid helper up
    // to 2 times before the report marks them.
    return benchsupport::runWithRatios(argc, argv,
                                       {{"BM_TreeViewFill", "BM_BareTreeWidgetFill", 1.5},
                                        {"BM_GridControlFill", "BM_BareTableWidgetFill", 2.0}});
}
