#include "patients/referral.h"

#include <QFrame>

#include "patients/patientmoves.h"
#include "patients/patientstate.h"
#include "patients/referralsound.h"
#include "platform/database/sqlvalue.h"
#include "platform/dialogs.h"
#include "platform/modulepackage.h"
#include "platform/sound.h"
#include "platform/ui/combobox.h"
#include "platform/ui/treeview.h"
#include "prescriptions/prescriptionchanges.h"
#include "records/recorddocument.h"
#include "records/recordtypes.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/menubinding.h"

namespace patients {
namespace {

// The doctors of the items of 组合框3, in item order, so that a name or a number holding a
// bracket is never split at the wrong place when it is taken back out of the item text.
struct ListedDoctor {
    QString name;
    QString deviceNumber;
};
QList<ListedDoctor> &listedDoctors()
{
    static QList<ListedDoctor> doctors;
    return doctors;
}

QString withoutBlanks(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

enum class Referral { Done, RowGone, Failed };

// The patient row with this 编号 and every record row of its key get the device number and
// one new 编号 together, or nothing changes. `name` becomes the row's 姓名 when it is found.
Referral refer(qint64 id, const QString &deviceNumber, QString &name)
{
    MainWindow &w = mainWindow();
    platform::SqlExecutor &db = w.外部数据库1;
    const QString patients = stateTableName(false);
    if (!db.execute(QStringLiteral("BEGIN IMMEDIATE")))
        return Referral::Failed;
    platform::RecordSet &rs = w.记录集1;
    const bool found = rs.open(QStringLiteral("SELECT \"姓名\", \"住院号\" FROM %1 WHERE \"编号\" = ? LIMIT 1")
                                   .arg(platform::quoteIdentifier(patients)),
                               {id})
                       && !rs.isAtEnd();
    const qint64 inpatientNumber = rs.integer(QStringLiteral("住院号"));
    if (found)
        name = rs.text(QStringLiteral("姓名"));
    rs.close();
    Referral result = found ? Referral::Done : Referral::RowGone;
    if (found) {
        const qint64 largest = platform::package::读取数据库最大编号_编号(patients, rs);
        const qint64 number = largest + 1;
        const bool done =
            largest >= 0
            && db.execute(QStringLiteral("UPDATE %1 SET \"设备编号\" = ?, \"编号\" = ? WHERE \"姓名\" = ? AND \"住院号\" = ?")
                              .arg(platform::quoteIdentifier(patients)),
                          {deviceNumber, number, name, inpatientNumber})
            && db.changedRows() > 0
            && db.execute(QStringLiteral("UPDATE %1 SET \"设备编号\" = ?, \"编号\" = ? WHERE \"检索\" = ?")
                              .arg(platform::quoteIdentifier(stateTableName(true))),
                          {deviceNumber, number, records::recordKey(name, inpatientNumber)});
        if (!done)
            result = Referral::Failed;
    }
    if (result == Referral::Done && db.execute(QStringLiteral("COMMIT")))
        return result;
    db.execute(QStringLiteral("ROLLBACK"));
    return result == Referral::Done ? Referral::Failed : result;
}

void referSelectedPatient(int chosen)
{
    MainWindow &w = mainWindow();
    platform::TreeView *tree = w.树型框_住院患者;
    const int item = tree->currentItem();
    // Without a patient item the doctor would be given to whoever was shown last.
    if (item == -1 || tree->itemValue(item) == 0) {
        platform::messageBox(QStringLiteral("请先选择需要转诊的患者！"), 16);
        return;
    }
    if (chosen >= listedDoctors().size())
        return;
    // The name, "(" and the number, without blanks; the question closes the bracket.
    const QString deviceNumber = withoutBlanks(listedDoctors().at(chosen).deviceNumber);
    const QString doctorText = withoutBlanks(listedDoctors().at(chosen).name) + u'(' + deviceNumber;
    QString name = tree->itemText(item);
    if (platform::messageBox(QStringLiteral("  请确认将[ ") + name + QStringLiteral(" ]转诊至医师： ") + doctorText
                                 + QStringLiteral(") 吗？"),
                             1)
        != platform::AnswerOk)
        return;
    // Typed text is saved before the rows change hands, so the saved page is referred too.
    if (!records::mayLeaveRecordDocument() || !prescriptions::mayLeavePrescriptionDocument())
        return;
    switch (refer(tree->itemValue(item), deviceNumber, name)) {
    case Referral::Done:
        platform::messageBox(QStringLiteral("患者 [ ") + name + QStringLiteral(" ] 转诊成功!"), 64);
        // A save from the page still open would give it, and the patient row, back to this
        // workstation's doctor.
        closeInpatientRecordView();
        tree->removeItem(item);
        break;
    case Referral::RowGone:
    case Referral::Failed:
        platform::messageBox(QStringLiteral("患者 [ ") + name + QStringLiteral(" ] 转诊失败！"), 16);
        break;
    }
}

} // namespace

QString referralDoctorItem(const QString &doctorName, const QString &deviceNumber)
{
    return doctorName + QStringLiteral(" ( ") + deviceNumber + QStringLiteral(" ) ");
}

void onPopupInpatientReferral()
{
    MainWindow &w = mainWindow();
    platform::playSound(referralSound());
    w.外形框5->show();
    w.外形框5->raise();
    w.组合框3->clear();
    listedDoctors().clear();
    platform::RecordSet &rs = w.记录集1;
    if (rs.open(QStringLiteral("SELECT 设备编号,医师名称 FROM 权限管理"))) {
        for (; !rs.isAtEnd(); rs.moveNext()) {
            const ListedDoctor doctor{rs.text(QStringLiteral("医师名称")), rs.text(QStringLiteral("设备编号"))};
            w.组合框3->addItem(referralDoctorItem(doctor.name, doctor.deviceNumber));
            listedDoctors() << doctor;
        }
    }
    rs.close();
    w.组合框3->selectItem(-1);
}

void onReferralDoctorSelected()
{
    MainWindow &w = mainWindow();
    const int chosen = w.组合框3->selectedIndex();
    if (chosen >= 0)
        referSelectedPatient(chosen);
    w.外形框5->hide();
}

void bindReferral()
{
    MainWindow &w = mainWindow();
    bindMenuItems({{w.登陆管理, "转诊", onPopupInpatientReferral}});
    QObject::connect(w.组合框3, &QComboBox::activated, &w, [] { onReferralDoctorSelected(); });
}

} // namespace patients
