/*
 * Holds the storage of the program's shared state and the two functions that reset it. The initial
 * values written here last until initGlobals, which empties everything through releaseGlobals and
 * then creates the record manager. Start-up code fills in the rest, so a zero or null here often
 * means that the main window is not set up yet. A new global needs its own line in releaseGlobals,
 * or it keeps its old value through a reset.
 */
#include "shell/globals.h"

QString versionText;
std::unique_ptr<RecordManager> recordManager;
CurrentUser currentUser;
CurrentPatient currentPatient;
QString settingsFilePath;
QString materialsFilePath;
QString databasePassword;
QString startSystemSetting;
QString packageWindowArgument;
// Borrowed pointers: initMainWindow takes them from the two document components, and the reset
// sets them to null without deleting. They are null before that step.
platform::DocumentObject *mainDocumentObject = nullptr;
platform::DocumentObject *prescriptionDocumentObject = nullptr;
platform::EditObject *mainEditObject = nullptr;
platform::EditObject *prescriptionEditObject = nullptr;
platform::PageObject *mainPageObject = nullptr;
platform::PageObject *prescriptionPageObject = nullptr;
platform::SheetObject *mainSheetObject = nullptr;
// Zero until initMainWindow, which sets a zoom of 120 and the watermark colour 0xC0C0C0, a light
// grey.
int documentZoom = 0;
int watermarkColour = 0;
int chosenWatermarkColour = 0;
int groupItemImage = 0;
int patientState = 0;
// The values createObject returned for the start page's objects, kept to tell the objects apart
// later.
int inpatientSystemStartObject = 0;
int outpatientSystemStartObject = 0;
int newInpatientStartObject = 0;
int newOutpatientStartObject = 0;
int libraryStartObject = 0;
int prescriptionsStartObject = 0;
std::array<double, 7> drugGridColumnRatios{};
int retailPriceColumnWidth = 0;
int amountColumnWidth = 0;
QStringList recordTypeNames;
QString currentRecordType;
QString currentPrescriptionCategory;
QByteArray parkedPrescriptionDocument;
int parkedLeftPage = 0;
QStringList parkedPrescriptionNames;
QStringList libraryFolderNames;
QString sampleDepartment;
QString outpatientFormMode;
QString editedOutpatientItemText;
QString editedOutpatientOldName;
QString editedOutpatientOldKey;
qint64 editedOutpatientId = 0;
qint64 editedInpatientId = 0;
QString editedInpatientOldKey;
int admissionFormCloseArgument = 0;
QString openedFilePath;
int boldClickCount = 0;
QString signaturePicturePath;

void initGlobals()
{
    // Resetting first makes a second call start from the same state as the first; the old manager
    // is gone before the new one is made.
    releaseGlobals();
    recordManager = std::make_unique<RecordManager>();
}

void releaseGlobals()
{
    // Goes first, so the manager is destroyed while the other globals still hold their values.
    recordManager.reset();
    versionText.clear();
    currentUser = CurrentUser();
    currentPatient = CurrentPatient();
    settingsFilePath.clear();
    materialsFilePath.clear();
    databasePassword.clear();
    startSystemSetting.clear();
    packageWindowArgument.clear();
    mainDocumentObject = prescriptionDocumentObject = nullptr;
    mainEditObject = prescriptionEditObject = nullptr;
    mainPageObject = prescriptionPageObject = nullptr;
    mainSheetObject = nullptr;
    documentZoom = watermarkColour = chosenWatermarkColour = groupItemImage = patientState = 0;
    inpatientSystemStartObject = outpatientSystemStartObject = newInpatientStartObject = 0;
    newOutpatientStartObject = libraryStartObject = prescriptionsStartObject = 0;
    drugGridColumnRatios.fill(0.0);
    retailPriceColumnWidth = amountColumnWidth = 0;
    recordTypeNames.clear();
    currentRecordType.clear();
    currentPrescriptionCategory.clear();
    parkedPrescriptionDocument.clear();
    parkedLeftPage = 0;
    parkedPrescriptionNames.clear();
    libraryFolderNames.clear();
    sampleDepartment.clear();
    outpatientFormMode.clear();
    editedOutpatientItemText.clear();
    editedOutpatientOldName.clear();
    editedOutpatientOldKey.clear();
    editedOutpatientId = editedInpatientId = 0;
    editedInpatientOldKey.clear();
    admissionFormCloseArgument = 0;
    openedFilePath.clear();
    boldClickCount = 0;
    signaturePicturePath.clear();
}
