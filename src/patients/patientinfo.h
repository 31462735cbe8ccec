#pragma once
// Filling the current patient from the database and the information text under the trees.
#include <QDateTime>
#include <QString>

namespace patients {

// Fills currentPatient from the row of the state's patient table with this 编号, writes the
// in-patient information text into 编辑框_led and returns the record key.
QString showInpatientInfo(const QString &name, qint64 id);

struct OutpatientRow {
    QString sex;
    qint64 age = 0;
    qint64 outpatientNumber = 0;
    QString address;
    QString diagnosis;
    QDateTime visitDate;
    QString medicalCardNumber;
    QString phone;
    QString deviceNumber;
};
// Reads the 门诊病人 row with this 编号 and 姓名; `name` becomes the row's 姓名. Values not
// read keep what `row` held.
void readOutpatientRow(qint64 id, QString &name, OutpatientRow &row);

// Fills the outpatient fields of currentPatient, writes the outpatient information text and
// returns the record key; `outpatientNumber` receives the row's 门诊号.
QString showOutpatientInfo(QString &name, qint64 id, qint64 &outpatientNumber);

// The two information texts, lines joined by CR LF.
QString inpatientInfoText();
QString outpatientInfoText();

} // namespace patients
