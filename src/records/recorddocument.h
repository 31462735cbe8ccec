#pragma once
// What the record document holds: every load sets the protection that belongs to what is
// loaded, a stored page that cannot be read is said so and never saved over, and typed text
// is not thrown away without a question.
#include <QByteArray>

namespace records {

// A stored page of the current in-patient, protected while the patient awaits settlement.
// False, with a message, when the bytes cannot be read: the blank page shown then is refused
// by the save until another page is loaded.
bool loadPatientPage(const QByteArray &bytes);
// A stored outpatient record: written; refused bytes as for a patient page.
bool loadOutpatientRecordPage(const QByteArray &bytes);
// A new page made from a format template: written, whatever the patient's state.
void loadNewPage(const QByteArray &templateBytes);
// A format template, the reference document: written. False when the bytes could not be read
// (an empty document is shown then).
bool loadWritableDocument(const QByteArray &bytes);
// A sample document (an empty block gives an empty document): protected, as samples are
// only read. False when the bytes could not be read.
bool loadSampleDocument(const QByteArray &bytes);
// A file was opened into the record document: written.
void fileLoaded();

// True while the page shown is a stored page that could not be read.
bool shownPageUnreadable();
// Says why the save is refused and returns false while the page shown could not be read.
bool pageMayBeSaved();

// Asks "当前病历尚未保存，是否保存？" when the record document holds unsaved changes. 是 saves
// as the bar shown does and goes on when that stored the page, 否 goes on, 取消 stays.
// True when the caller may go on and replace the document.
bool mayLeaveRecordDocument();

// A refused keystroke in the record document shows a status-bar text; the close of the
// main window asks the question first.
void bindRecordDocument();

} // namespace records
