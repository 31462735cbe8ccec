// 药品维护: the maintenance window of the drug tables.
#include "drugmaintenancewindow.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <type_traits>

#include "drugrows.h"
#include "packageexport.h"
#include "platform/database/databaseconnection.h"
#include "platform/database/sqlvalue.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "platform/typednumbers.h"
#include "texttablewindow.h"

// The library's own initials and dose functions (initials.cpp, drugdose.cpp).
PACKAGE_EXPORT QString 取汉字首拼(const QString &name, int lowerCase, int keepLatin);
PACKAGE_EXPORT QString 取药品名称(const QString &item);
// unit is overwritten on each call and comes back empty for a name without a dose.
PACKAGE_EXPORT double 取药品数量(const QString &item, QString &unit);

namespace {

// The column order of the table. The texts in reload and the edit boxes in onSelected are listed
// in this same order and matched by index, so a column moved here must be moved there too.
const char *const headers[] = {"名称", "检索", "零售价", "库存", "预警", "包装", "规格", "剂型2", "用法"};
// Has to equal the number of headers. Columns 0 to 4 serve all three kinds; 5 to 8 are hidden for
// herbal drugs.
constexpr int columnCount = 9;

// Drug-line text keeps a prescription's fields apart with "|" and its rows with line
// breaks, so no drug text may hold either.
bool holdsSeparator(const QString &text)
{
    return text.contains(u'|') || text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

// What typedDrug hands to the INSERT and UPDATE statements. For a herbal drug the last four texts
// stay empty: an added row stores them so, while a changed row leaves those columns out of its
// UPDATE.
struct DrugMaintenanceWindow::TypedDrug {
    QString name, initials, package, specification, dosageForm, usage;
    double retailPrice = 0, stock = 0, warning = 0;
};

// Creates the widgets, connects them and ends with onKindChanged, which does the first fill. The
// kinds are added before the combo box is connected, so its move to the first kind reaches no
// handler and that final call is needed.
DrugMaintenanceWindow::DrugMaintenanceWindow(platform::DatabaseConnection &connection, QWidget *parent)
    : QDialog(parent), connection_(connection)
{
    setWindowTitle(QStringLiteral("药品维护"));
    resize(900, 600);
    组合框_药品类别 = new QComboBox(this);
    组合框_药品类别->addItems(drugKindTexts());
    编辑框_检索 = new QLineEdit(this);
    表格_药品 = new QTableWidget(0, columnCount, this);
    编辑框_名称 = new QLineEdit(this);
    编辑框_首拼 = new QLineEdit(this);
    编辑框_零售价 = new QLineEdit(this);
    编辑框_库存 = new QLineEdit(this);
    标签_库存单位 = new QLabel(this);
    编辑框_预警 = new QLineEdit(this);
    编辑框_包装 = new QLineEdit(this);
    编辑框_规格 = new QLineEdit(this);
    编辑框_剂型2 = new QLineEdit(this);
    编辑框_用法 = new QLineEdit(this);
    按钮_添加 = new QPushButton(QStringLiteral("添加"), this);
    按钮_修改 = new QPushButton(QStringLiteral("修改"), this);
    按钮_删除 = new QPushButton(QStringLiteral("删除"), this);
    按钮_关闭 = new QPushButton(QStringLiteral("关闭"), this);
    const std::pair<QWidget *, const char *> named[] = {
        {组合框_药品类别, "组合框_药品类别"}, {编辑框_检索, "编辑框_检索"},   {表格_药品, "表格_药品"},
        {编辑框_名称, "编辑框_名称"},         {编辑框_首拼, "编辑框_首拼"},   {编辑框_零售价, "编辑框_零售价"},
        {编辑框_库存, "编辑框_库存"},         {标签_库存单位, "标签_库存单位"}, {编辑框_预警, "编辑框_预警"},
        {编辑框_包装, "编辑框_包装"},         {编辑框_规格, "编辑框_规格"},   {编辑框_剂型2, "编辑框_剂型2"},
        {编辑框_用法, "编辑框_用法"},         {按钮_添加, "按钮_添加"},       {按钮_修改, "按钮_修改"},
        {按钮_删除, "按钮_删除"},             {按钮_关闭, "按钮_关闭"},
    };
    for (const auto &[widget, name] : named)
        widget->setObjectName(QString::fromUtf8(name));
    // Keeps Enter in one of the line edits from clicking a button, which a dialog's auto-default
    // buttons would allow.
    for (QPushButton *b : {按钮_添加, 按钮_修改, 按钮_删除, 按钮_关闭})
        b->setAutoDefault(false);

    QStringList headerTexts;
    for (const char *h : headers)
        headerTexts << QString::fromUtf8(h);
    setUpRowList(表格_药品, headerTexts);
    表格_药品->setColumnWidth(0, 160);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("药品类别："), this), 0, 0);
    layout->addWidget(组合框_药品类别, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("检索："), this), 0, 2);
    layout->addWidget(编辑框_检索, 0, 3, 1, 3);
    layout->addWidget(表格_药品, 1, 0, 1, 6);
    const std::pair<const char *, QWidget *> fields[] = {
        {"名称：", 编辑框_名称},   {"检索首拼：", 编辑框_首拼}, {"零售价：", 编辑框_零售价},
        {"库存：", 编辑框_库存},   {"预警：", 编辑框_预警},     {"包装：", 编辑框_包装},
        {"规格：", 编辑框_规格},   {"剂型：", 编辑框_剂型2},    {"用法：", 编辑框_用法},
    };
    int place = 0;
    for (const auto &[label, widget] : fields) {
        // Three fields go on a row, each taking a label column and an edit column. 预警 is place 4:
        // row 2 + 4 / 3 = 3, label column (4 % 3) * 2 = 2, edit box in column 3. Nine fields fill
        // rows 2 to 4, and the buttons take row 5; a tenth field would collide with them.
        const int row = 2 + place / 3;
        const int col = (place % 3) * 2;
        layout->addWidget(new QLabel(QString::fromUtf8(label), this), row, col);
        if (widget == 编辑框_库存) {
            auto *stock = new QHBoxLayout;
            stock->addWidget(编辑框_库存);
            stock->addWidget(标签_库存单位);
            layout->addLayout(stock, row, col + 1);
        } else {
            layout->addWidget(widget, row, col + 1);
        }
        ++place;
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {按钮_添加, 按钮_修改, 按钮_删除, 按钮_关闭})
        buttons->addWidget(b);
    layout->addLayout(buttons, 5, 0, 1, 6);

    connect(组合框_药品类别, &QComboBox::currentIndexChanged, this, [this] { onKindChanged(); });
    connect(编辑框_检索, &QLineEdit::textChanged, this, [this] { reload(); });
    connect(表格_药品, &QTableWidget::itemSelectionChanged, this, [this] { onSelected(); });
    // textEdited fires for the user's typing but not for setText. Filling the boxes from a
    // selected drug therefore does not recompute its initials, and initials proposed from the name
    // do not count as typed by the user.
    connect(编辑框_名称, &QLineEdit::textEdited, this, [this] { onNameEdited(); });
    connect(编辑框_首拼, &QLineEdit::textEdited, this, [this] { onInitialsEdited(); });
    // QLineEdit has no signal for receiving the focus, so eventFilter watches for it.
    编辑框_首拼->installEventFilter(this);
    for (QLineEdit *e : {编辑框_零售价, 编辑框_库存, 编辑框_预警})
        platform::takeFullWidthNumbers(e);
    // textChanged, unlike textEdited, also covers values set or cleared by the code, so the unit
    // label follows the package box in those cases too.
    connect(编辑框_包装, &QLineEdit::textChanged, this, [this] { showStockUnit(); });
    connect(按钮_添加, &QPushButton::clicked, this, [this] { onAddClicked(); });
    connect(按钮_修改, &QPushButton::clicked, this, [this] { onChangeClicked(); });
    connect(按钮_删除, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
    connect(按钮_关闭, &QPushButton::clicked, this, &QDialog::accept);
    onKindChanged();
}

