/*
 * Builds and takes apart the titles that tie a stored page to a patient and a record type. A title
 * is the patient key, the type and, for prescriptions, a bar with the time; titleAfterKey undoes
 * what inpatientRecordTitle puts together. Both rely on the same test for time-stamped types, and
 * plain types are recognised only once buildRecordTypeNames has filled the shared list.
 */
#include "records/recordtypes.h"

#include "platform/dates.h"
#include "shell/globals.h"

namespace records {

void buildRecordTypeNames()
{
    recordTypeNames.clear();
    recordTypeNames << QStringLiteral("首次病程录") << QStringLiteral("手术记录") << QStringLiteral("术后病程")
                    << QStringLiteral("急危重病例讨论") << QStringLiteral("死亡记录") << QStringLiteral("首页")
                    << QStringLiteral("出院证明") << QStringLiteral("长期医瞩") << QStringLiteral("机动模版")
                    << QStringLiteral("病历首页") << QStringLiteral("男西医住院病历")
                    << QStringLiteral("女西医住院病历") << QStringLiteral("男中医住院病历")
                    << QStringLiteral("女中医住院病历") << QStringLiteral("住院处方") << QStringLiteral("住院病历")
                    << QStringLiteral("西医处方") << QStringLiteral("诊断证明");
}

// There is no separator between name and number, so 张三1 is also the start of 张三15. A matching
// start alone therefore does not prove that a title belongs to a key.
QString recordKey(const QString &name, qint64 number)
{
    return name + QString::number(number);
}

QString currentInpatientKey()
{
    return recordKey(currentPatient.name, currentPatient.inpatientNumber);
}

bool isTimeStampedPrescriptionType(const QString &recordType)
{
    return recordType == QStringLiteral("住院处方") || recordType == QStringLiteral("西医处方")
           || recordType == QStringLiteral("处方");
}

QString inpatientRecordTitle(const QString &key, const QString &recordType, const QDateTime &now)
{
    // The time gives each prescription its own title, so a second one does not replace the first.
    // Other types have one title per patient.
    if (isTimeStampedPrescriptionType(recordType))
        return key + recordType + u'|' + platform::DateFormatter::defaultText(now);
    return key + recordType;
}

QString titleAfterKey(const QString &title, const QString &key)
{
    if (!title.startsWith(key))
        return {};
    const QString rest = title.mid(key.size());
    if (recordTypeNames.contains(rest) || isTimeStampedPrescriptionType(rest))
        return rest;
    const qsizetype bar = rest.indexOf(u'|');
    // bar > 0 rules out both a missing bar (-1) and a bar with no type before it. For 西医处方|time,
    // bar is 4, left(4) gives the type, and the text from position 5 must parse as a date.
    if (bar > 0 && isTimeStampedPrescriptionType(rest.left(bar))
        && platform::DateFormatter::parse(rest.mid(bar + 1)).isValid())
        return rest;
    return {};
}

QString itemTextOfPage(const QString &afterKey)
{
    // Prescriptions keep their time, since several pages of one type would otherwise look alike in
    // the combo.
    if (!afterKey.contains(QStringLiteral("处方"))) {
        for (const QString &name : std::as_const(recordTypeNames))
            if (afterKey.contains(name))
                return name;
    }
    return afterKey;
}

QString withKeyReplaced(const QString &text, const QString &oldKey, const QString &newKey)
{
    if (!text.startsWith(oldKey))
        return text;
    return newKey + text.mid(oldKey.size());
}

} // namespace records
