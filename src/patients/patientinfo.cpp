/*
 * Turns one database row into the current patient and the text shown in 编辑框_led. Both show
 * functions follow the same order: read the row, copy it into currentPatient, build the text from
 * currentPatient, then return the record key made from name and number. In-patients come from the
 * table chosen by patientState and are read through 记录集1; outpatients come from 门诊病人 through 记录集2
 * and pass through an OutpatientRow first.
 */
#include "patients/patientinfo.h"

#include <QPlainTextEdit>
#include <QStringList>

#include "patients/patientstate.h"
#include "platform/database/sqlvalue.h"
#include "platform/dates.h"
#include "records/recordtypes.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"

namespace patients {

// Takes its values from currentPatient alone, so that must be filled before the call.
QString inpatientInfoText()
{
    const CurrentPatient &p = currentPatient;
    return QStringList{
        QStringLiteral("  患者信息："),
        QStringLiteral("【姓    名】") + p.name,
        QStringLiteral("【性    别】") + p.sex,
        QStringLiteral("【年    龄】") + QString::number(p.age) + QStringLiteral("岁"),
        QStringLiteral("【住 院 号】") + QString::number(p.inpatientNumber),
        QStringLiteral("【床    号】") + p.bedNumber + QStringLiteral("床"),
        QStringLiteral("【病    室】") + p.ward + QStringLiteral("室"),
        QStringLiteral("【入院日期】") + platform::DateFormatter::format(p.admissionDate, QStringLiteral("%y-%m-%d")),
        QStringLiteral("【诊    断】") + p.diagnosis,
        QStringLiteral("【住    址】") + p.address,
        QStringLiteral("【联系电话】") + p.phone,
        QStringLiteral("【医疗证号】") + p.medicalCardNumber,
    }.join(QStringLiteral("\r\n"));
}

QString outpatientInfoText()
{
    const CurrentPatient &p = currentPatient;
    return QStringList{
        QStringLiteral("【当前患者信息】"),
        QStringLiteral("【姓    名】") + p.name,
        QStringLiteral("【性    别】") + p.sex,
        QStringLiteral("【年    龄】") + QString::number(p.age) + QStringLiteral("岁"),
        QStringLiteral("【门 诊 号】") + QString::number(p.outpatientNumber),
        QStringLiteral("【入院日期】") + platform::DateFormatter::defaultText(p.admissionDate),
        QStringLiteral("【诊    断】") + p.diagnosis,
        QStringLiteral("【住    址】") + p.address,
        QStringLiteral("【联系电话】") + p.phone,
        QStringLiteral("【医疗证号】") + p.medicalCardNumber,
    }.join(QStringLiteral("\r\n"));
}

QString showInpatientInfo(const QString &name, qint64 id)
{
    MainWindow &w = mainWindow();
    platform::RecordSet &rs = w.记录集1;
    CurrentPatient &p = currentPatient;
    // An identifier cannot be bound as a parameter, so the table name is quoted into the statement
    // while the number is bound.
    rs.open(QStringLiteral("SELECT * FROM %1 WHERE \"编号\" = ?").arg(platform::quoteIdentifier(stateTableName(false))),
            {id});
    // A number without a row gives empty texts and zeros.
    p.id = id;
    // The name is the caller's, not the row's, and the record key below is built from it too.
    p.name = name;
    p.sex = rs.text(QStringLiteral("性别"));
    p.age = rs.integer(QStringLiteral("年龄"));
    p.inpatientNumber = rs.integer(QStringLiteral("住院号"));
    p.address = rs.text(QStringLiteral("住址"));
    p.diagnosis = rs.text(QStringLiteral("诊断"));
    p.admissionDate = rs.date(QStringLiteral("入院日期"));
    p.bedNumber = rs.text(QStringLiteral("床号"));
    p.attendingDoctor = rs.text(QStringLiteral("主管医生"));
    p.ward = rs.text(QStringLiteral("病室"));
    p.medicalCardNumber = rs.text(QStringLiteral("医疗证号"));
    p.phone = rs.text(QStringLiteral("联系电话"));
    p.deviceNumber = rs.text(QStringLiteral("设备编号"));
    rs.close();
    // Needs the 住院号 just read; without a row the key is made from the name and 0.
    p.recordKey = records::recordKey(name, p.inpatientNumber);
    w.编辑框_led->setPlainText(inpatientInfoText());
    return p.recordKey;
}

void readOutpatientRow(qint64 id, QString &name, OutpatientRow &row)
{
    platform::RecordSet &rs = mainWindow().记录集2;
    // Both number and name must match. If the query fails or finds nothing, neither `name` nor
    // `row` is touched.
    if (rs.open(QStringLiteral("SELECT * FROM \"门诊病人\" WHERE \"编号\" = ? AND \"姓名\" = ?"), {id, name})
        && !rs.isAtEnd()) {
        name = rs.text(QStringLiteral("姓名"));
        row.deviceNumber = rs.text(QStringLiteral("设备编号"));
        row.sex = rs.text(QStringLiteral("性别"));
        row.age = rs.integer(QStringLiteral("年龄"));
        row.outpatientNumber = rs.integer(QStringLiteral("门诊号"));
        row.address = rs.text(QStringLiteral("住址"));
        row.diagnosis = rs.text(QStringLiteral("诊断"));
        row.visitDate = rs.date(QStringLiteral("入院日期"));
        row.medicalCardNumber = rs.text(QStringLiteral("医疗证号"));
        row.phone = rs.text(QStringLiteral("联系电话"));
    }
    rs.close();
}

// The key is only returned: currentPatient's id and recordKey are not written here, unlike for an
// in-patient.
QString showOutpatientInfo(QString &name, qint64 id, qint64 &outpatientNumber)
{
    MainWindow &w = mainWindow();
    w.编辑框_led->setPlainText(QString());
    // Starts from empty texts and zeros, so a row that cannot be read clears the previous
    // patient's values instead of leaving them on show.
    OutpatientRow row;
    readOutpatientRow(id, name, row);
    CurrentPatient &p = currentPatient;
    p.name = name;
    p.sex = row.sex;
    p.age = row.age;
    p.address = row.address;
    p.diagnosis = row.diagnosis;
    p.phone = row.phone;
    p.admissionDate = row.visitDate;
    p.medicalCardNumber = row.medicalCardNumber;
    p.outpatientNumber = row.outpatientNumber;
    p.deviceNumber = row.deviceNumber;
    // Has to follow the assignments above, because the text is built from currentPatient.
    w.编辑框_led->setPlainText(outpatientInfoText());
    outpatientNumber = row.outpatientNumber;
    return records::recordKey(name, row.outpatientNumber);
}

} // namespace patients