// Rests on 中草药 being the first text of drugKindTexts; a new order there would turn the herbal
// rules on for another kind.
bool DrugMaintenanceWindow::herbal() const
{
    return 组合框_药品类别->currentIndex() == 0;
}

// Empty when the kind has no usable table. readDrugRows then returns no rows, and typedDrug
// refuses before an INSERT or UPDATE is built with the name.
QString DrugMaintenanceWindow::table() const
{
    return drugTableOfKind(connection_, 组合框_药品类别->currentText()).name;
}

void DrugMaintenanceWindow::onKindChanged()
{
    // Herbal drugs carry their unit in the name's dose ("黄芪 15g"); the other kinds have
    // package, specification, dosage form and usage of their own.
    for (QLineEdit *e : {编辑框_包装, 编辑框_规格, 编辑框_剂型2, 编辑框_用法})
        e->setEnabled(!herbal());
    for (int c = 5; c < columnCount; ++c)
        表格_药品->setColumnHidden(c, herbal());
    // Must come before reload. shownRow_ still holds a rowid of the previous kind's table, and the
    // same number in the new table would be a different drug, which reload would select and 修改 or
    // 删除 would act on.
    showNoDrug();
    reload();
    // Said once per choice of kind, not at every key typed into the search.
    const QString problem = drugTableOfKind(connection_, 组合框_药品类别->currentText()).problem;
    if (!problem.isEmpty())
        platform::messageBox(problem, 16);
}

