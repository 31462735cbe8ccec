#pragma once
// The program's global state, shared by every subsystem; created by initGlobals before the
// main window opens and released when the process ends. One thread: no locks.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "patients/currentpatient.h"
#include "records/recordmanager.h"
#include "shell/currentuser.h"

namespace platform {
class DocumentObject;
class EditObject;
class PageObject;
class SheetObject;
} // namespace platform

extern QString versionText;
extern std::unique_ptr<RecordManager> recordManager;
extern CurrentUser currentUser;
extern CurrentPatient currentPatient;
extern QString settingsFilePath;
extern QString materialsFilePath;
extern QString databasePassword;
extern QString startSystemSetting;
extern QString packageWindowArgument;
extern platform::DocumentObject *mainDocumentObject;
extern platform::DocumentObject *prescriptionDocumentObject;
extern platform::EditObject *mainEditObject;
extern platform::EditObject *prescriptionEditObject;
extern platform::PageObject *mainPageObject;
extern platform::PageObject *prescriptionPageObject;
extern platform::SheetObject *mainSheetObject;
extern int documentZoom;
extern int watermarkColour;
extern int chosenWatermarkColour;
extern int groupItemImage;
extern int patientState;
extern int inpatientSystemStartObject;
extern int outpatientSystemStartObject;
extern int newInpatientStartObject;
extern int newOutpatientStartObject;
extern int libraryStartObject;
extern int prescriptionsStartObject;
extern std::array<double, 7> drugGridColumnRatios;
extern int retailPriceColumnWidth;
extern int amountColumnWidth;
extern QStringList recordTypeNames;
extern QString currentRecordType;
extern QString currentPrescriptionCategory;
extern QByteArray parkedPrescriptionDocument;
extern int parkedLeftPage;
extern QStringList parkedPrescriptionNames;
extern QStringList libraryFolderNames;
extern QString sampleDepartment;
extern QString outpatientFormMode;
extern QString editedOutpatientItemText;
extern QString editedOutpatientOldName;
extern QString editedOutpatientOldKey;
extern qint64 editedOutpatientId;
extern qint64 editedInpatientId;
extern QString editedInpatientOldKey;
extern int admissionFormCloseArgument;
extern QString openedFilePath;
extern int boldClickCount;
extern QString signaturePicturePath;

// Gives every global its start value and creates recordManager.
void initGlobals();
// The exit clean-up: destroys recordManager and empties the state.
void releaseGlobals();
