#pragma once
// Opens, saves and deletes the in-patient record pages shown in the record document, and
// writes the patient's data into them. One instance, `recordManager`.
#include <QString>
#include <memory>

namespace platform {
class DocumentComponent;
}

class RecordManager {
public:
    virtual ~RecordManager() = default;

    virtual void destroy();
    virtual std::unique_ptr<RecordManager> copy() const;
    // Opens the patient's page of the record type: the stored row when it has a document,
    // else the template (an empty key means the template named like the type).
    virtual void openRecord(const QString &recordType, const QString &templateKey);
    // Stores the page shown under its title, replacing an older row of the same title.
    virtual void saveRecord();
    // Asks, then deletes the page; true when it counts as deleted.
    virtual bool deleteRecord(const QString &recordKey);
    // Writes the record type's places from the current patient, then resets the document.
    virtual void fillRecordFields(platform::DocumentComponent &document, const QString &recordType);
};
