/*
 * Starts a new document from a format template and stores it at once as a row of 门诊处方. The three
 * click handlers differ only in the constant they hand to startNewDocument, which asks about
 * unsaved changes, empties the drug grid and sets the category before the document is made.
 * createPrescriptionDocument then loads the template, fills its fields, inserts the row and lists
 * its title. The patient comes from the shared currentPatient, so that must be set before a
 * handler runs. The category left in currentPrescriptionCategory later steers the drug import.
 */
#include "prescriptions/prescriptioncreation.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/document/documentcomponent.h"
#include "platform/modulepackage.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "prescriptions/druggrid.h"
#include "prescriptions/drugtables.h"
#include "prescriptions/drugtotals.h"
#include "prescriptions/prescriptionchanges.h"
#include "records/recordtypes.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/tabpages.h"

namespace prescriptions {
namespace {

// The category is shown in 标签15 and tested by the drug import, drugKind is the item index for
// 组合框1, and templateKey finds the template and is stored as 处方类别.
struct NewDocument {
    const char *category;
    int drugKind;
    const char *templateKey;
};

// Here category and template key differ: the import sees 中医处方, while the template lookup and the
// stored row use 处方. In the other two kinds both texts are equal.
constexpr NewDocument tcmPrescription{"中医处方", HerbalDrugs, "处方"};
constexpr NewDocument westernPrescription{"西医处方", WesternDrugs, "西医处方"};
constexpr NewDocument certificate{"诊断证明", HerbalDrugs, "诊断证明"};

void startNewDocument(const NewDocument &kind)
{
    // Asked before anything is touched, because the steps below empty the grid and replace the
    // document. On a refusal grid, category and document stay as they were.
    if (!mayLeavePrescriptionDocument())
        return;
    MainWindow &w = mainWindow();
    emptyDrugGrid(*w.高级表格1);
    // Recomputed right after the grid is emptied, so total and count do not go on showing the
    // previous drugs.
    updatePrescriptionTotalAndCount();
    currentPrescriptionCategory = QString::fromUtf8(kind.category);
    w.标签15->setText(currentPrescriptionCategory);
    w.组合框4->selectItem(0);
    w.组合框1->selectItem(kind.drugKind);
    createPrescriptionDocument(QString::fromUtf8(kind.templateKey));
}

QString todayText(const char *pattern)
{
    return platform::DateFormatter::format(platform::DateFormatter::today(), QString::fromUtf8(pattern));
}

} // namespace

QByteArray formatTemplateBytes(const QString &templateKey)
{
    platform::RecordSet &rs = mainWindow().记录集1;
    QByteArray bytes;
    // isAtEnd is asked only when the query opened. A failed query and an unknown key both give
    // empty bytes, and the shared record set is closed either way.
    if (rs.open(QStringLiteral("SELECT \"A4数据\" FROM \"格式模板\" WHERE \"检索\" = ?"), {templateKey}) && !rs.isAtEnd())
        rs.readBytes(QStringLiteral("A4数据"), bytes);
    rs.close();
    return bytes;
}

void onOutpatientNewTcmPrescriptionClicked() { startNewDocument(tcmPrescription); }
void onOutpatientNewWesternPrescriptionClicked() { startNewDocument(westernPrescription); }
void onOutpatientNewCertificateClicked() { startNewDocument(certificate); }

void createPrescriptionDocument(const QString &templateKey)
{
    MainWindow &w = mainWindow();
    platform::TabControl *mainTab = w.高级选择夹_主;
    if (mainTab->isPageOff(shell::PrescriptionPage))
        mainTab->setPageOff(shell::PrescriptionPage, false);

    w.办公组件_处方->loadBytes(formatTemplateBytes(templateKey));
    if (templateKey == QStringLiteral("诊断证明"))
        fillCertificateFields();
    else
        fillPrescriptionFields();

    mainTab->setCurrentPage(shell::PrescriptionPage);
    // Pending events, repaints among them, run before the key, title and number are worked out, so
    // a handler that runs here can still affect what is stored.
    QApplication::processEvents();

    const QString key = records::recordKey(currentPatient.name, currentPatient.outpatientNumber);
    // Key and creation time are joined by a bar: key K at time T gives the title K|T. Save and
    // delete find the row by such a title.
    const QString title = key + u'|' + platform::package::取本地时间_组合();
    // One above the highest 编号 in the table: with 41 as the highest, the new row gets 42.
    const qint64 number = platform::package::读取数据库最大编号_编号(QStringLiteral("门诊处方"), w.记录集1) + 1;
    // getBytes is called after the fields were filled, so the stored row already holds the
    // patient's data and not the bare template.
    const bool stored = w.外部数据库1.execute(
        QStringLiteral("INSERT INTO \"门诊处方\" (\"首字母\", \"病历\", \"检索\", \"数据\", \"标题\", \"编号\", \"处方类别\") "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {platform::package::取汉字首拼(currentPatient.name, 1, 1), QStringLiteral("门诊处方"), key,
         w.办公组件_处方->getBytes(), title, number, templateKey});
    if (!stored) {
        // No title names the shown document, so neither save nor import writes it over
        // another prescription.
        w.组合框_处方->selectItem(-1);
        notePrescriptionShown();
        platform::messageBox(QStringLiteral("  新处方未能存入数据库，请稍后重试！\r\n") + w.外部数据库1.lastError(), 16);
        return;
    }
    // The value is 0 since outpatient rows are found by title. selectShownPrescriptionItem reads a
    // value of 0 as "no library prescription shown".
    w.组合框_处方->insertItemWithValue(0, title, 0);
    w.组合框_处方->selectItem(0);
    // The shown document is the stored one.
    w.办公组件_处方->setModified(false);
    // Must come after selectItem(0), because the row remembered is the one the left page and the
    // combo name at this moment.
    notePrescriptionShown();
}

void fillCertificateFields()
{
    platform::DocumentComponent &d = *mainWindow().办公组件_处方;
    const CurrentPatient &p = currentPatient;
    d.setFieldText(QStringLiteral("xm"), p.name);
    d.setFieldText(QStringLiteral("ll"), QString::number(p.age));
    d.setFieldText(QStringLiteral("xb"), p.sex);
    d.setFieldText(QStringLiteral("mzh"), QString::number(p.outpatientNumber));
    // Today's date goes in twice: whole into this field, and in parts into l, y and r below.
    d.setFieldText(QStringLiteral("yzsj"), todayText("%y-%m-%d"));
    d.setFieldText(QStringLiteral("zd"), p.diagnosis);
    d.setFieldText(QStringLiteral("l"), todayText("%y"));
    d.setFieldText(QStringLiteral("y"), todayText("%m"));
    d.setFieldText(QStringLiteral("r"), todayText("%d"));
    d.setFieldText(QStringLiteral("ys"), currentUser.doctorName);
}

void fillPrescriptionFields()
{
    MainWindow &w = mainWindow();
    // Without a patient shown the template stays as loaded, its fields unwritten; the caller still
    // stores it as a row.
    if (w.编辑框_led->toPlainText().isEmpty())
        return;
    platform::DocumentComponent &d = *w.办公组件_处方;
    const CurrentPatient &p = currentPatient;
    d.resetAfterLoad(false);
    d.setFieldText(QStringLiteral("XM"), p.name);
    d.setFieldText(QStringLiteral("LXDZ"), p.address);
    d.setFieldText(QStringLiteral("XB"), p.sex);
    // The unit is part of the text: age 45 becomes 45岁 here, while the certificate gets the bare
    // 45.
    d.setFieldText(QStringLiteral("NL"), QString::number(p.age) + QStringLiteral("岁"));
    d.setFieldText(QStringLiteral("DH"), p.phone);
    d.setFieldText(QStringLiteral("ZYH"), QString::number(p.outpatientNumber));
    d.setFieldText(QStringLiteral("ZD"), p.diagnosis);
    d.setFieldText(QStringLiteral("RQ"), todayText("%y-%m-%d"));
    d.resetAfterLoad(false);
}

} // namespace prescriptions
