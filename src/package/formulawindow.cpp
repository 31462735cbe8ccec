// 方剂: the formula library window; its choice goes to the clipboard.
#include "formulawindow.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <type_traits>

#include "packagedatabase.h"
#include "packageexport.h"
#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"

PACKAGE_EXPORT QString 取汉字首拼(const QString &name, int lowerCase, int keepLatin);

// Loads the whole formula table in rowid order, so the window can search in memory after the
// connection is closed. A query that does not open gives an empty list.
QList<Formula> readFormulas(platform::DatabaseConnection &connection)
{
    QList<Formula> formulas;
    platform::RecordSet records;
    records.bind(connection);
    if (records.open(QStringLiteral("SELECT \"方名\", \"组成\", \"用法\" FROM \"其他药物\" ORDER BY rowid"))) {
        for (; !records.isAtEnd(); records.moveNext()) {
            Formula f;
            f.name = records.text(QStringLiteral("方名"));
            f.composition = records.text(QStringLiteral("组成"));
            f.usage = records.text(QStringLiteral("用法"));
            // The initials are worked out from the name on loading, not read from the table, and
            // serve only the search.
            f.initials = 取汉字首拼(f.name, 1, 1);
            formulas << f;
        }
    }
    records.close();
    return formulas;
}

// The text may stand anywhere in the name but must begin the initials, and case is ignored. With
// initials "abc", "AB" matches and "bc" does not, unless the name itself contains it. An empty
// text matches every formula.
bool formulaMatches(const Formula &formula, const QString &text)
{
    return text.isEmpty() || formula.name.contains(text, Qt::CaseInsensitive)
        || formula.initials.startsWith(text, Qt::CaseInsensitive);
}

// Joins the parts as name：composition/usage, the form that ends up on the clipboard. The
// separators stay even when a part is empty, so a formula without usage ends in "/".
QString formulaText(const Formula &formula)
{
    return formula.name + QStringLiteral("：") + formula.composition + QStringLiteral("/") + formula.usage;
}

// Takes over the loaded formulas and needs no database afterwards. The list items refer to
// formulas by their index in formulas_, so that list must not be reordered or shortened while the
// window is open.
FormulaWindow::FormulaWindow(QList<Formula> formulas, QWidget *parent)
    : QDialog(parent), formulas_(std::move(formulas))
{
    setWindowTitle(QStringLiteral("方剂"));
    resize(560, 460);
    编辑框_检索 = new QLineEdit(this);
    编辑框_检索->setPlaceholderText(QStringLiteral("方名或首拼"));
    列表框_方剂 = new QListWidget(this);
    编辑框_组成 = new QPlainTextEdit(this);
    编辑框_用法 = new QPlainTextEdit(this);
    按钮_确定 = new QPushButton(QStringLiteral("确定"), this);
    按钮_关闭 = new QPushButton(QStringLiteral("关闭"), this);
    编辑框_检索->setObjectName(QStringLiteral("编辑框_检索"));
    列表框_方剂->setObjectName(QStringLiteral("列表框_方剂"));
    编辑框_组成->setObjectName(QStringLiteral("编辑框_组成"));
    编辑框_用法->setObjectName(QStringLiteral("编辑框_用法"));
    按钮_确定->setObjectName(QStringLiteral("按钮_确定"));
    按钮_关闭->setObjectName(QStringLiteral("按钮_关闭"));
    for (QPlainTextEdit *e : {编辑框_组成, 编辑框_用法})
        e->setReadOnly(true);
    // Enter in the search box already chooses through returnPressed; an auto-default button would
    // be pressed by the same key as well.
    for (QPushButton *b : {按钮_确定, 按钮_关闭})
        b->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("检索："), this), 0, 0);
    layout->addWidget(编辑框_检索, 0, 1);
    // The list spans rows 1 to 4 so that it stands beside both labels and both text boxes.
    layout->addWidget(列表框_方剂, 1, 0, 4, 2);
    layout->addWidget(new QLabel(QStringLiteral("组成："), this), 1, 2);
    layout->addWidget(编辑框_组成, 2, 2);
    layout->addWidget(new QLabel(QStringLiteral("用法："), this), 3, 2);
    layout->addWidget(编辑框_用法, 4, 2);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(按钮_确定);
    buttons->addWidget(按钮_关闭);
    layout->addLayout(buttons, 5, 0, 1, 3);

    connect(编辑框_检索, &QLineEdit::textChanged, this, [this] { reload(); });
    // Enter in the search box picks the formula shown.
    connect(编辑框_检索, &QLineEdit::returnPressed, this, [this] { onChooseClicked(); });
    connect(列表框_方剂, &QListWidget::currentRowChanged, this, [this] { onSelected(); });
    connect(列表框_方剂, &QListWidget::itemDoubleClicked, this, [this] { onChooseClicked(); });
    connect(按钮_确定, &QPushButton::clicked, this, [this] { onChooseClicked(); });
    // Closing rejects the dialog, which is how 方剂 tells it from a choice made through accept().
    connect(按钮_关闭, &QPushButton::clicked, this, &QDialog::reject);
    reload();
    编辑框_检索->setFocus();
}