// Empties the fields and forgets the drug they held. The search text and the table's selection are
// left alone. The unit is refreshed explicitly because clearing the name box does not do it.
void DrugMaintenanceWindow::showNoDrug()
{
    for (QLineEdit *e : {编辑框_名称, 编辑框_首拼, 编辑框_零售价, 编辑框_库存, 编辑框_预警, 编辑框_包装, 编辑框_规格,
                         编辑框_剂型2, 编辑框_用法})
        e->clear();
    shownRow_ = -1;
    initialsFollowName_ = true;
    showStockUnit();
}

// Refills the table under the current search text. A selectRow of 0 or more becomes the shown
// drug; otherwise the drug already shown is kept if it is still listed.
void DrugMaintenanceWindow::reload(qint64 selectRow)
{
    if (selectRow >= 0)
        shownRow_ = selectRow;
    // Blocked until the method returns, so the selectRow call below does not run onSelected
    // either. Values being edited in the fields thus survive a search or a refresh while their
    // drug stays listed.
    QSignalBlocker blocker(表格_药品);
    // The selection would otherwise stay on the row number and land on another drug.
    表格_药品->clearSelection();
    表格_药品->clearContents();
    const QList<DrugRow> rows = readDrugRows(connection_, table(), 编辑框_检索->text().trimmed());
    表格_药品->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const DrugRow &d = rows.at(r);
        const QString texts[columnCount] = {d.name,           d.initials,      amountText(d.retailPrice),
                                            amountText(d.stock), amountText(d.warning), d.package,
                                            d.specification,  d.dosageForm,    d.usage};
        for (int c = 0; c < columnCount; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            // Only the first column carries the rowid; tableRowOf and onSelected read it from
            // there.
            if (c == 0)
                item->setData(Qt::UserRole, d.row);
            表格_药品->setItem(r, c, item);
        }
    }
    // The fields follow the list: the drug they hold stays selected while it is listed, and
    // they are emptied once it is not (a new drug being typed stays as typed).
    const int shown = tableRowOf(shownRow_);
    // With 大枣 shown, a search that still lists it only marks its new table row. A search for 黄芪
    // that leaves it out empties the fields, so 修改 cannot change a drug the user no longer sees.
    if (shown >= 0)
        表格_药品->selectRow(shown);
    else if (shownRow_ >= 0)
        showNoDrug();
}

