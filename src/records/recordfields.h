#pragma once
// The places a record template provides for the current patient's data: named fields, the
// first cell of a named table, placeholders in braces, and the death record's page header.
#include <QDate>
#include <QString>

namespace platform {
class DocumentComponent;
class EditObject;
class PageObject;
} // namespace platform

namespace records {

// A date as "2015年5月2日": year, month and day without leading zeros.
QString yearMonthDayText(const QDate &date);

// Writes the places of the record type from currentPatient into the document: fields, table
// cells and the header go through the edit and page objects, placeholders through `document`.
// Ends with resetAfterLoad(false) and clear() on `document`, whatever the type.
void writeRecordPlaces(platform::DocumentComponent &document, platform::EditObject &edit,
                       platform::PageObject &page, const QString &recordType);

// The outpatient record's fields, between two resetAfterLoad(false); no clear().
void writeOutpatientRecordPlaces(platform::DocumentComponent &document, platform::EditObject &edit);

} // namespace records