// Refilters the loaded formulas by the search text, selects the first match and shows its details.
void FormulaWindow::reload()
{
    // Clearing the list and selecting a row would each signal a change; with signals blocked,
    // onSelected() runs just once, at the end.
    QSignalBlocker blocker(列表框_方剂);
    列表框_方剂->clear();
    const QString text = 编辑框_检索->text().trimmed();
    for (qsizetype i = 0; i < formulas_.size(); ++i) {
        if (formulaMatches(formulas_[i], text)) {
            auto *item = new QListWidgetItem(formulas_[i].name, 列表框_方剂);
            // Stores the index in formulas_, because positions shift under a filter: if formulas 0
            // and 3 match, the second item must lead to formula 3.
            item->setData(Qt::UserRole, qlonglong(i));
        }
    }
    // The first formula found is shown at once, so one match needs no click.
    if (列表框_方剂->count() > 0)
        列表框_方剂->setCurrentRow(0);
    blocker.unblock();
    // Called directly since the blocked signals are not sent later. With no match it empties both
    // text boxes, so the previous formula's details do not linger.
    onSelected();
}

void FormulaWindow::onSelected()
{
    const QListWidgetItem *item = 列表框_方剂->currentItem();
    // The null pointer stands for no selection and makes both boxes empty.
    const Formula *f = item ? &formulas_[item->data(Qt::UserRole).toLongLong()] : nullptr;
    编辑框_组成->setPlainText(f ? f->composition : QString());
    编辑框_用法->setPlainText(f ? f->usage : QString());
}

void FormulaWindow::onChooseClicked()
{
    const QListWidgetItem *item = 列表框_方剂->currentItem();
    if (!item) {
        platform::messageBox(QStringLiteral("  请先选择方剂！"), 16);
        return;
    }
    // The text must be stored before accept() closes the dialog, because the caller asks for it
    // once the modal run has returned.
    chosen_ = formulaText(formulas_[item->data(Qt::UserRole).toLongLong()]);
    accept();
}

// argument: the program passes an empty text and the window uses none. The caller reads the
// clipboard after the window has closed, so a window closed without a choice leaves it empty
// rather than handing over whatever was copied before.
PACKAGE_EXPORT void 方剂(const QString &argument, const QString &password, const QString &databaseKind)
{
    QClipboard *clipboard = QApplication::clipboard();
    platform::DatabaseConnection connection;
    // A database that does not open counts as no choice, so the clipboard is emptied here too.
    if (!openPackageDatabase(password, databaseKind, connection)) {
        clipboard->clear();
        return;
    }
    // The formulas are read in full before the disconnect below, so the connection is not held
    // while the user browses.
    FormulaWindow window(readFormulas(connection));
    connection.disconnect();
    // Both conditions are needed for a choice: the dialog was accepted and there is text to hand
    // over.
    if (platform::runModalForm(window) == QDialog::Accepted && !window.chosenText().isEmpty())
        clipboard->setText(window.chosenText());
    else
        clipboard->clear();
}
PACKAGE_CHECK_TYPE(方剂);
