/*
 * Builds the drug grid and carries out what the user does to its rows. At start-up setupDrugGrid
 * lays out the columns, records their width ratios and connects the panel's signals; from then on
 * control enters through the handlers. They all work on the one grid of the main window, whose row
 * 0 is the header, so loops over drugs start at 1 and a current row below 1 means no drug. The
 * handlers that change amounts or remove rows ask for the new total themselves.
 */
#include "prescriptions/druggrid.h"

#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include "platform/dialogs.h"
#include "platform/grid/gridcontrol.h"
#include "platform/modulepackage.h"
#include "platform/typednumbers.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/tabcontrol.h"
#include "prescriptions/drugclipboard.h"
#include "prescriptions/druglookup.h"
#include "prescriptions/drugtotals.h"
#include "prescriptions/stockcheck.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace prescriptions {

namespace {

using platform::GridControl;

// A label has no double-click event of its own: this filter gives the total label one.
class TotalLabelDoubleClick : public QObject {
public:
    using QObject::QObject;
    // Returning true ends the double click here, so the label does not receive it. Other events go
    // to the base class, which lets them through to the label.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            onTotalLabelDoubleClicked();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

const QString negativeQuantityMessage = QStringLiteral("  药品数量不能小于0，请重新输入！");

GridControl &drugGrid()
{
    return *mainWindow().高级表格1;
}

// The events of the drug panel and of the totals panel below the grid.
void connectDrugPanel(MainWindow &w)
{
    // The grid is the context object of these connections, so they end with it. This must run
    // once: a second call would connect each lambda again, and one click on the invert button
    // would then flip the ticks twice and seem to do nothing.
    GridControl *grid = w.高级表格1;
    QObject::connect(grid, &GridControl::editFinished, grid, [grid](int row, int column) {
        // A tick by mouse does not move the current cell; the handler works on the current row.
        if (grid->currentRow() != row || grid->currentColumn() != column)
            grid->setCurrentCell(row, column);
        onDrugGridCellEdited();
    });
    // The guard decides before an edit begins, from the column alone; what was typed is checked
    // afterwards in onDrugGridCellEdited.
    grid->setEditGuard([](int, int column) { return onDrugGridEditStarting(column); });
    QObject::connect(grid, &GridControl::cellClicked, grid, [](int row, int column) { onDrugGridEvent(row, column); });
    QObject::connect(grid, &GridControl::rightButtonPressed, grid, [] { onDrugGridRightClicked(); });
    QObject::connect(w.处方计价_删除行, &QAction::triggered, grid, [] { onPopupPricingDeleteRow(); });
    QObject::connect(w.处方计价_刷新药品价格, &QAction::triggered, grid, [] { onPopupPricingRefreshPrices(); });
    // Qt sends activated for a choice made by the user, not when code sets the index.
    QObject::connect(w.组合框4, &QComboBox::activated, grid, [] { onDoseCountSelected(); });
    QObject::connect(w.高级选择夹_主, &QTabWidget::currentChanged, grid, [] { onMainTabChanged(); });
    QObject::connect(w.按钮_清空所选, &QPushButton::clicked, grid, [] { onClearCheckedDrugsClicked(); });
    QObject::connect(w.按钮_清空全部, &QPushButton::clicked, grid, [] { onClearAllDrugsClicked(); });
    QObject::connect(w.按钮_全选, &QPushButton::clicked, grid, [] { onCheckAllDrugsClicked(); });
    QObject::connect(w.按钮_反选, &QPushButton::clicked, grid, [] { onInvertDrugChecksClicked(); });
    QObject::connect(w.选择框1, &QCheckBox::clicked, grid, [] { onHidePricesClicked(); });
    // The label is the parent of its filter, so the filter is deleted together with it.
    w.标签17->installEventFilter(new TotalLabelDoubleClick(w.标签17));
    QObject::connect(w.按钮_复制, &QPushButton::clicked, grid, [] { onCopyDrugsClicked(); });
    QObject::connect(w.按钮_粘贴, &QPushButton::clicked, grid, [] { onPasteDrugsClicked(); });

    QObject::connect(w.组合框1, &QComboBox::activated, grid, [] { onDrugCategorySelected(); });
    // textChanged is also sent when code clears the box. That is how a call of clear() elsewhere
    // hides and empties the suggestion list.
    QObject::connect(w.编辑框1, &QLineEdit::textChanged, grid, [] { onDrugNameChanged(); });
    QObject::connect(w.列表框1, &QListWidget::itemClicked, grid, [] { onDrugSuggestionSelected(); });
    connectSuggestionKeys();
    QObject::connect(w.按钮1, &QPushButton::clicked, grid, [] { onDrugMaintenanceClicked(); });
}

} // namespace

void layOutDrugGrid(platform::GridControl &grid)
{
    static const char *const headers[column::count] = {"N",    "药品名称", "进价", "零售价", "数量",
                                                        "单位", "合计",     "规格", "用法",   "剂型2"};
    // A width of 0 hides a column, but its cells still hold text: specification, usage and dosage
    // form are filled on entry and loading, and the eight-field copy reads them from there.
    static const int widths[column::count] = {40, 200, 0, 100, 100, 80, 100, 0, 0, 0};
    for (int c = 0; c < column::count; ++c)
        grid.setCell(0, c, platform::GridControl::Plain, QString::fromUtf8(headers[c]));
    // Money columns show two decimals, right-aligned; the header row shows centred.
    grid.setColumnKind(column::check, platform::GridControl::CheckColumn);
    for (int c : {column::purchasePrice, column::retailPrice, column::amount})
        grid.setColumnKind(c, platform::GridControl::MoneyColumn);
    for (int c = 0; c < column::count; ++c)
        grid.setColumnWidth(c, widths[c]);
    // The window layout fits the columns into the grid (fitColumns): nothing to scroll sideways.
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // However narrow the window makes the grid, these show whole (the name gives way): a box
    // with a two-digit row number, every amount up to 999,999.99, a price up to 99,999.99,
    // a four-digit quantity and the unit's header.
    const QFontMetrics metrics(grid.font());
    // The unit column is measured by its header, which is taken as bold, while the other minimums
    // are measured on cell text in the grid's own font.
    QFont headerFont = grid.font();
    headerFont.setBold(true);
    // Qt's common style leaves this same margin on either side of an item's text, so it has to be
    // added twice. With a margin of 3, a text 60 pixels wide asks for 60 + 6 + 4 = 70 pixels.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const auto fitting = [&](const QFontMetrics &m, const char *text) {
        // The grid line and a few pixels of the text layout's own rounding.
        return m.horizontalAdvance(QString::fromUtf8(text)) + 2 * margin + 4;
    };
    // The check column needs room for two things side by side: the box with its own two margins,
    // and the row number.
    grid.setColumnMinimumWidth(column::check,
                               grid.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &grid) + 2 * margin +
                                   fitting(metrics, "99"));
    grid.setColumnMinimumWidth(column::amount, fitting(metrics, "999999.99"));
    grid.setColumnMinimumWidth(column::retailPrice, fitting(metrics, "99999.99"));
    grid.setColumnMinimumWidth(column::quantity, fitting(metrics, "9999"));
    grid.setColumnMinimumWidth(column::unit, fitting(QFontMetrics(headerFont), "单位"));
}

