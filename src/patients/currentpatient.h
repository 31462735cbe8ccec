#pragma once
#include <QDateTime>
#include <QString>

// The patient shown. An in-patient fills the in-patient fields, an outpatient the
// outpatient fields; fields a side does not read keep their values.
struct CurrentPatient {
    qint64 id = 0;                // 编号
    QString name;
    QString sex;
    qint64 age = 0;
    qint64 inpatientNumber = 0;   // 住院号
    qint64 outpatientNumber = 0;  // 门诊号
    QString address;
    QString diagnosis;
    QDateTime admissionDate;      // an outpatient's visit date
    QString bedNumber;
    QString attendingDoctor;
    QString ward;                 // 病室
    QString medicalCardNumber;
    QString phone;
    QString deviceNumber;
    QString recordKey;            // 姓名 + 住院号 or 门诊号
};