// Searches by rowid, because a drug's position changes with the search text. A negative rowid
// stands for no drug and is answered at once.
int DrugMaintenanceWindow::tableRowOf(qint64 row) const
{
    if (row < 0)
        return -1;
    for (int r = 0; r < 表格_药品->rowCount(); ++r) {
        const QTableWidgetItem *first = 表格_药品->item(r, 0);
        if (first && first->data(Qt::UserRole).toLongLong() == row)
            return r;
    }
    return -1;
}

void DrugMaintenanceWindow::onSelected()
{
    const QList<QTableWidgetItem *> selected = 表格_药品->selectedItems();
    // Losing the selection leaves the fields and shownRow_ as they are, so 修改 still acts on the
    // drug shown.
    if (selected.isEmpty())
        return;
    const int r = selected.first()->row();
    QLineEdit *const edits[columnCount] = {编辑框_名称, 编辑框_首拼, 编辑框_零售价, 编辑框_库存, 编辑框_预警,
                                           编辑框_包装, 编辑框_规格, 编辑框_剂型2, 编辑框_用法};
    for (int c = 0; c < columnCount; ++c) {
        // The four package boxes are disabled and empty for herbal drugs, so values stored in
        // those columns are not copied into them.
        if (c >= 5 && herbal())
            continue;
        edits[c]->setText(表格_药品->item(r, c)->text());
    }
    shownRow_ = 表格_药品->item(r, 0)->data(Qt::UserRole).toLongLong();
    // A selected drug starts with its stored initials, but editing its name replaces them with
    // initials made from the new name.
    initialsFollowName_ = true;
    // Needed for herbal drugs, whose unit comes from the name: setText on the name box does not
    // trigger onNameEdited.
    showStockUnit();
}

void DrugMaintenanceWindow::onNameEdited()
{
    // The initials follow the typed name until the user types initials of their own.
    if (initialsFollowName_) {
        const QString name = 编辑框_名称->text().trimmed();
        // The dose is cut off a herbal name first, so 黄芪 15g gives the initials of 黄芪 alone. Other
        // kinds use the whole name.
        编辑框_首拼->setText(取汉字首拼(herbal() ? 取药品名称(name) : name, 1, 1));
    }
    showStockUnit();
}

void DrugMaintenanceWindow::onInitialsEdited()
{
    // Emptied by the user, the box follows the name again.
    initialsFollowName_ = 编辑框_首拼->text().isEmpty();
}

bool DrugMaintenanceWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Initials filled from the name are a proposal: entering the box selects them, so what
    // the user types replaces them instead of going after them ("hz" + "hz").
    if (watched == 编辑框_首拼 && event->type() == QEvent::FocusIn && initialsFollowName_ &&
        !编辑框_首拼->text().isEmpty()) {
        // After the mouse press that brought the focus has placed the cursor.
        QTimer::singleShot(0, 编辑框_首拼, [box = 编辑框_首拼] { box->selectAll(); });
    }
    // The event is passed on, not consumed, so the box still handles its focus as usual.
    return QDialog::eventFilter(watched, event);
}

void DrugMaintenanceWindow::showStockUnit()
{
    // Stock is kept in the table's unit: kilograms for herbal drugs dosed in grams.
    QString unit;
    // 黄芪 15g has the unit g, shown as 千克; 大枣 3枚 shows 枚 unchanged. A herbal name without a dose
    // leaves the label blank.
    if (herbal()) {
        取药品数量(编辑框_名称->text(), unit);
        if (unit.toLower() == QStringLiteral("g"))
            unit = QStringLiteral("千克");
    } else {
        unit = 编辑框_包装->text().trimmed();
    }
    标签_库存单位->setText(unit);
}

