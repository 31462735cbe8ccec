// 疾病名称管理: the maintenance window of table 疾病名称.
#include "diseasenameswindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <type_traits>

#include "diseasenames.h"
#include "packagedatabase.h"
#include "packageexport.h"
#include "platform/database/databaseconnection.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"

// Builds the widgets, lays them out and connects them before the first reload fills the list. The
// window keeps only a reference to the connection, so the caller's connection has to outlive it.
DiseaseNamesWindow::DiseaseNamesWindow(platform::DatabaseConnection &connection, QWidget *parent)
    : QDialog(parent), connection_(connection)
{
    setWindowTitle(QStringLiteral("疾病名称管理"));
    resize(420, 480);
    编辑框_检索 = new QLineEdit(this);
    列表框_疾病名称 = new QListWidget(this);
    编辑框_疾病名称 = new QLineEdit(this);
    按钮_添加 = new QPushButton(QStringLiteral("添加"), this);
    按钮_修改 = new QPushButton(QStringLiteral("修改"), this);
    按钮_删除 = new QPushButton(QStringLiteral("删除"), this);
    按钮_关闭 = new QPushButton(QStringLiteral("关闭"), this);
    编辑框_检索->setObjectName(QStringLiteral("编辑框_检索"));
    列表框_疾病名称->setObjectName(QStringLiteral("列表框_疾病名称"));
    编辑框_疾病名称->setObjectName(QStringLiteral("编辑框_疾病名称"));
    按钮_添加->setObjectName(QStringLiteral("按钮_添加"));
    按钮_修改->setObjectName(QStringLiteral("按钮_修改"));
    按钮_删除->setObjectName(QStringLiteral("按钮_删除"));
    按钮_关闭->setObjectName(QStringLiteral("按钮_关闭"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in a line edit
    // would then click one of these.
    for (QPushButton *b : {按钮_添加, 按钮_修改, 按钮_删除, 按钮_关闭})
        b->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("检索："), this), 0, 0);
    layout->addWidget(编辑框_检索, 0, 1);
    layout->addWidget(列表框_疾病名称, 1, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("疾病名称："), this), 2, 0);
    layout->addWidget(编辑框_疾病名称, 2, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {按钮_添加, 按钮_修改, 按钮_删除, 按钮_关闭})
        buttons->addWidget(b);
    layout->addLayout(buttons, 3, 0, 1, 2);

    // textChanged also fires when the code changes the text, so clearing the box in onAddClicked
    // refreshes the list just as typing does.
    connect(编辑框_检索, &QLineEdit::textChanged, this, [this] { reload(); });
    connect(列表框_疾病名称, &QListWidget::currentRowChanged, this, [this] { onSelected(); });
    connect(按钮_添加, &QPushButton::clicked, this, [this] { onAddClicked(); });
    connect(按钮_修改, &QPushButton::clicked, this, [this] { onRenameClicked(); });
    connect(按钮_删除, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
    connect(按钮_关闭, &QPushButton::clicked, this, &QDialog::accept);
    reload();
}

// Rebuilds the list from the table under the current search text. selectRow is a rowid, not a list
// position; if the search leaves that row out, no row is made current here.
void DiseaseNamesWindow::reload(qint64 selectRow)
{
    // Clearing the list and setting the current item would emit currentRowChanged and run
    // onSelected, which would overwrite the name box. With the signals held back, what the user
    // typed there survives each reload.
    QSignalBlocker blocker(列表框_疾病名称);
    列表框_疾病名称->clear();
    for (const DiseaseName &d : readDiseaseNames(connection_, 编辑框_检索->text().trimmed())) {
        auto *item = new QListWidgetItem(d.name, 列表框_疾病名称);
        item->setData(Qt::UserRole, d.row);
        if (d.row == selectRow)
            列表框_疾病名称->setCurrentItem(item);
    }
}

// The rowid comes from the item's own data, so the answer does not depend on the order or
// filtering of the list.
qint64 DiseaseNamesWindow::selectedRow() const
{
    const QListWidgetItem *item = 列表框_疾病名称->currentItem();
    return item ? item->data(Qt::UserRole).toLongLong() : -1;
}

