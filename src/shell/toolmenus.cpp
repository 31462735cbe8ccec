/*
 * Ties four menu items to their handlers: three pass the shared window argument, the database
 * password and the fixed database kind to a package window, the fourth shows a message box.
 * bindToolMenus finds each action by menu and caption, so a caption in its table has to match the
 * menu text exactly.
 */
#include "shell/toolmenus.h"

#include <QAction>
#include <QMenu>

#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace shell {
namespace {

const QString kDatabaseKind = QStringLiteral("access");

} // namespace

// The disease combos keep the names read at start-up until the next start.
void onMenuDiseaseNames()
{
    platform::package::疾病名称管理(packageWindowArgument, databasePassword, kDatabaseKind);
}

void onMenuDrugMaintenance()
{
    platform::package::药品维护(packageWindowArgument, databasePassword, kDatabaseKind);
}

void onMenuBatchHerbs()
{
    platform::package::批量管理药品(packageWindowArgument, databasePassword, kDatabaseKind);
}

void onMenuDeveloperInfo()
{
    const QString title = QStringLiteral("Quorvel电子病历管理系统");
    platform::messageBox(title, 64, title);
}

void bindToolMenus()
{
    MainWindow &w = mainWindow();
    const struct {
        QMenu *menu;
        const char *caption;
        void (*handler)();
    } items[] = {
        {w.维护, "疾病名称", onMenuDiseaseNames},
        {w.维护, "药品维护", onMenuDrugMaintenance},
        {w.维护, "中草药批量管理", onMenuBatchHerbs},
        {w.帮助, "开发者信息", onMenuDeveloperInfo},
    };
    // An item that menuItem does not find is skipped, so the remaining ones still get their
    // handlers.
    for (const auto &item : items) {
        if (QAction *action = w.menuItem(item.menu, QString::fromUtf8(item.caption)))
            QObject::connect(action, &QAction::triggered, &w, item.handler);
    }
}

} // namespace shell