// Reads and checks the fields in turn, stopping at the first problem with a message and the focus
// on a box. On false, drug may be partly filled and must not be used. exceptRow is the rowid being
// changed, or -1 for a new drug.
bool DrugMaintenanceWindow::typedDrug(qint64 exceptRow, TypedDrug &drug)
{
    const auto refuse = [](const QString &text, QLineEdit *edit) {
        platform::messageBox(text, 16);
        edit->setFocus();
        return false;
    };
    // Checked first, because the duplicate search below and the callers' SQL need an existing
    // table. An empty problem text means the setting itself is missing.
    const platform::DrugTable checked = drugTableOfKind(connection_, 组合框_药品类别->currentText());
    if (checked.name.isEmpty())
        return refuse(checked.problem.isEmpty() ? QStringLiteral("  配置文件中未设置该类药品的对应表名！") : checked.problem,
                      编辑框_名称);
    drug.name = 编辑框_名称->text().trimmed();
    if (drug.name.isEmpty())
        return refuse(QStringLiteral("  请输入药品名称！"), 编辑框_名称);
    drug.initials = 编辑框_首拼->text().trimmed();
    // Initials left blank are made from the name, by the same rule as while typing, so the drug
    // can still be found by them.
    if (drug.initials.isEmpty())
        drug.initials = 取汉字首拼(herbal() ? 取药品名称(drug.name) : drug.name, 1, 1);
    if (!herbal()) {
        drug.package = 编辑框_包装->text().trimmed();
        drug.specification = 编辑框_规格->text().trimmed();
        drug.dosageForm = 编辑框_剂型2->text().trimmed();
        drug.usage = 编辑框_用法->text().trimmed();
    }
    for (const QString &text : {drug.name, drug.package, drug.specification, drug.dosageForm, drug.usage}) {
        if (holdsSeparator(text))
            return refuse(QStringLiteral("  药品信息中不能含有字符“|”！"), 编辑框_名称);
    }
    bool ok = false;
    const std::pair<QLineEdit *, double *> amounts[] = {
        {编辑框_零售价, &drug.retailPrice}, {编辑框_库存, &drug.stock}, {编辑框_预警, &drug.warning}};
    // An empty box passes as 0. Text that is no number, or a negative one, is refused with the
    // focus on the very box that holds it.
    for (const auto &[edit, value] : amounts) {
        *value = typedAmount(edit->text(), &ok);
        if (!ok)
            return refuse(QStringLiteral("  零售价、库存和预警请输入不小于0的数字！"), edit);
    }
    // Reads the whole table without the search text, so a drug hidden by the search still counts
    // as a duplicate. The row being changed may keep its own name.
    for (const DrugRow &d : readDrugRows(connection_, table())) {
        if (d.name == drug.name && d.row != exceptRow)
            return refuse(QStringLiteral("  药品 [ %1 ] 已存在，请勿重复录入！").arg(drug.name), 编辑框_名称);
    }
    return true;
}

