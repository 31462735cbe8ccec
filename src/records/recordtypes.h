#pragma once
// Record types, keys and titles: what ties a stored page to its patient and its type.
#include <QDateTime>
#include <QString>

namespace records {

// Empties recordTypeNames and appends the 18 built-in record types in their fixed order.
void buildRecordTypeNames();

// The patient's key in the record tables: name followed by the decimal number.
QString recordKey(const QString &name, qint64 number);
// The key of the current in-patient.
QString currentInpatientKey();

// True for the three record types whose pages are stamped with their time of saving.
bool isTimeStampedPrescriptionType(const QString &recordType);
// The 标题 of an in-patient page saved at `now`.
QString inpatientRecordTitle(const QString &key, const QString &recordType, const QDateTime &now);

} // namespace records
