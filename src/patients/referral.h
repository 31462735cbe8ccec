#pragma once
// Referring the selected in-patient to another doctor: the panel 外形框5 with the doctors of
// 权限管理, and the referral itself, which gives the patient row and every record row of the
// patient that doctor's 设备编号 and one new 编号.
#include <QString>

namespace patients {

// The text of a doctor's item of 组合框3: name, " ( ", device number, " ) ".
QString referralDoctorItem(const QString &doctorName, const QString &deviceNumber);

void onPopupInpatientReferral();
void onReferralDoctorSelected();

// Connects 登陆管理 > 转诊 and the choice of a doctor in 组合框3.
void bindReferral();

} // namespace patients
