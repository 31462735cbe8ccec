/*
 * Writes the current patient's data into a record template that is already loaded. The record
 * type's name chooses the branch, and each branch writes only the places its own template has:
 * fields and table cells through the edit object, brace placeholders through the document
 * component, the header through the page object. The values come from the globals currentPatient
 * and currentUser and from the clock, so the patient must be set before either writer runs. A name
 * used here has to match the template's spelling, so a template and its branch change together.
 */
#include "records/recordfields.h"

#include <QDate>

#include "platform/dates.h"
#include "platform/document/documentcomponent.h"
#include "shell/globals.h"

namespace records {
namespace {

using platform::DateFormatter;

QString number(qint64 n)
{
    return QString::number(n);
}

QString nowText()
{
    return DateFormatter::defaultText(DateFormatter::now());
}

QString admissionDateText()
{
    return DateFormatter::defaultText(currentPatient.admissionDate);
}

// Today as "2026.12.21".
QString dottedDate()
{
    // Plain integers are written without padding: 5 March 2026 gives 2026.3.5.
    const QDate d = DateFormatter::today();
    return QStringLiteral("%1.%2.%3").arg(d.year()).arg(d.month()).arg(d.day());
}


// The comparison is exact, so the shorter type 住院病历 is not one of these and gets no places
// written.
bool isAdmissionRecord(const QString &type)
{
    return type == QStringLiteral("男西医住院病历") || type == QStringLiteral("女西医住院病历")
           || type == QStringLiteral("男中医住院病历") || type == QStringLiteral("女中医住院病历");
}

// Sets the parts of the death record's header apart, as they share a single string.
QString blanks(int n)
{
    return QString(n, u' ');
}

} // namespace

QString yearMonthDayText(const QDate &date)
{
    // An invalid date gives 0年0月0日, because QDate returns 0 for each of its parts.
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

void writeRecordPlaces(platform::DocumentComponent &document, platform::EditObject &edit,
                       platform::PageObject &page, const QString &type)
{
    const CurrentPatient &p = currentPatient;
    auto field = [&edit](const char *name, const QString &value) {
        edit.setFieldText(QString::fromUtf8(name), value);
    };
    // Where a branch puts a label before the value, the placeholder stands for both: {姓名} becomes
    // 姓名：张三.
    auto placeholder = [&document](const char *text, const QString &value) {
        document.replaceText(QString::fromUtf8(text), value);
    };

    // At most one branch runs. All tests are exact except the one for 处方, which looks for the word
    // inside the type. A type without a branch, such as 长期医瞩, gets nothing written and goes
    // straight to the two closing calls.
    if (type == QStringLiteral("首次病程录")) {
        field("xm", p.name);
        field("zyh", number(p.inpatientNumber));
        field("bt", p.name + QStringLiteral("首次病程录"));
        placeholder("{日期}", QStringLiteral("日期：") + nowText());
        placeholder("{姓名}", QStringLiteral("姓名：") + p.name);
        placeholder("{性别}", QStringLiteral("性别：") + p.sex);
        // Age 45 gives 年龄：45岁 here, while 术后病程 and 死亡记录 write the number without 岁.
        placeholder("{年龄}", QStringLiteral("年龄：") + number(p.age) + QStringLiteral("岁"));
        placeholder("{入院日期}", admissionDateText());
        placeholder("{诊断}", p.diagnosis);
    } else if (type == QStringLiteral("手术记录")) {
        // This template keeps its title in a table cell, where others have the field bt.
        edit.setTableCell(QStringLiteral("Tab2"), 1, 1, p.name + QStringLiteral("手术记录"));
        field("XM", p.name);
        field("XB", p.sex);
        field("NL", number(p.age));
        field("CH", p.bedNumber);
        field("ZYH", number(p.inpatientNumber));
        field("JLRQ", dottedDate());
    } else if (type == QStringLiteral("术后病程")) {
        field("xm", p.name);
        field("brh", number(p.inpatientNumber));
        field("bt", p.name + QStringLiteral("术后病程"));
        placeholder("{日期}", QStringLiteral("日期：") + nowText());
        placeholder("{姓名}", QStringLiteral("姓名：") + p.name);
        placeholder("{性别}", QStringLiteral("性别：") + p.sex);
        placeholder("{年龄}", QStringLiteral("年龄：") + number(p.age));
        placeholder("{诊断}", p.diagnosis);
    } else if (type == QStringLiteral("首页")) {
        field("XM", p.name);
        field("XB", p.sex);
        field("NL", number(p.age));
        field("dh", p.phone);
    } else if (type == QStringLiteral("出院证明")) {
        field("XM", p.name);
        field("XB", p.sex);
        field("NL", number(p.age));
        field("RYRQ", admissionDateText());
    } else if (type == QStringLiteral("机动模版")) {
        field("姓名", p.name);
        field("性别", p.sex);
        field("年龄", number(p.age));
        field("入院日期", admissionDateText());
        field("住址", p.address);
        field("联系电话", p.phone);
        field("住院号", number(p.inpatientNumber));
        field("床号", p.bedNumber);
    } else if (isAdmissionRecord(type)) {
        // The name goes into both 姓名 and XM, and once more into the title cell of Tab3, so a
        // template change must keep all three in step.
        field("姓名", p.name);
        field("性别", p.sex);
        field("年龄", number(p.age));
        field("入院日期", admissionDateText());
        field("住址", p.address);
        field("XM", p.name);
        field("ZYH", number(p.inpatientNumber));
        field("BS", p.ward);
        field("CH", p.bedNumber);
        edit.setTableCell(QStringLiteral("Tab3"), 1, 1, p.name + QStringLiteral("住院病历续页"));
        placeholder("{诊断}", p.diagnosis);
    } else if (type == QStringLiteral("死亡记录")) {
        // Title, name and number form one line whose gaps are fixed runs of 33, 44 and 46 blanks,
        // so a longer name pushes everything after it to the right.
        page.setPageHeaderText(blanks(33) + p.name + QStringLiteral("死亡记录") + blanks(44) + QStringLiteral("姓名：")
                               + p.name + blanks(46) + QStringLiteral("住院号：") + number(p.inpatientNumber));
        placeholder("{记录日期}", QStringLiteral("记录日期：") + nowText());
        placeholder("{姓名}", QStringLiteral("姓名：") + p.name);
        placeholder("{性别}", QStringLiteral("性别：") + p.sex);
        placeholder("{年龄}", QStringLiteral("年龄：") + number(p.age));
        placeholder("{入院日期}", admissionDateText());
        placeholder("{诊断}", p.diagnosis);
    } else if (type == QStringLiteral("急危重病例讨论")) {
        field("xm", p.name);
        field("zyh", number(p.inpatientNumber));
        field("bt", p.name + QStringLiteral("急危重病例讨论"));
        field("sj", nowText());
    } else if (type.contains(QStringLiteral("处方"))) {
        // Serves 处方, 住院处方 and 西医处方 alike, since each contains 处方.
        field("XM", p.name);
        field("LXDZ", p.address);
        field("XB", p.sex);
        field("NL", number(p.age));
        field("DH", p.phone);
        field("ZYH", number(p.inpatientNumber));
        field("ZD", p.diagnosis);
        // This is the admission date. The prescription menu handlers replace RQ with today's date
        // once openRecord() has returned.
        field("RQ", yearMonthDayText(p.admissionDate.date()));
    } else if (type == QStringLiteral("诊断证明")) {
        // The clock is read once, so year, month and day belong to the same moment even around
        // midnight.
        const QDateTime now = DateFormatter::now();
        field("xm", p.name);
        field("ll", number(p.age));
        field("xb", p.sex);
        field("zyh", number(p.inpatientNumber));
        field("yzsj", admissionDateText());
        field("zd", p.diagnosis);
        field("l", DateFormatter::format(now, QStringLiteral("%y")));
        field("y", DateFormatter::format(now, QStringLiteral("%m")));
        field("r", DateFormatter::format(now, QStringLiteral("%d")));
        field("ys", currentUser.doctorName);
    }
    document.resetAfterLoad(false);
    document.clear();
}

void writeOutpatientRecordPlaces(platform::DocumentComponent &document, platform::EditObject &edit)
{
    // Outpatients use the same global as in-patients, so it must hold the outpatient before this
    // call.
    const CurrentPatient &p = currentPatient;
    auto field = [&edit](const char *name, const QString &value) {
        edit.setFieldText(QString::fromUtf8(name), value);
    };
    const QString dashed = QStringLiteral("%y-%m-%d");
    document.resetAfterLoad(false);
    field("yyzd", p.diagnosis);
    field("XM", p.name);
    field("ZZ", p.address);
    field("XB", p.sex);
    field("NL", number(p.age) + QStringLiteral("岁"));
    field("联系电话", p.phone);
    // RYRQ and ysrq both take the admission date; only rq takes today's.
    field("RYRQ", DateFormatter::format(p.admissionDate, dashed));
    field("rq", DateFormatter::format(DateFormatter::today(), dashed));
    field("ysrq", DateFormatter::format(p.admissionDate, dashed));
    document.resetAfterLoad(false);
}

} // namespace records
