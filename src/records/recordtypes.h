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
// What a title of the patient's page holds after the key: a record type, or a time-stamped
// prescription type with "|" and its time. Empty when the title is not a page of this key
// (张三1床5手术记录 is not a page of 张三1).
QString titleAfterKey(const QString &title, const QString &key);
// The record-type combo's text of a page: a prescription page by its title after the key, any
// other page by the first record type (in list order) its title holds.
QString itemTextOfPage(const QString &afterKey);
// The key at the start of a key or title replaced by another; the rest (a record type, a
// time) is kept as it is.
QString withKeyReplaced(const QString &text, const QString &oldKey, const QString &newKey);

} // namespace records
