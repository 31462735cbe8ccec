/*
 * Offers the formulas of table 其他药物 and puts the chosen one into a document at the caret. The
 * combo holds names only; composition and usage are read when a name is picked. The other way in
 * is the package's formula window, whose choice comes back as clipboard text.
 */
#include "records/formulas.h"

#include <QApplication>
#include <QClipboard>

#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "records/activedocument.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace records {

void fillFormulaCombo(platform::ComboBox *combo)
{
    combo->clear();
    platform::SqlExecutor &sql = mainWindow().外部数据库1;
    // Table order: the order the formulas were entered, not the order of the name index.
    const int cursor = sql.query(QStringLiteral("SELECT \"方名\" FROM \"其他药物\" ORDER BY rowid"));
    QStringList names;
    // A cursor of 0 means the query failed; the loop is then skipped and the combo stays empty.
    for (; cursor && !sql.queryAtEnd(cursor); sql.queryNext(cursor))
        names << sql.queryReadField(cursor, QStringLiteral("方名")).toString();
    sql.queryClose(cursor);
    combo->addItemTexts(names);
}

void onCommonDrugSelected()
{
    MainWindow &w = mainWindow();
    const int selected = w.组合框_常用药物->selectedIndex();
    // A negative index means that nothing is selected.
    if (selected < 0)
        return;
    const QString name = w.组合框_常用药物->itemText(selected);
    if (platform::messageBox(QStringLiteral("  确认要在光标处插入 [ ") + name + QStringLiteral(" ] 药品吗？"), 1)
        != platform::AnswerOk)
        return;
    platform::RecordSet &records = w.记录集1;
    // A formula deleted since start-up has no row: then nothing is inserted, not a lone "/".
    if (records.open(QStringLiteral("SELECT \"组成\", \"用法\" FROM \"其他药物\" WHERE \"方名\" = ?"), {name})
        && !records.isAtEnd()) {
        QString composition, usage;
        records.readText(QStringLiteral("组成"), composition);
        records.readText(QStringLiteral("用法"), usage);
        // Goes to the record document whichever page is shown, joined as composition, "/" and
        // usage.
        w.办公组件->insertTextAtCaret(composition + QStringLiteral("/") + usage);
    }
    records.close();
}

void onMenuFormulas()
{
    if (mainWindow().高级选择夹_主->currentPage() == 0) {
        platform::messageBox(QStringLiteral("  请将页面置于病历书写页后再使用本功能！"), 16);
        return;
    }
    // The window returns nothing directly, so the clipboard is read after this call.
    platform::package::方剂(packageWindowArgument, databasePassword, QStringLiteral("access"));
    QClipboard *clipboard = QApplication::clipboard();
    const QString chosen = clipboard->text();
    // Unlike the combo, this inserts into the active document, so on page 2 the text lands in the
    // prescription.
    if (const ActiveDocument d = activeDocument())
        d.component->insertTextAtCaret(chosen);
    // Runs even when no document took the text, so the formula does not linger for a later paste.
    clipboard->clear();
}

} // namespace records
