/*
 * Shows sample patients of one department and their documents in a chain of selections. A menu
 * handler lists the patients, picking one fills the information box and lists that patient's
 * documents, and the first document is then opened without a further click. sampleDepartment
 * carries the chosen department from the listing to the later row lookup. Each step clears what
 * the step before it left on show, so a failed or empty query does not leave another patient's
 * data beside the new selection.
 */
#include "records/samplecases.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>

#include "platform/database/recordset.h"
#include "platform/dates.h"
#include "platform/modulepackage.h"
#include "platform/ui/combobox.h"
#include "platform/ui/tabcontrol.h"
#include "platform/ui/treeview.h"
#include "records/recorddocument.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/menubinding.h"
#include "shell/tabpages.h"
#include "shell/viewstate.h"

namespace records {
namespace {

// Rows are found again by their row id (kept as the value of the tree item and of the combo
// item), never by diagnosis or title: two samples may share a diagnosis and two documents a
// title, and picking one must never show another patient's data.
const QString kRowId = QStringLiteral("行号");

} // namespace

// Every label is printed even when its value is missing, so an unread patient gives empty fields
// and 0 for age and number. The empty second entry becomes the blank line under the heading.
QString sampleInfoText(const SamplePatient &p)
{
    return QStringList{
               QStringLiteral("【当前患者信息】"),
               QString(),
               QStringLiteral("【姓    名】") + p.name,
               QStringLiteral("【性    别】") + p.sex,
               QStringLiteral("【年    龄】") + QString::number(p.age) + QStringLiteral("岁"),
               QStringLiteral("【住 院 号】") + QString::number(p.inpatientNumber),
               QStringLiteral("【床    号】") + p.bed + QStringLiteral("床"),
               QStringLiteral("【病    室】") + p.ward + QStringLiteral("室"),
               QStringLiteral("【入院日期】") + platform::DateFormatter::defaultText(p.admissionDate),
               QStringLiteral("【诊    断】") + p.diagnosis,
               QStringLiteral("【住    址】") + p.address,
               QStringLiteral("【医疗证号】") + p.medicalCardNumber,
           }
               .join(QStringLiteral("\r\n"))
           + QStringLiteral("\r\n");
}

void showSampleCases(const QString &department)
{
    // The record document is emptied: unsaved text is asked about first.
    if (!mayLeaveRecordDocument())
        return;
    MainWindow &w = mainWindow();
    platform::TreeView *tree = w.树型框_示例病例;
    // The selection is dropped and the tree disabled before its items go. A selection signal with
    // no current item ends at the -1 check in onSampleCaseSelected, and the user cannot pick an
    // item while processEvents handles waiting input.
    tree->setCurrentItem(-1);
    tree->setEnabled(false);
    tree->removeAllItems();
    QApplication::processEvents();

    w.高级选择夹_主->setPageOff(shell::RecordPage);
    w.高级选择夹_主->setPageCaption(shell::RecordPage, QStringLiteral("示例病例"));
    w.高级选择夹_左->setPageCaption(shell::SampleCases, department + QStringLiteral("病历"));
    w.高级选择夹_主->setCurrentPage(shell::StartPage);
    // Empty bytes clear the document, so the page shown before does not reappear under the caption
    // 示例病例.
    loadSampleDocument(QByteArray());

    w.高级选择夹_左->setPageOff(shell::SampleCases, false);
    w.高级选择夹_左->setCurrentPage(shell::SampleCases);
    tree->setCurrentItem(-1);
    for (QFrame *bar : {w.外形框2, w.外形框3, w.外形框1})
        bar->hide();
    // onSampleCaseSelected uses this in its query, so it must name the department whose patients
    // are in the tree.
    sampleDepartment = department;

    platform::RecordSet &rs = w.记录集1;
    if (rs.open(QStringLiteral("SELECT rowid AS \"行号\", \"诊断\", \"性别\", \"年龄\" FROM \"模板库\" "
                               "WHERE \"科别\" = ? ORDER BY rowid"),
                {department})) {
        // The rows are collected first and handed to the tree in one call. The third value of each
        // item is the row id by which the patient is read again.
        QList<platform::TreeView::NewItem> items;
        for (; !rs.isAtEnd(); rs.moveNext())
            items.append({rs.text(QStringLiteral("诊断")),
                          platform::package::人物头像判定(int(rs.integer(QStringLiteral("年龄"))),
                                                          rs.text(QStringLiteral("性别"))),
                          rs.integer(kRowId)});
        tree->addItems(-1, items);
    }
    rs.close();

    // Counted from the tree, which was emptied above, so a failed query shows 0 and not the count
    // of the department listed before.
    w.标签5->setText(QStringLiteral("共有") + department + QStringLiteral("病例：") + QString::number(tree->itemCount())
                     + QStringLiteral("个"));
    tree->setCurrentItem(-1);
    tree->setEnabled(true);
    w.编辑框_led->setPlainText(QString());
}

void onSampleCaseSelected()
{
    MainWindow &w = mainWindow();
    const platform::TreeView *tree = w.树型框_示例病例;
    const int item = tree->currentItem();
    if (item == -1)
        return;
    if (!mayLeaveRecordDocument())
        return;
    w.编辑框_led->show();
    w.编辑框_led->setPlainText(QString());

    SamplePatient p;
    platform::RecordSet &rs = w.记录集1;
    // A row that cannot be read leaves empty values and 住院号 0: no documents then.
    if (rs.open(QStringLiteral("SELECT * FROM \"模板库\" WHERE rowid = ? AND \"科别\" = ?"),
                {tree->itemValue(item), sampleDepartment})
        && !rs.isAtEnd()) {
        p.name = rs.text(QStringLiteral("文本"));
        p.sex = rs.text(QStringLiteral("性别"));
        p.age = rs.integer(QStringLiteral("年龄"));
        p.inpatientNumber = rs.integer(QStringLiteral("住院号"));
        p.address = rs.text(QStringLiteral("住址"));
        p.diagnosis = rs.text(QStringLiteral("诊断"));
        p.admissionDate = rs.date(QStringLiteral("入院日期"));
        p.bed = rs.text(QStringLiteral("床号"));
        p.ward = rs.text(QStringLiteral("病室"));
        p.medicalCardNumber = rs.text(QStringLiteral("医疗证号"));
    }
    rs.close();
    w.编辑框_led->setPlainText(sampleInfoText(p));
    // Called after the record set is closed, because showSampleRecords opens the same 记录集1 for the
    // document list.
    showSampleRecords(p.inpatientNumber);
}

void showSampleRecords(qint64 inpatientNumber)
{
    MainWindow &w = mainWindow();
    for (QFrame *bar : {w.外形框1, w.外形框3, w.外形框7})
        bar->hide();
    w.高级选择夹_主->setPageOff(shell::RecordPage, false);
    w.高级选择夹_主->setCurrentPage(shell::RecordPage);
    w.外形框2->show();
    w.组合框2->clear();
    QApplication::processEvents();
    // Without a number there are no documents; the sample picked before keeps none on show.
    if (inpatientNumber == 0) {
        loadSampleDocument(QByteArray());
        return;
    }

    platform::RecordSet &rs = w.记录集1;
    // A failed query and an empty result are kept apart: a failure leaves the sample view through
    // onOutpatientExitClicked, while a patient without documents stays on show with an empty list.
    // The number is bound as text.
    if (!rs.open(QStringLiteral("SELECT rowid AS \"行号\", \"标题\" FROM \"示例病历\" WHERE \"索引\" = ? ORDER BY rowid"),
                 {QString::number(inpatientNumber)})) {
        rs.close();
        shell::onOutpatientExitClicked();
        return;
    }
    // A patient without documents lists none.
    for (; !rs.isAtEnd(); rs.moveNext())
        w.组合框2->addItemWithValue(rs.text(QStringLiteral("标题")), rs.integer(kRowId));
    rs.close();
    w.组合框2->selectItem(0);
    // Called directly because selecting an item from code does not emit activated. With an empty
    // combo nothing is selected, and the call clears the document.
    onSampleRecordSelected();
}

void onSampleRecordSelected()
{
    MainWindow &w = mainWindow();
    // Stays empty when nothing is picked, the row is gone or the query fails. The load at the end
    // runs in all these cases, so the previous document is replaced either way.
    QByteArray bytes;
    // No document picked gives an empty document.
    if (w.组合框2->selectedIndex() != -1) {
        platform::RecordSet &rs = w.记录集1;
        if (rs.open(QStringLiteral("SELECT \"数据\" FROM \"示例病历\" WHERE rowid = ?"), {w.组合框2->selectedValue()})
            && !rs.isAtEnd())
            rs.readBytes(QStringLiteral("数据"), bytes);
        rs.close();
    }
    loadSampleDocument(bytes);
}

void onMenuSamplesInternalMedicine()
{
    // The text is used both as the value compared with 科别 and as part of the captions, so it has
    // to match the stored department exactly.
    showSampleCases(QStringLiteral("内科"));
}

void onMenuSamplesSurgery()
{
    showSampleCases(QStringLiteral("外科"));
}

void onMenuSamplesGynecology()
{
    showSampleCases(QStringLiteral("妇科"));
}

void onMenuSamplesOrthopedics()
{
    showSampleCases(QStringLiteral("骨科"));
}

void bindSampleCases()
{
    MainWindow &w = mainWindow();
    bindMenuItems({
        {w.示例病例, "内科病历", onMenuSamplesInternalMedicine},
        {w.示例病例, "外科病历", onMenuSamplesSurgery},
        {w.示例病例, "妇科病历", onMenuSamplesGynecology},
        {w.示例病例, "骨科病历", onMenuSamplesOrthopedics},
    });
    // The tree reports a cleared selection by this signal too, which is why the handler has to
    // accept -1. The combo's activated comes only from the user.
    QObject::connect(w.树型框_示例病例, &platform::TreeView::selectedItemChanged, &w, [] { onSampleCaseSelected(); });
    QObject::connect(w.组合框2, &QComboBox::activated, &w, [] { onSampleRecordSelected(); });
}

} // namespace records
