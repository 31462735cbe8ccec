#pragma once
#include <QString>

// The workstation's doctor, filled at start-up.
struct CurrentUser {
    QString deviceNumber;           // written into 设备编号 of new rows; nothing sets it
    QString doctorName;             // settings 医生姓名/value
    int permissionLevel = 0;        // 1 = super administrator
    QString recordSystemTitle;      // title of the in-patient side
    QString prescriptionSystemTitle; // title of the outpatient side
};