void emptyDrugGrid(platform::GridControl &grid)
{
    // Each deletion moves the next row up to position 1, so the same index is deleted again and
    // again. The loop relies on deleteRow returning false once only the header is left.
    while (grid.deleteRow(1)) {
    }
}

void colourDrugRow(platform::GridControl &grid, int row, bool low)
{
    // White is written explicitly, so a row that was red loses its colour when its stock is no
    // longer low.
    grid.setRangeBackground(row, 0, row, column::count - 1, low ? redRow : whiteRow);
}

void setupDrugGrid()
{
    MainWindow &w = mainWindow();
    GridControl &grid = *w.高级表格1;
    // The layout has to come first, because the ratios below are read from the widths it sets.
    layOutDrugGrid(grid);
    // The window layout scales columns 0 to 6 from these ratios.
    const int width = grid.width();
    // In a grid 1000 pixels wide, a column of 200 gets the ratio 0.2. A grid that has no width yet
    // gets ratios of 0, which avoids a division by zero.
    for (int k = 0; k < int(drugGridColumnRatios.size()); ++k)
        drugGridColumnRatios[k] = width > 0 ? double(grid.columnWidth(k)) / double(width) : 0;
    connectDrugPanel(w);
}

// Runs after an edit of either editable column, so a changed tick also recomputes the row. It
// reads the current row, which the editFinished connection has moved to the edited cell
// beforehand. The order matters: the digits are converted first, then a negative quantity is
// turned back, and only an accepted quantity reaches the amount, the stock test and the total.
void onDrugGridCellEdited()
{
    MainWindow &w = mainWindow();
    GridControl &grid = *w.高级表格1;
    const int r = grid.currentRow();
    if (r < 1)
        return;
    // A quantity typed with full-width digits is kept in ASCII, as stored lines carry it.
    const QString typed = grid.cellText(r, column::quantity);
    const QString ascii = platform::asciiNumberText(typed);
    if (ascii != typed)
        grid.setCell(r, column::quantity, GridControl::Plain, ascii);
    // A quantity below 0 would lower the bill: the row keeps the quantity it had.
    if (grid.cellNumber(r, column::quantity) < 0) {
        // With the former quantity back in the cell, the amount and the total still fit it, so
        // neither is computed again before the return.
        grid.setCell(r, column::quantity, GridControl::Plain, grid.valueBeforeEdit(r, column::quantity));
        platform::messageBox(negativeQuantityMessage, 16);
        return;
    }
    const double price = grid.cellNumber(r, column::retailPrice);
    const qint64 quantity = grid.cellInteger(r, column::quantity);
    const QString unit = grid.cellText(r, column::unit);
    const QString name = grid.cellText(r, column::name);
    // A price of 0.35 and a quantity of 12 give an amount of 4.2.
    grid.setCell(r, column::amount, GridControl::Plain, double(quantity) * price);
    // The stock is tested only in the outpatient system (left page 2).
    if (w.高级选择夹_左->currentPage() == 2 && testEditedRowStock(grid, w.记录集1, name, unit, quantity, r)) {
        // When the stock test returns true, the row count is renewed along with the total. The
        // ordinary edit below leaves the number of rows alone and needs the total only.
        updatePrescriptionTotalAndCount();
        return;
    }
    updatePrescriptionTotal();
}

