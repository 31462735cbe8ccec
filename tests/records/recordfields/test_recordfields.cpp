// Every record type's places written into its real template from the current patient.
#include <QTest>

#include "platform/database/databaseconnection.h"
#include "platform/database/recordset.h"
#include "platform/dates.h"
#include "platform/document/documentcomponent.h"
#include "records/recordfields.h"
#include "shell/globals.h"
#include "support/fixedclock.h"
#include "support/fixture.h"

using namespace testsupport;

namespace {

// The key is bound as a query parameter, so the Chinese template names need no quoting. The bytes
// come back by value, which lets them outlive the connection opened for this one call.
QByteArray storedTemplate(const QString &databasePath, const QString &password, const QString &key)
{
    // Declared before the record set bound to it, so it is destroyed after that record set.
    platform::DatabaseConnection connection;
    connection.connect(databasePath, password);
    platform::RecordSet rs;
    rs.bind(connection);
    rs.open(QStringLiteral("SELECT \"A4数据\" FROM \"格式模板\" WHERE \"检索\" = ?"), {key});
    return rs.bytes(QStringLiteral("A4数据"));
}

} // namespace

// The patient is set up once and then only read, while each test loads its own document. A row or
// test therefore cannot see places filled by an earlier one.
class TestRecordFields : public QObject {
    Q_OBJECT
    ProgramFolder folder;
    // A member, so it is in place before the first slot runs. The expected 2026 texts depend on
    // it, not on the day the tests run.
    FixedClock clock; // 2026-12-21 14:30

private slots:
    // Runs once before the other slots and sets the globals the record writers read. Changing a
    // value here means changing the checks that repeat it, such as zyh=1024 or CH=12.
    void initTestCase()
    {
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        currentPatient = CurrentPatient();
        currentPatient.name = QStringLiteral("张三");
        currentPatient.sex = QStringLiteral("男");
        currentPatient.age = 45;
        currentPatient.inpatientNumber = 1024;
        currentPatient.address = QStringLiteral("城关镇幸福路8号");
        currentPatient.diagnosis = QStringLiteral("慢性胃炎");
        // Midnight is deliberate: a writer that printed the whole date and time would leave
        // 00:00:00 in the text, which the first row forbids.
        currentPatient.admissionDate = QDateTime(QDate(2015, 5, 2), QTime(0, 0));
        currentPatient.bedNumber = QStringLiteral("12");
        currentPatient.ward = QString();
        currentPatient.phone = QStringLiteral("13800000000");
        currentUser.doctorName = QStringLiteral("王医生");
    }

