// 批量管理药品: stock received and price changes of many herbal drugs at once.
#include "bulkdrugwindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <type_traits>

#include "drugrows.h"
#include "packageexport.h"
#include "platform/database/databaseconnection.h"
#include "platform/database/sqlvalue.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"

namespace {

// Without Qt::ItemIsEditable the cell can be selected but not typed into. The table takes
// ownership of the item once it is set.
QTableWidgetItem *shownItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

BulkDrugWindow::BulkDrugWindow(platform::DatabaseConnection &connection, QWidget *parent)
    : QDialog(parent), connection_(connection), table_(drugTableOfKind(connection, QStringLiteral("中草药")).name)
{
    setWindowTitle(QStringLiteral("批量管理药品"));
    resize(820, 600);
    编辑框_检索 = new QLineEdit(this);
    表格_药品 = new QTableWidget(0, 列数, this);
    按钮_保存 = new QPushButton(QStringLiteral("保存"), this);
    按钮_关闭 = new QPushButton(QStringLiteral("关闭"), this);
    编辑框_检索->setObjectName(QStringLiteral("编辑框_检索"));
    表格_药品->setObjectName(QStringLiteral("表格_药品"));
    按钮_保存->setObjectName(QStringLiteral("按钮_保存"));
    按钮_关闭->setObjectName(QStringLiteral("按钮_关闭"));
    按钮_保存->setAutoDefault(false);
    按钮_关闭->setAutoDefault(false);
    表格_药品->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("检索"), QStringLiteral("零售价"),
                                         QStringLiteral("库存"), QStringLiteral("预警"), QStringLiteral("入库数量"),
                                         QStringLiteral("新零售价")});
    表格_药品->verticalHeader()->hide();
    表格_药品->setColumnWidth(名称列, 180);
    表格_药品->horizontalHeader()->setStretchLastSection(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("检索："), this), 0, 0);
    layout->addWidget(编辑框_检索, 0, 1);
    layout->addWidget(表格_药品, 1, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("入库数量按库存单位（克计药品为千克）填写，留空的单元格不作修改。"), this), 2,
                      0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(按钮_保存);
    buttons->addWidget(按钮_关闭);
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(编辑框_检索, &QLineEdit::textChanged, this, [this] { filter(); });
    connect(按钮_保存, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    connect(按钮_关闭, &QPushButton::clicked, this, &QDialog::accept);
    reload();
    const QString problem = drugTableOfKind(connection_, QStringLiteral("中草药")).problem;
    if (!problem.isEmpty())
        platform::messageBox(problem, 16);
}

void BulkDrugWindow::reload()
{
    表格_药品->clearContents();
    const QList<DrugRow> rows = readDrugRows(connection_, table_);
    表格_药品->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const DrugRow &d = rows.at(r);
        QTableWidgetItem *name = shownItem(d.name);
        // The rowid travels with the name cell, so saving updates exactly this row even if two
        // drugs share a name or the list is filtered.
        name->setData(Qt::UserRole, d.row);
        表格_药品->setItem(r, 名称列, name);
        表格_药品->setItem(r, 检索列, shownItem(d.initials));
        表格_药品->setItem(r, 零售价列, shownItem(amountText(d.retailPrice)));
        表格_药品->setItem(r, 库存列, shownItem(amountText(d.stock)));
        表格_药品->setItem(r, 预警列, shownItem(amountText(d.warning)));
        // These two columns get plain, editable items. They must exist even when blank, because
        // onSaveClicked reads their text without a null check.
        表格_药品->setItem(r, 入库数量列, new QTableWidgetItem);
        表格_药品->setItem(r, 新零售价列, new QTableWidgetItem);
    }
    // The new rows start out visible, so the search text still in the box is applied to them
    // again.
    filter();
}

