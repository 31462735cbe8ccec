#include "shell/toolmenus.h"

#include "patients/inpatienttree.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "platform/ui/combobox.h"
#include "prescriptions/usagecombo.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/menubinding.h"
#include "shell/userandtitle.h"

namespace shell {
namespace {

const QString kDatabaseKind = QStringLiteral("access");

} // namespace

void onMenuOperatingRules()
{
    platform::package::操作规范(packageWindowArgument, databasePassword, kDatabaseKind);
}

void onMenuDiseaseMapping()
{
    platform::package::中西疾病对照表();
}

void onMenuSolarTerms()
{
    platform::package::节气();
}

void onMenuLunarCalendar()
{
    platform::package::农历();
}

void onMenuTextConversion()
{
    platform::package::简易文本转换();
}

void onMenuJoaScore()
{
    platform::package::JOA评分表();
}

void onMenuCervicalSpondylosis()
{
    platform::package::颈椎病分析();
}

void onMenuHepatitisBPanel()
{
    platform::package::乙肝两对半结果();
}

// The disease combos keep the names read at start-up until the next start.
void onMenuDiseaseNames()
{
    platform::package::疾病名称管理(packageWindowArgument, databasePassword, kDatabaseKind);
}

void onMenuCommonDrugs()
{
    platform::package::常用药物维护(packageWindowArgument, databasePassword, kDatabaseKind);
}

void onMenuDrugMaintenance()
{
    platform::package::药品维护(packageWindowArgument, databasePassword, kDatabaseKind);
}

void onMenuBatchHerbs()
{
    platform::package::批量管理药品(packageWindowArgument, databasePassword, kDatabaseKind);
}

// The usage combo offers the texts as the window left them.
void onMenuUsageMethods()
{
    // The usage chosen or written for the prescription in hand outlives the refill.
    const QString usage = mainWindow().组合框7->currentText();
    platform::package::服用方法维护(packageWindowArgument, databasePassword, kDatabaseKind);
    prescriptions::fillUsageCombo();
    mainWindow().组合框7->setEditText(usage);
}

// The window may change this workstation's doctor: the status bar and the tree roots show
// the name read again.
void onMenuUserManagement()
{
    if (currentUser.permissionLevel != 1)
        return;
    platform::package::管理员权限管理(packageWindowArgument, databasePassword);
    showUserAndTitle();
    patients::reloadInpatientTree();
}

void onMenuDeveloperInfo()
{
    const QString title = QStringLiteral("Quorvel电子病历管理系统");
    platform::messageBox(title, 64, title);
}

void bindToolMenus()
{
    MainWindow &w = mainWindow();
    bindMenuItems({
        {w.工具, "节气", onMenuSolarTerms},
        {w.工具, "农历", onMenuLunarCalendar},
        {w.工具, "简易文本转换", onMenuTextConversion},
        {w.资料, "操作规范", onMenuOperatingRules},
        {w.资料, "JOA评分", onMenuJoaScore},
        {w.资料, "颈椎病分析", onMenuCervicalSpondylosis},
        {w.资料, "乙肝两对半", onMenuHepatitisBPanel},
        {w.资料, "中西医疾病对照", onMenuDiseaseMapping},
        {w.维护, "疾病名称", onMenuDiseaseNames},
        {w.维护, "常用药物维护", onMenuCommonDrugs},
        {w.维护, "药品维护", onMenuDrugMaintenance},
        {w.维护, "中草药批量管理", onMenuBatchHerbs},
        {w.维护, "服用方法维护", onMenuUsageMethods},
        {w.维护, "用户信息管理", onMenuUserManagement},
        {w.帮助, "开发者信息", onMenuDeveloperInfo},
    });
}

} // namespace shell
