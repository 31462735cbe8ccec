#include "texttablewindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "packagedatabase.h"
#include "packageexport.h"
#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/database/sqlvalue.h"
#include "platform/dialogs.h"

PACKAGE_EXPORT void 取汉字首拼_支持多重发音(const QString &name, int lowerCase, int keepLatin, QStringList &readings);

namespace {

QStringList quotedColumns(const TextTableDesign &design)
{
    QStringList quoted;
    for (const TextColumn &c : design.columns)
        quoted << platform::quoteIdentifier(c.name);
    return quoted;
}

} // namespace

void setUpRowList(QTableWidget *table, const QStringList &headers)
{
    table->setColumnCount(int(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
}

bool readTextRows(platform::DatabaseConnection &connection, const TextTableDesign &design, QList<TextRow> &rows)
{
    rows.clear();
    platform::RecordSet records;
    records.bind(connection);
    const bool opened = records.open(QStringLiteral("SELECT rowid AS 行号, %1 FROM %2 ORDER BY rowid")
                                         .arg(quotedColumns(design).join(QStringLiteral(", ")),
                                              platform::quoteIdentifier(design.table)));
    for (; opened && !records.isAtEnd(); records.moveNext()) {
        TextRow row;
        row.row = records.integer(QStringLiteral("行号"));
        for (const TextColumn &c : design.columns)
            row.values << records.text(c.name);
        rows << row;
    }
    records.close();
    return opened;
}

QStringList initialsReadings(const QString &name)
{
    QStringList readings;
    取汉字首拼_支持多重发音(name, 1, 1, readings);
    return readings;
}

bool textRowMatches(const TextRow &row, const QStringList &initials, const QString &text)
{
    if (text.isEmpty())
        return true;
    for (const QString &reading : initials) {
        if (reading.startsWith(text, Qt::CaseInsensitive))
            return true;
    }
    for (const QString &value : row.values) {
        if (value.contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

TextTableWindow::TextTableWindow(platform::DatabaseConnection &connection, TextTableDesign design, QWidget *parent)
    : QDialog(parent), connection_(connection), design_(std::move(design))
{
    setWindowTitle(design_.title);
    bool anyMultiline = false;
    for (const TextColumn &c : design_.columns)
        anyMultiline = anyMultiline || c.multiline;
    resize(anyMultiline || design_.columns.size() > 2 ? 900 : 640, anyMultiline ? 620 : 520);

    编辑框_检索 = new QLineEdit(this);
    编辑框_检索->setObjectName(QStringLiteral("编辑框_检索"));
    编辑框_检索->setPlaceholderText(design_.searchInitials ? design_.columns.first().caption + QStringLiteral("、首拼或内容")
                                                            : QStringLiteral("输入文字检索"));
    表格_列表 = new QTableWidget(this);
    表格_列表->setObjectName(QStringLiteral("表格_列表"));
    QStringList headers;
    for (int c = 0; c < design_.columns.size(); ++c) {
        if (!design_.columns[c].multiline) {
            listed_ << c;
            headers << design_.columns[c].caption;
        }
    }
    setUpRowList(表格_列表, headers);

    auto *layout = new QVBoxLayout(this);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("检索："), this));
    search->addWidget(编辑框_检索);
    layout->addLayout(search);
    // A long text is read beside the list; short ones are typed below it.
    auto *main = new QHBoxLayout;
    main->addWidget(表格_列表, 1);
    auto *form = new QFormLayout;
    for (const TextColumn &column : design_.columns) {
        QWidget *edit = column.multiline ? static_cast<QWidget *>(new QPlainTextEdit(this)) : new QLineEdit(this);
        edit->setObjectName(QStringLiteral("编辑框_") + column.name);
        编辑框 << edit;
        if (column.multiline) {
            auto *box = new QVBoxLayout;
            box->addWidget(new QLabel(column.caption + QStringLiteral("："), this));
            box->addWidget(edit);
            main->addLayout(box, 2);
        } else {
            form->addRow(column.caption + QStringLiteral("："), edit);
        }
    }
    layout->addLayout(main, 1);
    layout->addLayout(form);
    按钮_添加 = new QPushButton(QStringLiteral("添加"), this);
    按钮_修改 = new QPushButton(QStringLiteral("修改"), this);
    按钮_删除 = new QPushButton(QStringLiteral("删除"), this);
    按钮_关闭 = new QPushButton(QStringLiteral("关闭"), this);
    按钮_添加->setObjectName(QStringLiteral("按钮_添加"));
    按钮_修改->setObjectName(QStringLiteral("按钮_修改"));
    按钮_删除->setObjectName(QStringLiteral("按钮_删除"));
    按钮_关闭->setObjectName(QStringLiteral("按钮_关闭"));
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    for (QPushButton *b : {按钮_添加, 按钮_修改, 按钮_删除, 按钮_关闭}) {
        b->setAutoDefault(false);
        buttons_->addWidget(b);
    }
    layout->addLayout(buttons_);

    connect(编辑框_检索, &QLineEdit::textChanged, this, [this] { reload(); });
    connect(表格_列表, &QTableWidget::itemSelectionChanged, this, [this] { onSelected(); });
    connect(按钮_添加, &QPushButton::clicked, this, [this] { onAddClicked(); });
    connect(按钮_修改, &QPushButton::clicked, this, [this] { onChangeClicked(); });
    connect(按钮_删除, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
    connect(按钮_关闭, &QPushButton::clicked, this, &QDialog::accept);
    reload();
    // Columns as wide as their texts, within reason, once: not jumping as the search narrows.
    for (int c = 0; c + 1 < 表格_列表->columnCount(); ++c) {
        表格_列表->resizeColumnToContents(c);
        表格_列表->setColumnWidth(c, qBound(120, 表格_列表->columnWidth(c), 360));
    }
    编辑框_检索->setFocus();
}

QString TextTableWindow::editText(int column) const
{
    if (auto *line = qobject_cast<QLineEdit *>(编辑框[column]))
        return line->text();
    return static_cast<QPlainTextEdit *>(编辑框[column])->toPlainText();
}

void TextTableWindow::setEditText(int column, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(编辑框[column]))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(编辑框[column])->setPlainText(text);
}

QStringList TextTableWindow::typedValues() const
{
    QStringList values;
    for (int c = 0; c < design_.columns.size(); ++c)
        values << editText(c).trimmed();
    return values;
}

const TextRow *TextTableWindow::findRow(qint64 row) const
{
    for (const TextRow &r : rows_) {
        if (r.row == row)
            return &r;
    }
    return nullptr;
}

void TextTableWindow::reload(qint64 selectRow)
{
    if (selectRow >= 0)
        shownRow_ = selectRow;
    tableRead_ = readTextRows(connection_, design_, rows_);
    initials_.clear();
    if (design_.searchInitials) {
        for (const TextRow &r : rows_)
            initials_ << initialsReadings(r.values.first());
    }
    const QString text = 编辑框_检索->text().trimmed();
    QSignalBlocker blocker(表格_列表);
    表格_列表->clearSelection();
    表格_列表->setRowCount(0);
    int shownAt = -1;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        const TextRow &r = rows_[i];
        if (!textRowMatches(r, design_.searchInitials ? initials_[i] : QStringList(), text))
            continue;
        const int at = 表格_列表->rowCount();
        表格_列表->insertRow(at);
        for (int c = 0; c < listed_.size(); ++c) {
            auto *item = new QTableWidgetItem(r.values[listed_[c]]);
            item->setData(Qt::UserRole, r.row);
            表格_列表->setItem(at, c, item);
        }
        if (r.row == shownRow_)
            shownAt = at;
    }
    // The boxes follow the list: the row they hold stays selected while it is listed, and
    // they are emptied once it is not, unless they hold changes not stored yet (a new row
    // being typed, too, stays as typed).
    if (shownAt >= 0) {
        表格_列表->selectRow(shownAt);
        表格_列表->scrollToItem(表格_列表->item(shownAt, 0));
        if (!holdsTextNotStored())
            showRow(shownRow_);
    } else if (shownRow_ >= 0 && !holdsTextNotStored()) {
        showNoRow();
    }
}

bool TextTableWindow::holdsTextNotStored() const
{
    const QStringList typed = typedValues();
    const TextRow *shown = shownRow_ >= 0 ? findRow(shownRow_) : nullptr;
    for (int c = 0; c < typed.size(); ++c) {
        if (typed[c] != (shown ? shown->values[c].trimmed() : QString()))
            return true;
    }
    return false;
}

void TextTableWindow::done(int result)
{
    if (holdsTextNotStored()
        && platform::messageBox(QStringLiteral("  所填内容尚未保存，是否放弃并关闭？"), 36) != platform::AnswerYes)
        return;
    QDialog::done(result);
}

void TextTableWindow::showRow(qint64 row)
{
    const TextRow *r = findRow(row);
    if (!r)
        return showNoRow();
    for (int c = 0; c < design_.columns.size(); ++c)
        setEditText(c, r->values[c]);
    shownRow_ = row;
}

void TextTableWindow::showNoRow()
{
    for (int c = 0; c < design_.columns.size(); ++c)
        setEditText(c, QString());
    shownRow_ = -1;
}

void TextTableWindow::onSelected()
{
    const QList<QTableWidgetItem *> selected = 表格_列表->selectedItems();
    if (selected.isEmpty())
        return;
    const qint64 row = selected.first()->data(Qt::UserRole).toLongLong();
    if (row == shownRow_)
        return;
    // Another row would replace what was typed: asked first, and on 否 the boxes and the
    // selection stay with the text typed.
    if (holdsTextNotStored()
        && platform::messageBox(QStringLiteral("  所填内容尚未保存，是否放弃？"), 36) != platform::AnswerYes) {
        QSignalBlocker blocker(表格_列表);
        表格_列表->clearSelection();
        for (int at = 0; at < 表格_列表->rowCount(); ++at) {
            if (表格_列表->item(at, 0)->data(Qt::UserRole).toLongLong() == shownRow_)
                表格_列表->selectRow(at);
        }
        return;
    }
    showRow(row);
}

bool TextTableWindow::checkedValues(qint64 exceptRow, QStringList &values)
{
    values = typedValues();
    const auto refuse = [this](const QString &text, int column) {
        platform::messageBox(text, 16);
        编辑框[column]->setFocus();
        return false;
    };
    QList<TextRow> stored;
    if (!readTextRows(connection_, design_, stored)) {
        platform::messageBox(QStringLiteral("  无法读取数据表 [ %1 ]！").arg(design_.table), 16);
        return false;
    }
    for (int c = 0; c < design_.columns.size(); ++c) {
        const TextColumn &column = design_.columns[c];
        if (column.required && values[c].isEmpty())
            return refuse(QStringLiteral("  请输入%1！").arg(column.caption), c);
        if (!column.unique || values[c].isEmpty())
            continue;
        for (const TextRow &r : stored) {
            if (r.row != exceptRow && r.values[c].trimmed() == values[c])
                return refuse(QStringLiteral("  %1 [ %2 ] 已存在，请勿重复录入！").arg(column.caption, values[c]), c);
        }
    }
    if (design_.refusal) {
        const QString why = design_.refusal(values);
        if (!why.isEmpty())
            return refuse(why, 0);
    }
    return true;
}

void TextTableWindow::onAddClicked()
{
    QStringList values;
    if (!checkedValues(-1, values))
        return;
    QStringList marks;
    QVariantList bound;
    for (const QString &v : values) {
        marks << QStringLiteral("?");
        bound << v;
    }
    const bool added = connection_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                               .arg(platform::quoteIdentifier(design_.table),
                                                    quotedColumns(design_).join(QStringLiteral(", ")),
                                                    marks.join(QStringLiteral(", "))),
                                           bound);
    if (!added || connection_.changedRows() != 1) {
        platform::messageBox(QStringLiteral("  %1添加失败！").arg(design_.itemName), 16);
        return;
    }
    // The new row is the last one holding these texts.
    QList<TextRow> stored;
    readTextRows(connection_, design_, stored);
    qint64 row = -1;
    for (const TextRow &r : stored)
        row = r.values == values ? r.row : row;
    编辑框_检索->clear(); // shows every row, the new one among them
    reload(row);
}

void TextTableWindow::onChangeClicked()
{
    const qint64 row = shownRow_;
    if (row < 0) {
        platform::messageBox(QStringLiteral("  请先选择需要修改的%1！").arg(design_.itemName), 16);
        return;
    }
    QStringList values;
    if (!checkedValues(row, values))
        return;
    QStringList sets;
    QVariantList bound;
    for (int c = 0; c < design_.columns.size(); ++c) {
        sets << platform::quoteIdentifier(design_.columns[c].name) + QStringLiteral(" = ?");
        bound << values[c];
    }
    bound << row;
    const bool changed = connection_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                                 .arg(platform::quoteIdentifier(design_.table),
                                                      sets.join(QStringLiteral(", "))),
                                             bound);
    // A row deleted meanwhile (by another workstation) is not changed: told, not reported done.
    if (!changed || connection_.changedRows() != 1) {
        platform::messageBox(QStringLiteral("  %1修改失败！").arg(design_.itemName), 16);
        // The list shows the table as it is now; what was typed stays, so it can be added anew.
        reload();
        for (int c = 0; c < design_.columns.size(); ++c)
            setEditText(c, values[c]);
        return;
    }
    reload(row);
}

