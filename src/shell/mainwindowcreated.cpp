// What the main window does when it is created, before it is shown.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include "patients/admissionform.h"
#include "patients/diseasecombos.h"
#include "patients/inpatienttree.h"
#include "patients/outpatientform.h"
#include "patients/outpatienttree.h"
#include "patients/patientdeletion.h"
#include "patients/patientmoves.h"
#include "patients/referral.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "platform/ui/indexedtoolbar.h"
#include "prescriptions/druggrid.h"
#include "prescriptions/outpatientprescriptiontree.h"
#include "prescriptions/panebindings.h"
#include "prescriptions/prescriptionlibrary.h"
#include "prescriptions/usagecombo.h"
#include "records/documentcommandbindings.h"
#include "records/formattemplates.h"
#include "records/formulas.h"
#include "records/outpatientrecord.h"
#include "records/recorddocument.h"
#include "records/recordpages.h"
#include "records/recordtypes.h"
#include "records/samplecases.h"
#include "shell/databasechannels.h"
#include "shell/globals.h"
#include "shell/initmainwindow.h"
#include "shell/mainwindow.h"
#include "shell/searchindexes.h"
#include "shell/startpage.h"
#include "shell/startup.h"
#include "shell/toolmenus.h"
#include "shell/userandtitle.h"
#include "shell/viewstate.h"

namespace shell {
namespace {

void writeDefaultSettings()
{
    QFile empty(settingsFilePath);
    if (empty.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        empty.close();
    const struct {
        const char *section, *key, *value;
    } defaults[] = {
        {"医生姓名", "value", "xx医生"},     {"医院名称", "value", "xx医院"},
        {"中草药", "对应表名", "中草药"},    {"中药", "对应表名", "药品"},
        {"西药", "对应表名", "药品0"},       {"首次进入界面", "value", "住院"},
        {"进价与零售价关系", "value", "1.4"},
    };
    for (const auto &d : defaults)
        platform::writeSetting(settingsFilePath, QString::fromUtf8(d.section), QString::fromUtf8(d.key),
                               QString::fromUtf8(d.value));
}

} // namespace

void onMainWindowCreated()
{
    MainWindow &w = mainWindow();
    const QString dataFolder = platform::dataFolder();
    // Patients' records: no other account on the machine may look into the folder.
    platform::makePrivateFolder(dataFolder);

    settingsFilePath = dataFolder + QStringLiteral("/配置.ini");
    materialsFilePath = dataFolder + QStringLiteral("/资料.ewd");
    if (!QFileInfo::exists(settingsFilePath))
        writeDefaultSettings();

    // The password lives in the key file, never in the settings file.
    const platform::KeyFileContents key = platform::readKeyFile();
    databasePassword = key.key;

    const QString databaseFile = databaseFilePath();
    if (!QFileInfo::exists(databaseFile)) {
        platform::messageBox(QStringLiteral("  未发现数据库！"), 16);
        platform::endProcess(0);
    }
    openDatabaseChannels(w, databaseFile, key);
    w.记录集1.bind(w.数据库连接1);
    w.记录集2.bind(w.数据库连接1);
    addMissingTables(w.数据库连接1, databaseFile, key.key);
    addMissingIndexes(w.外部数据库1);

    prescriptions::setupDrugGrid();
    records::buildRecordTypeNames();
    showUserAndTitle();
    emptyStartupStep();
    initMainWindow();
    prescriptions::fillUsageCombo();
    // The subsystems' handlers on the units of the form.
    records::bindRecordPages();
    prescriptions::bindPrescriptionPane();
    prescriptions::bindOutpatientPrescriptionTree();
    prescriptions::bindPrescriptionLibrary();
    records::bindRecordDocument();
    patients::bindInpatientTree();
    patients::bindAdmissionForm();
    patients::bindPatientMoves();
    patients::bindReferral();
    patients::bindPatientDeletion();
    patients::bindOutpatientTree();
    patients::bindOutpatientForm();
    records::bindOutpatientRecord();
    records::bindDocumentCommands();
    bindToolMenus();
    records::bindFormatTemplates();
    records::bindSampleCases();
    bindStartPage();

    startSystemSetting = platform::readSetting(settingsFilePath, QStringLiteral("首次进入界面"),
                                               QStringLiteral("value"), QStringLiteral("住院"));
    if (startSystemSetting == QStringLiteral("住院") || startSystemSetting.isEmpty())
        patients::reloadInpatientTree();
    else if (startSystemSetting == QStringLiteral("门诊"))
        onStartPageObjectClicked(outpatientSystemStartObject);

    onLeftTabChanged();
    records::fillFormulaCombo(w.组合框_常用药物);
    patients::fillDiseaseCombos(w.组合框5, w.组合框6);

    w.编辑框_住院首拼检索->setFocus();
    w.工具条1->setButtonVisible(24, false); // 文本菜单
    w.show();
    QApplication::processEvents();
}

} // namespace shell