bool onDrugGridEditStarting(int column)
{
    // Name, price, unit and amount come from a drug record, a drug line or a calculation, so
    // typing into them is refused.
    return column == column::check || column == column::quantity;
}

void onDrugGridEvent(int, int)
{
    // The list is hidden but not emptied; its items stay until the search text changes.
    mainWindow().列表框1->hide();
}

void onDrugGridRightClicked()
{
    mainWindow().处方计价->popup(QCursor::pos());
}

// Works on the current row, whatever rows are ticked. An answer other than OK leaves the grid as
// it is.
void onPopupPricingDeleteRow()
{
    GridControl &grid = drugGrid();
    const int r = grid.currentRow();
    // The header row is no drug row: nothing to delete there either.
    if (r < 1)
        return;
    const QString question = QStringLiteral("  请确认是否继续删除药名 [ ") + grid.cellText(r, column::name) +
                             QStringLiteral(" ] ，删除后将不能被恢复！");
    if (platform::messageBox(question, 33) != platform::AnswerOk)
        return;
    grid.deleteRow(r);
    updatePrescriptionTotal();
    showDrugRowCount();
}

void onDoseCountSelected()
{
    // No row depends on the dose count; it is a factor of the total alone.
    updatePrescriptionTotal();
}

void onMainTabChanged()
{
    MainWindow &w = mainWindow();
    // The dose box can be without a choice, as after a prescription stored with a count of 0.
    // Opening main page 2 then selects the first item, while a choice already made is kept.
    if (w.高级选择夹_主->currentPage() == 2 && w.组合框4->selectedIndex() < 0)
        w.组合框4->selectItem(0);
}

void onClearCheckedDrugsClicked()
{
    GridControl &grid = drugGrid();
    if (grid.rowCount() > 1) {
        // Deleting a row moves the rows below it up, so the scan starts again from row 1 after
        // each deletion. With rows 2 and 3 ticked, row 2 goes first, the old row 3 becomes row 2,
        // and the next scan finds it; a single pass that stepped on to row 3 would miss it. The
        // loop ends when a scan finds no tick.
        for (;;) {
            int ticked = -1;
            for (int r = 1; r < grid.rowCount() && ticked < 0; ++r) {
                if (grid.isCellChecked(r, column::check))
                    ticked = r;
            }
            if (ticked < 0)
                break;
            grid.deleteRow(ticked);
        }
        updatePrescriptionTotalAndCount();
    }
    showDrugRowCount();
}

void onClearAllDrugsClicked()
{
    const QString question = QStringLiteral("  请谨慎执行此命令，清空后若想恢复表中数据点击退出重选该患者即可（即不保存），"
                                            "点击[确认]继续清空所有数据！");
    if (platform::messageBox(question, 33) != platform::AnswerOk)
        return;
    emptyDrugGrid(drugGrid());
    updatePrescriptionTotalAndCount();
    mainWindow().标签260->setText(QStringLiteral("0"));
}

void onCheckAllDrugsClicked()
{
    GridControl &grid = drugGrid();
    for (int r = 1; r < grid.rowCount(); ++r)
        grid.setCell(r, column::check, GridControl::Check, true);
}

void onInvertDrugChecksClicked()
{
    GridControl &grid = drugGrid();
    // A row loaded from stored text holds a line number in this column and reads as unticked, so
    // inverting ticks it.
    for (int r = 1; r < grid.rowCount(); ++r)
        grid.setCell(r, column::check, GridControl::Check, !grid.isCellChecked(r, column::check));
}

void onHidePricesClicked()
{
    MainWindow &w = mainWindow();
    const bool hidden = w.选择框1->isChecked();
    w.标签17->setVisible(!hidden);
    // The prices are hidden by width, not removed: the cells keep their values, so edits, totals
    // and copies work as before. Unticking the box brings back the widths held in the two width
    // variables.
    w.高级表格1->setColumnWidth(column::retailPrice, hidden ? 0 : retailPriceColumnWidth);
    w.高级表格1->setColumnWidth(column::amount, hidden ? 0 : amountColumnWidth);
}

void onTotalLabelDoubleClicked()
{
    const QString caption = mainWindow().标签17->text();
    // The amount is read back from the label, so the sum handed on is the total the user sees. A
    // total of zero opens nothing.
    if (GridControl::integerOf(caption) > 0)
        platform::package::前台收银(GridControl::numberOf(caption));
}

} // namespace prescriptions