void BulkDrugWindow::filter()
{
    // Rows are hidden, not reloaded, so amounts typed into them are kept.
    const QString text = 编辑框_检索->text().trimmed();
    for (int r = 0; r < 表格_药品->rowCount(); ++r) {
        // An empty search shows every row; otherwise the text may occur anywhere in the name or in
        // the 检索 column, in either case.
        const bool shown = text.isEmpty() || 表格_药品->item(r, 名称列)->text().contains(text, Qt::CaseInsensitive) ||
                           表格_药品->item(r, 检索列)->text().contains(text, Qt::CaseInsensitive);
        表格_药品->setRowHidden(r, !shown);
    }
}

void BulkDrugWindow::onSaveClicked()
{
    struct Change {
        int listRow; // in 表格_药品
        qint64 row;
        double received;
        bool newPrice;
        double price;
    };
    QList<Change> changes;
    for (int r = 0; r < 表格_药品->rowCount(); ++r) {
        const QString receivedText = 表格_药品->item(r, 入库数量列)->text().trimmed();
        const QString priceText = 表格_药品->item(r, 新零售价列)->text().trimmed();
        if (receivedText.isEmpty() && priceText.isEmpty())
            continue;
        bool receivedOk = false, priceOk = false;
        const double received = typedAmount(receivedText, &receivedOk);
        const double price = typedAmount(priceText, &priceOk);
        if (!receivedOk || !priceOk) {
            表格_药品->setRowHidden(r, false);
            表格_药品->setCurrentCell(r, receivedOk ? 新零售价列 : 入库数量列);
            platform::messageBox(QStringLiteral("  药品 [ %1 ] 的入库数量或新零售价不是不小于0的数字，未作任何修改！")
                                     .arg(表格_药品->item(r, 名称列)->text()),
                                 16);
            return;
        }
        changes.append(
            {r, 表格_药品->item(r, 名称列)->data(Qt::UserRole).toLongLong(), received, !priceText.isEmpty(), price});
    }
    if (changes.isEmpty()) {
        platform::messageBox(QStringLiteral("  请先填写入库数量或新零售价！"), 64);
        return;
    }
    // All rows or none: a failure part-way leaves the table as it was.
    const QString table = platform::quoteIdentifier(table_);
    bool stored = connection_.execute(QStringLiteral("BEGIN"));
    int goneRow = -1; // a drug deleted meanwhile (at another workstation)
    for (const Change &c : changes) {
        if (!stored)
            break;
        stored = c.newPrice
                     ? connection_.execute(QStringLiteral("UPDATE %1 SET \"库存\" = IFNULL(\"库存\", 0) + ?, \"零售价\" = ? "
                                                          "WHERE rowid = ?")
                                               .arg(table),
                                           {c.received, c.price, c.row})
                     : connection_.execute(
                           QStringLiteral("UPDATE %1 SET \"库存\" = IFNULL(\"库存\", 0) + ? WHERE rowid = ?").arg(table),
                           {c.received, c.row});
        if (stored && connection_.changedRows() != 1) {
            stored = false;
            goneRow = c.listRow;
        }
    }
    if (stored)
        stored = connection_.execute(QStringLiteral("COMMIT"));
    if (!stored) {
        connection_.execute(QStringLiteral("ROLLBACK"));
        if (goneRow >= 0) {
            表格_药品->setRowHidden(goneRow, false);
            表格_药品->setCurrentCell(goneRow, 入库数量列);
            platform::messageBox(QStringLiteral("  药品 [ %1 ] 已不在药品表中，未作任何修改！")
                                     .arg(表格_药品->item(goneRow, 名称列)->text()),
                                 16);
            return;
        }
        platform::messageBox(QStringLiteral("  保存失败，未作任何修改！"), 16);
        return;
    }
    platform::messageBox(QStringLiteral("  已保存 %1 种药品的修改！").arg(changes.size()), 64);
    reload();
}

// argument: the program passes an empty text and the window uses none.
PACKAGE_EXPORT void 批量管理药品(const QString &argument, const QString &password, const QString &databaseKind)
{
    runDrugWindow<BulkDrugWindow>(password, databaseKind);
}
PACKAGE_CHECK_TYPE(批量管理药品);