void TextTableWindow::onDeleteClicked()
{
    const qint64 row = shownRow_;
    const TextRow *shown = findRow(row);
    if (row < 0 || !shown) {
        platform::messageBox(QStringLiteral("  请先选择需要删除的%1！").arg(design_.itemName), 16);
        return;
    }
    const QString name = shown->values.first();
    if (platform::messageBox(QStringLiteral("  确认删除%1 [ %2 ] 吗？").arg(design_.itemName, name), 36)
        != platform::AnswerYes)
        return;
    const bool deleted = connection_.execute(
        QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(platform::quoteIdentifier(design_.table)), {row});
    if (!deleted || connection_.changedRows() != 1) {
        platform::messageBox(QStringLiteral("  %1删除失败！").arg(design_.itemName), 16);
        reload();
        return;
    }
    showNoRow();
    reload();
}

void runTextTableWindow(const TextTableDesign &design, const QString &password, const QString &databaseKind)
{
    platform::DatabaseConnection connection;
    if (!openPackageDatabase(password, databaseKind, connection))
        return;
    TextTableWindow window(connection, design);
    if (!window.tableRead()) {
        platform::messageBox(QStringLiteral("  无法读取数据表 [ %1 ]！").arg(design.table), 16);
    } else {
        platform::runModalForm(window);
    }
    connection.disconnect();
}