void DrugMaintenanceWindow::onAddClicked()
{
    TypedDrug drug;
    if (!typedDrug(-1, drug))
        return;
    // A table name cannot be bound as a parameter, so it is quoted into the statement, while the
    // typed values are bound and need no quoting.
    const bool added = connection_.execute(
        QStringLiteral("INSERT INTO %1 (\"名称\", \"检索\", \"零售价\", \"库存\", \"预警\", \"包装\", \"规格\", \"剂型2\", "
                       "\"用法\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(platform::quoteIdentifier(table())),
        {drug.name, drug.initials, drug.retailPrice, drug.stock, drug.warning, drug.package, drug.specification,
         drug.dosageForm, drug.usage});
    if (!added) {
        platform::messageBox(QStringLiteral("  药品添加失败！"), 16);
        return;
    }
    编辑框_检索->clear(); // shows every drug, the new one among them
    qint64 row = -1;
    // Finds the new drug's rowid by its name, taking the last match in table order. -1 remains if
    // it is not there, and reload then keeps the drug shown before.
    for (const DrugRow &d : readDrugRows(connection_, table()))
        row = d.name == drug.name ? d.row : row;
    // Makes the added drug the shown one, so a following 修改 changes it. The fields keep what was
    // typed.
    reload(row);
}

void DrugMaintenanceWindow::onChangeClicked()
{
    // The target is the drug whose values fill the fields, not the table's selection, so the
    // edited values go back to the row they came from.
    const qint64 row = shownRow_;
    if (row < 0) {
        platform::messageBox(QStringLiteral("  请先选择需要修改的药品！"), 16);
        return;
    }
    TypedDrug drug;
    if (!typedDrug(row, drug))
        return;
    const QString tableName = platform::quoteIdentifier(table());
    // Herbal rows keep the package columns they have.
    const bool changed =
        herbal() ? connection_.execute(QStringLiteral("UPDATE %1 SET \"名称\" = ?, \"检索\" = ?, \"零售价\" = ?, "
                                                      "\"库存\" = ?, \"预警\" = ? WHERE rowid = ?")
                                           .arg(tableName),
                                       {drug.name, drug.initials, drug.retailPrice, drug.stock, drug.warning, row})
                 : connection_.execute(QStringLiteral("UPDATE %1 SET \"名称\" = ?, \"检索\" = ?, \"零售价\" = ?, "
                                                      "\"库存\" = ?, \"预警\" = ?, \"包装\" = ?, \"规格\" = ?, "
                                                      "\"剂型2\" = ?, \"用法\" = ? WHERE rowid = ?")
                                           .arg(tableName),
                                       {drug.name, drug.initials, drug.retailPrice, drug.stock, drug.warning,
                                        drug.package, drug.specification, drug.dosageForm, drug.usage, row});
    // A drug deleted meanwhile (at another workstation) is not changed: told, not passed over.
    if (!changed || connection_.changedRows() != 1) {
        platform::messageBox(QStringLiteral("  药品修改失败！"), 16);
        // The list shows the table as it is now; what was typed stays, so it can be added anew.
        QLineEdit *const edits[] = {编辑框_名称, 编辑框_首拼, 编辑框_零售价, 编辑框_库存, 编辑框_预警,
                                    编辑框_包装, 编辑框_规格, 编辑框_剂型2, 编辑框_用法};
        // Copied before the reload, because reload empties the fields when the drug is no longer
        // listed. In that case shownRow_ is -1 afterwards and the restored text counts as a new
        // drug.
        QStringList typed;
        for (QLineEdit *e : edits)
            typed << e->text();
        reload();
        for (int c = 0; c < typed.size(); ++c)
            edits[c]->setText(typed[c]);
        return;
    }
    // If neither the new name nor the new initials match the search, the drug is no longer listed
    // and the fields are emptied.
    reload(row);
}

void DrugMaintenanceWindow::onDeleteClicked()
{
    const qint64 row = shownRow_;
    // Covers two cases at once: no drug shown, and a shown drug that the table does not list.
    const int tableRow = tableRowOf(row);
    if (tableRow < 0) {
        platform::messageBox(QStringLiteral("  请先选择需要删除的药品！"), 16);
        return;
    }
    // The name comes from the table, not from the name box, which may hold unsaved edits; the
    // question thus names the row that will be deleted.
    const QString name = 表格_药品->item(tableRow, 0)->text();
    if (platform::messageBox(QStringLiteral("  确认删除药品 [ %1 ] 吗？").arg(name), 36) != platform::AnswerYes)
        return;
    if (!connection_.execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(platform::quoteIdentifier(table())),
                             {row})) {
        platform::messageBox(QStringLiteral("  药品删除失败！"), 16);
        return;
    }
    showNoDrug();
    reload();
}

// argument: the program passes an empty text and the window uses none.
PACKAGE_EXPORT void 药品维护(const QString &argument, const QString &password, const QString &databaseKind)
{
    runDrugWindow<DrugMaintenanceWindow>(password, databaseKind);
}
PACKAGE_CHECK_TYPE(药品维护);