void DiseaseNamesWindow::onSelected()
{
    if (const QListWidgetItem *item = 列表框_疾病名称->currentItem())
        编辑框_疾病名称->setText(item->text());
}

// Checks against the whole table, not the filtered list, so a duplicate that the search hides is
// still found. The comparison is exact, including letter case.
QString DiseaseNamesWindow::checkedName(qint64 exceptRow)
{
    const QString name = 编辑框_疾病名称->text().trimmed();
    if (name.isEmpty()) {
        platform::messageBox(QStringLiteral("  请输入疾病名称！"), 16);
        编辑框_疾病名称->setFocus();
        return {};
    }
    for (const DiseaseName &d : readDiseaseNames(connection_)) {
        if (d.name == name && d.row != exceptRow) {
            platform::messageBox(QStringLiteral("  疾病名称 [ %1 ] 已存在，请勿重复录入！").arg(name), 16);
            编辑框_疾病名称->setFocus();
            return {};
        }
    }
    return name;
}

void DiseaseNamesWindow::onAddClicked()
{
    // -1 stands for no row, so the name is compared with all the stored ones.
    const QString name = checkedName(-1);
    if (name.isEmpty())
        return;
    if (!connection_.execute(QStringLiteral("INSERT INTO \"疾病名称\" (\"疾病名称\") VALUES (?)"), {name})) {
        platform::messageBox(QStringLiteral("  疾病名称添加失败！"), 16);
        return;
    }
    // Clearing a filled search box already reloads through textChanged, but an empty one emits
    // nothing, so the reload below is needed in either case.
    编辑框_检索->clear(); // shows every name, the new one among them
    qint64 added = -1;
    // The new rowid is looked up by name; should several rows carry it, the last one in table
    // order wins.
    for (const DiseaseName &d : readDiseaseNames(connection_))
        added = d.name == name ? d.row : added;
    reload(added);
}

void DiseaseNamesWindow::onRenameClicked()
{
    const qint64 row = selectedRow();
    if (row < 0) {
        platform::messageBox(QStringLiteral("  请先选择需要修改的疾病名称！"), 16);
        return;
    }
    // Passing the row itself lets the user confirm an unchanged name without being told that it
    // already exists.
    const QString name = checkedName(row);
    if (name.isEmpty())
        return;
    // A name deleted meanwhile (at another workstation) is not renamed: told, and the name
    // typed stays in its box.
    if (!connection_.execute(QStringLiteral("UPDATE \"疾病名称\" SET \"疾病名称\" = ? WHERE rowid = ?"), {name, row})
        || connection_.changedRows() != 1) {
        platform::messageBox(QStringLiteral("  疾病名称修改失败！"), 16);
        reload();
        return;
    }
    // If the new name no longer matches the search, the row drops out of the list: with 感冒
    // searched, a row renamed to 咳嗽 is not shown.
    reload(row);
}

void DiseaseNamesWindow::onDeleteClicked()
{
    const qint64 row = selectedRow();
    if (row < 0) {
        platform::messageBox(QStringLiteral("  请先选择需要删除的疾病名称！"), 16);
        return;
    }
    // currentItem is not null here, because selectedRow gives -1 without one.
    const QString name = 列表框_疾病名称->currentItem()->text();
    if (platform::messageBox(QStringLiteral("  确认删除疾病名称 [ %1 ] 吗？").arg(name), 36) != platform::AnswerYes)
        return;
    if (!connection_.execute(QStringLiteral("DELETE FROM \"疾病名称\" WHERE rowid = ?"), {row})) {
        platform::messageBox(QStringLiteral("  疾病名称删除失败！"), 16);
        return;
    }
    // reload leaves the name box alone, so the deleted name has to be cleared here.
    编辑框_疾病名称->clear();
    reload();
}

// argument: the program passes an empty text and the window uses none.
PACKAGE_EXPORT void 疾病名称管理(const QString &argument, const QString &password, const QString &databaseKind)
{
    platform::DatabaseConnection connection;
    if (!openPackageDatabase(password, databaseKind, connection))
        return;
    // Declared after the connection and so destroyed before it, which keeps the window's reference
    // valid for its whole life.
    DiseaseNamesWindow window(connection);
    platform::runModalForm(window);
    connection.disconnect();
}
PACKAGE_CHECK_TYPE(疾病名称管理);