    // Each row: record type, template key, then "place=value" checks: a field name, or a
    // text the document must contain ("~text"), or must not contain ("!text").
    void placesOfEachRecordType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("checks");
        const QString year = QStringLiteral("2026");
        // Here the age carries its unit, 45岁. The check on {日期} makes sure the placeholder itself
        // is gone, not merely that a date appears somewhere.
        QTest::newRow("首次病程录") << "首次病程录" << "病程记录"
                               << QStringList{"xm=张三", "zyh=1024", "bt=张三首次病程录", "~年龄：45岁", "~姓名：张三",
                                              "~入院日期：2015-05-02", "!00:00:00", "~慢性胃炎", "!{日期}", "~日期：" + year};
        QTest::newRow("手术记录") << "手术记录" << "手术记录"
                              << QStringList{"XM=张三", "NL=45", "CH=12", "ZYH=1024", "Tab2=张三手术记录",
                                             "JLRQ=2026.12.21"};
        // The pair "~年龄：45" and "!45岁" pins the age without its unit, unlike in 首次病程录.
        QTest::newRow("术后病程") << "术后病程" << "术后病程"
                              << QStringList{"brh=1024", "bt=张三术后病程", "~年龄：45", "!45岁", "!{诊断}"};
        QTest::newRow("首页") << "首页" << "西医首页" << QStringList{"XM=张三", "dh=13800000000"};
        QTest::newRow("出院证明") << "出院证明" << "出院证明" << QStringList{"RYRQ=2015-05-02"};
        QTest::newRow("机动模版") << "机动模版" << "机动2"
                              << QStringList{"姓名=张三", "住址=城关镇幸福路8号", "住院号=1024", "床号=12"};
        // "BS=" is a field check with an empty expected value, so that field must hold no text.
        QTest::newRow("admission") << "女中医住院病历" << "女中医住院病历"
                                   << QStringList{"姓名=张三", "BS=", "CH=12", "Tab3=张三住院病历续页", "~慢性胃炎"};
        QTest::newRow("死亡记录") << "死亡记录" << "死亡记录"
                              << QStringList{"~记录日期：" + year, "~年龄：45", "!45岁", "!{入院日期}"};
        QTest::newRow("急危重病例讨论") << "急危重病例讨论" << "急危重病例讨论"
                                 << QStringList{"bt=张三急危重病例讨论", "~" + year};
        // This date is the admission date, 2015-05-02, written without leading zeros; it is not
        // the clock's date.
        QTest::newRow("西医处方") << "西医处方" << "西医处方"
                              << QStringList{"XM=张三", "LXDZ=城关镇幸福路8号", "ZD=慢性胃炎", "RQ=2015年5月2日"};
        QTest::newRow("诊断证明") << "诊断证明" << "诊断证明"
                              << QStringList{"xm=张三", "ll=45", "ys=王医生", "l=" + year,
                                             "y=12"};
    }
    void placesOfEachRecordType()
    {
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QStringList, checks);
        platform::DocumentComponent document;
        QVERIFY(document.loadBytes(storedTemplate(folder.databasePath(), folder.password(), key)));
        // The document is passed with its own edit and page objects, so it must be loaded first
        // and stay alive through the call.
        records::writeRecordPlaces(document, *document.getEditObject(), *document.getPageObject(), type);
        const QString text = document.plainText();
        for (const QString &check : checks) {
            // The prefixes are tested before the split at "=", so a text check is taken whole
            // after its first character.
            if (check.startsWith(u'~')) {
                QVERIFY2(text.contains(check.mid(1)), qPrintable(check));
            } else if (check.startsWith(u'!')) {
                QVERIFY2(!text.contains(check.mid(1)), qPrintable(check));
            } else {
                const QString place = check.section(u'=', 0, 0);
                // Takes everything after the first "=", so a value may itself contain that sign.
                // "CH=12" gives CH and 12, and "BS=" gives BS and an empty value.
                const QString value = check.section(u'=', 1);
                // Names beginning with Tab are tables, not fields, and their title is read from
                // cell 1, 1.
                if (place.startsWith(QStringLiteral("Tab")))
                    QCOMPARE(document.getTableCell(place, 1, 1), value);
                else
                    QCOMPARE(document.fieldText(place), value);
            }
        }
        QVERIFY(!document.isModified()); // reset after the fill
    }

    // The outpatient writer has its own entry point but reads the same current patient. It gives
    // NL as 45岁, where the surgery record gives 45.
    void theOutpatientRecordCarriesTheAgeWithItsUnit()
    {
        platform::DocumentComponent document;
        QVERIFY(document.loadBytes(storedTemplate(folder.databasePath(), folder.password(), QStringLiteral("门诊病历"))));
        records::writeOutpatientRecordPlaces(document, *document.getEditObject());
        QCOMPARE(document.fieldText(QStringLiteral("NL")), QStringLiteral("45岁"));
        QCOMPARE(document.fieldText(QStringLiteral("RYRQ")), QStringLiteral("2015-05-02"));
        // This date follows the fixed clock, while RYRQ above follows the patient's admission.
        QCOMPARE(document.fieldText(QStringLiteral("rq")), QStringLiteral("2026-12-21"));
    }

    void aTypeWithoutPlacesOnlyResets()
    {
        platform::DocumentComponent document;
        QVERIFY(document.loadBytes(storedTemplate(folder.databasePath(), folder.password(), QStringLiteral("病程记录"))));
        const QString before = document.plainText();
        // The type does not match the loaded template: the type passed here, not the document,
        // decides which places are written.
        records::writeRecordPlaces(document, *document.getEditObject(), *document.getPageObject(), QStringLiteral("长期医瞩"));
        QCOMPARE(document.plainText(), before);
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestRecordFields)
#include "test_recordfields.moc"
