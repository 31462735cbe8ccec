/*
 * Fills the shared currentUser with a fixed permission level, the doctor's name from the settings
 * file and two fixed titles, then shows the doctor and the first title in the main window.
 */
#include "shell/userandtitle.h"

#include "platform/settings.h"
#include "platform/ui/statusbarparts.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace shell {

QString windowTitleOf(const QString &systemTitle)
{
    return systemTitle + QStringLiteral(" v") + versionText;
}

void showUserAndTitle()
{
    MainWindow &w = mainWindow();
    currentUser.permissionLevel = 1;
    w.状态条1->setPartText(PermissionPart, QStringLiteral("当前权限：超级管理员"));
    currentUser.doctorName = platform::readSetting(settingsFilePath, QStringLiteral("医生姓名"), QStringLiteral("value"));
    currentUser.recordSystemTitle = QStringLiteral("Quorvel电子病历管理系统");
    currentUser.prescriptionSystemTitle = QStringLiteral("Quorvel电子处方管理系统");
    // Reads recordSystemTitle, so it has to follow the assignment above.
    w.setWindowTitle(windowTitleOf(currentUser.recordSystemTitle));
    w.状态条1->setPartText(DoctorPart, QStringLiteral("医师姓名：") + currentUser.doctorName);
}

} // namespace shell
