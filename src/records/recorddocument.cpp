#include "records/recorddocument.h"

#include <QFrame>
#include <QStatusBar>

#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/ui/statusbarparts.h"
#include "prescriptions/prescriptionchanges.h"
#include "records/formattemplates.h"
#include "records/outpatientrecord.h"
#include "records/recordmanager.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace records {
namespace {

// Set while the page shown is a stored page whose bytes were refused.
bool unreadablePageShown = false;

// Set while the document shown is a sample case, until anything else is loaded. A sample
// belongs to no patient and is read only: nothing of it is ever saved as a patient's page.
bool sampleShown = false;

constexpr int kRefusedTextMilliseconds = 4000;

// Pages of patients awaiting settlement are shown protected, as the listing shows them.
bool patientPagesProtected()
{
    return patientState == 3;
}

// A stored page: refused bytes are said, and the blank page shown then is never saved.
bool loadStoredPage(const QByteArray &bytes, bool protect)
{
    platform::DocumentComponent *document = mainWindow().办公组件;
    document->setDocumentMode(protect);
    unreadablePageShown = !document->loadBytes(bytes);
    if (unreadablePageShown)
        platform::messageBox(QStringLiteral("  该病历无法读取（已损坏，或由更新版本的程序保存），"
                                            "为保护原有病历，此页不能保存！"),
                             16);
    return !unreadablePageShown;
}

} // namespace

bool loadPatientPage(const QByteArray &bytes)
{
    return loadStoredPage(bytes, patientPagesProtected());
}

bool loadOutpatientRecordPage(const QByteArray &bytes)
{
    return loadStoredPage(bytes, false);
}

void loadNewPage(const QByteArray &templateBytes)
{
    loadWritableDocument(templateBytes);
}

bool loadWritableDocument(const QByteArray &bytes)
{
    platform::DocumentComponent *document = mainWindow().办公组件;
    document->setDocumentMode(false);
    const bool read = document->loadBytes(bytes);
    unreadablePageShown = false;
    return read;
}

bool loadSampleDocument(const QByteArray &bytes)
{
    platform::DocumentComponent *document = mainWindow().办公组件;
    document->setDocumentMode(true);
    unreadablePageShown = false;
    const bool read = document->loadBytes(bytes);
    sampleShown = true;
    return read;
}

void fileLoaded()
{
    mainWindow().办公组件->setDocumentMode(false);
    unreadablePageShown = false;
}

bool shownPageUnreadable()
{
    return unreadablePageShown;
}

bool pageMayBeSaved()
{
    if (!unreadablePageShown)
        return true;
    platform::messageBox(QStringLiteral("  当前病历未能读取，不能保存，以免覆盖原有病历！"), 16);
    return false;
}

bool mayLeaveRecordDocument()
{
    MainWindow &w = mainWindow();
    if (!w.办公组件->isModified())
        return true;
    // A mark put on a sample (a watermark) has nowhere to be saved: the save below would
    // store the sample as the page of the in-patient shown last.
    if (sampleShown) {
        w.办公组件->setModified(false);
        return true;
    }
    const int answer = platform::messageBox(QStringLiteral("当前病历尚未保存，是否保存？"), 35);
    if (answer == platform::AnswerNo) {
        // Given up: a view that only hides the page does not ask again at the next load.
        w.办公组件->setModified(false);
        return true;
    }
    if (answer != platform::AnswerYes)
        return false;
    if (!w.外形框3->isHidden())
        saveMaterialsOrReplaceTemplate();
    else if (!w.外形框7->isHidden())
        saveOutpatientRecord(); // the outpatient record: its own row, never an in-patient page
    else
        recordManager->saveRecord();
    // A save that stored nothing (refused, failed, answered No) keeps the text: stay.
    return !w.办公组件->isModified();
}

void bindRecordDocument()
{
    MainWindow &w = mainWindow();
    QObject::connect(w.办公组件, &platform::DocumentComponent::documentLoaded, &w, [] { sampleShown = false; });
    QObject::connect(w.办公组件, &platform::DocumentComponent::editRefused, &w, [] {
        mainWindow().状态条1->showMessage(QStringLiteral("  当前病历为只读，不能修改。"), kRefusedTextMilliseconds);
    });
    w.closeAllowed = [] { return mayLeaveRecordDocument() && prescriptions::mayLeavePrescriptionDocument(); };
}

} // namespace records
