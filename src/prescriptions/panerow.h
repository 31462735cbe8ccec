#pragma once
// The row the prescription pane stores into: the one the left page shows, named by the
// selected item of 组合框_处方 (its text is the title; on the library page its value is
// the entry's id). The save button stores the document there, the import the document
// with its drug lines and dose count.
#include <QByteArray>
#include <QString>

#include "platform/database/sqlexecutor.h"

namespace prescriptions {

struct PaneRow {
    enum Kind {
        None,                   // the sample cases: nothing is stored
        LibraryEntry,           // 常用处方库
        OutpatientPrescription, // 门诊处方
        InpatientPage,          // the record table of the current patient state
    };
    Kind kind = None;
    QString title;
    qint64 libraryId = 0;
};

PaneRow paneRowOfLeftPage();

// A stored document the reader refused shows as an empty page: until another document is
// loaded into the pane, nothing is stored over the row it came from.
void markPaneDocumentUnreadable();
void clearPaneDocumentUnreadable();
bool paneDocumentUnreadable();
// False, after saying why, while the pane shows a document that could not be read.
bool paneDocumentMayBeStored();

// The update of the row's document. It must change a row: a title that names no stored
// row is a failed save.
platform::SqlStatement documentStore(const PaneRow &row, const QByteArray &document);
// The update an import makes: drug lines and dose count, and, except in the library (whose
// document only the save button writes), the document. It must change a row too.
platform::SqlStatement importStore(const PaneRow &row, const QByteArray &document, const QString &drugLines,
                                   qint64 doses);

} // namespace prescriptions
