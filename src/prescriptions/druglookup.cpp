#include "prescriptions/druglookup.h"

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
    static QString reported;
    if (!problem.isEmpty() && problem != reported)
        platform::messageBox(problem, 16);
    reported = problem;
}

} // namespace

void onDrugCategorySelected()
{
    MainWindow &w = mainWindow();
    if (currentPrescriptionCategory == QStringLiteral("西医处方") && w.组合框1->selectedIndex() == HerbalDrugs) {
        platform::messageBox(QStringLiteral("  当前开具西医处方，不能使用中草药。"), 16);
        w.组合框1->selectItem(WesternDrugs);
        return;
    }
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
