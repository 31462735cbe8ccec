#pragma once
// The sample cases: read-only sample patients by department (table 模板库) with their record
// documents (示例病历), listed on left page 1 and read on the record page under the
// sample-case bar. Nothing here writes to the database.
#include <QDateTime>
#include <QString>

namespace records {

// One sample patient as the information box shows it.
struct SamplePatient {
    QString name; // 文本
    QString sex;
    qint64 age = 0;
    qint64 inpatientNumber = 0; // 住院号
    QString address;
    QString diagnosis;
    QDateTime admissionDate;
    QString bed;
    QString ward;
    QString medicalCardNumber;
};

// The sample form of the patient information text: its lines joined by CR LF, with a CR LF
// after the last one.
QString sampleInfoText(const SamplePatient &patient);

// Lists the department's sample patients in 树型框_示例病例, with their count in 标签5.
void showSampleCases(const QString &department);
// A sample patient picked: its data in the information box, its documents in 组合框2.
void onSampleCaseSelected();
// Lists the documents of the sample patient in 组合框2 and opens the first.
void showSampleRecords(qint64 inpatientNumber);
// A document picked in 组合框2: shown in the record document, protected.
void onSampleRecordSelected();

void onMenuSamplesInternalMedicine();
void onMenuSamplesSurgery();
void onMenuSamplesGynecology();
void onMenuSamplesOrthopedics();

// Connects the menu 示例病例, the sample tree and 组合框2.
void bindSampleCases();

} // namespace records
