#pragma once
// The workstation's user, the window title and the status bar.
#include <QString>

namespace shell {

// The parts of 状态条1, from the left.
enum StatusBarPart { DeviceNumberPart = 0, PermissionPart = 1, DoctorPart = 2 };

// Fills currentUser from the settings, titles the window with the in-patient system's title
// and shows the permission and the doctor in the status bar.
void showUserAndTitle();
// A system's window title: its title, " v" and the version text.
QString windowTitleOf(const QString &systemTitle);

} // namespace shell
