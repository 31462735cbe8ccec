/*
 * Runs the drug search. Each change of the search text looks up names in the table of the selected
 * drug kind and fills the suggestion list, and Enter on a suggestion leads to the same handler as
 * a click. SuggestionKeys moves the focus between the box and the list. Clearing the box is the
 * way to reset the search, since its change handler then hides and empties the list.
 */
#include "prescriptions/druglookup.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "prescriptions/drugtables.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace prescriptions {
namespace {

// Said once, not at every key typed while the settings stay as they are.
void reportDrugTableProblem(const QString &problem)
{
    // Holds the last problem between calls. A search without a problem resets it, so the same
    // message can appear again if the problem comes back later.
    static QString reported;
    if (!problem.isEmpty() && problem != reported)
        platform::messageBox(problem, 16);
    reported = problem;
}

} // namespace

namespace {

// Keys of the search box and of the suggestion list under it.
class SuggestionKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        MainWindow &w = mainWindow();
        platform::ListBox *list = w.列表框1;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == w.编辑框1) {
            if (key != Qt::Key_Down || list->isHidden() || list->itemCount() == 0)
                return false;
            list->setFocus();
            // A choice already made in the list is kept; otherwise the first item is chosen, so
            // that Enter works at once.
            if (list->selectedIndex() < 0)
                list->selectItem(0);
            return true;
        }
        if (watched != list)
            return false;
        if (key == Qt::Key_Escape) {
            list->hide();
            w.编辑框1->setFocus();
            return true;
        }
        // Enter is consumed even when nothing is chosen, so it goes no further than the list.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (list->selectedIndex() >= 0)
                onDrugSuggestionSelected();
            return true;
        }
        // Up, Down and the remaining keys are left to the list itself, which moves its selection.
        return false;
    }
};

} // namespace

void connectSuggestionKeys()
{
    MainWindow &w = mainWindow();
    // One filter serves both widgets and tells them apart by the watched object. The list owns it.
    auto *keys = new SuggestionKeys(w.列表框1);
    w.编辑框1->installEventFilter(keys);
    w.列表框1->installEventFilter(keys);
}

void onDrugCategorySelected()
{
    MainWindow &w = mainWindow();
    if (currentPrescriptionCategory == QStringLiteral("西医处方") && w.组合框1->selectedIndex() == HerbalDrugs) {
        platform::messageBox(QStringLiteral("  当前开具西医处方，不能使用中草药。"), 16);
        w.组合框1->selectItem(WesternDrugs);
        return;
    }
    // The suggestions came from the table of the former kind, so the search starts afresh.
    w.编辑框1->clear();
    w.编辑框1->setFocus();
}

void onDrugNameChanged()
{
    MainWindow &w = mainWindow();
    const QString text = w.编辑框1->text();
    if (text.isEmpty()) {
        w.列表框1->hide();
        w.列表框1->removeAllItems();
        return;
    }
    w.列表框1->show();
    const DrugTable table = usableDrugTable(w.数据库连接1, w.组合框1->selectedIndex());
    reportDrugTableProblem(table.problem);
    // Without a usable table no query is run and the list is shown empty.
    const QStringList names = table.name.isEmpty() ? QStringList()
                                                   : searchDrugNames(w.记录集1, table.name, text.trimmed());
    w.列表框1->removeAllItems();
    w.列表框1->addItems(names);
}

void onDrugMaintenanceClicked()
{
    // Nothing is reloaded afterwards: every search reads the tables anew.
    platform::package::药品维护(packageWindowArgument, databasePassword, QStringLiteral("access"));
}

} // namespace prescriptions
