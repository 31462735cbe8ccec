#include "prescriptions/outpatientprescriptiontree.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "platform/database/pagedquery.h"
#include "platform/database/sqlvalue.h"
#include "platform/dialogs.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/tabpages.h"

namespace prescriptions {
namespace {

void clearTree()
{
    mainWindow().树型框_门诊处方->removeAllItems();
    QApplication::processEvents();
}

// The children of the root have none of their own: expanding the root expands every item.
// (An empty tree has no item 0 and expands nothing.)
void expandTree()
{
    mainWindow().树型框_门诊处方->expandItem(0);
}

// What the user asked for last. Clearing the tree lets pending events run, and a key typed
// then asks again: that newer request replaces the one under way instead of nesting in it.
enum class Request { None, Initials, All };
Request pending = Request::None;
bool rebuilding = false;

void rebuild(Request request)
{
    pending = request;
    if (rebuilding)
        return;
    const QScopedValueRollback<bool> guard(rebuilding, true);
    while (pending != Request::None) {
        const Request current = pending;
        pending = Request::None;
        // An emptied box empties the tree; load-all lists everything with the box emptied.
        if (current == Request::Initials && mainWindow().编辑框_门诊首拼检索1->text().isEmpty()) {
            clearTree();
            continue;
        }
        reloadOutpatientPrescriptionTree();
        if (pending == Request::None)
            expandTree();
    }
}

} // namespace

void reloadOutpatientPrescriptionTree()
{
    platform::TreeView *tree = mainWindow().树型框_门诊处方;
    clearTree();
    if (rebuilding && pending != Request::None)
        return;
    const int root = tree->addItem(-1, currentUser.doctorName, groupItemImage, 0);
    fillOutpatientPrescriptionTree(root);
}

void fillOutpatientPrescriptionTree(int parentItem)
{
    MainWindow &w = mainWindow();
    QString initials = w.编辑框_门诊首拼检索1->text();
    initials.removeIf([](QChar c) { return c.isSpace(); });

    const QString initialsColumn = platform::quoteIdentifier(QStringLiteral("首字母"));
    auto rows = std::make_shared<platform::PagedQuery>(w.数据库连接1, QStringLiteral("\"标题\", \"编号\""),
                                                       platform::quoteIdentifier(QStringLiteral("门诊处方")),
                                                       QStringLiteral("\"病历\" = ?"),
                                                       QVariantList{QStringLiteral("门诊处方")});
    if (initials.isEmpty()) {
        rows->orderByRowid();
    } else {
        // 首字母 starts with the initials, whatever the letter case: a range of the index, read
        // in its order a page at a time.
        rows->orderByStartIgnoringCase(initialsColumn, initials);
    }
    w.树型框_门诊处方->addItemsInPages(parentItem, [rows](QList<platform::TreeView::NewItem> &items, int count) {
        rows->readPage(count, [&items](const platform::RecordSet &row) {
            QString title = row.text(QStringLiteral("标题"));
            if (!title.isEmpty())
                items.append({std::move(title), 0, row.integer(QStringLiteral("编号"))});
        });
        return !rows->atEnd();
    });
}

void onPrescriptionInitialsChanged()
{
    rebuild(Request::Initials);
}

void onLoadAllPrescriptionsClicked()
{
    if (platform::messageBox(QStringLiteral("  加载全部会耗较长时间，请确认继续加载吗？"), 33) != platform::AnswerOk)
        return;
    mainWindow().编辑框_门诊首拼检索1->setText(QString());
    rebuild(Request::All);
}

void bindOutpatientPrescriptionTree()
{
    MainWindow &w = mainWindow();
    QObject::connect(w.编辑框_门诊首拼检索1, &QLineEdit::textChanged, &w, [] { onPrescriptionInitialsChanged(); });
    QObject::connect(w.按钮_加载全部, &QPushButton::clicked, &w, [] { onLoadAllPrescriptionsClicked(); });
    // Coming back to the page, no item is selected: the pane may show another prescription
    // now (one of the library), and a click on the item opened last must open it again.
    QObject::connect(w.高级选择夹_左, &QTabWidget::currentChanged, &w, [](int page) {
        if (hasMainWindow() && page == shell::OutpatientPrescriptions)
            mainWindow().树型框_门诊处方->setCurrentItem(-1);
    });
}

} // namespace prescriptions
