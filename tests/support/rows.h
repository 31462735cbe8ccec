#pragma once
// Patient and drug rows put straight into a database, for tests that need them before the
// program reads them.
#include <QList>
#include <QString>

namespace platform {
class DatabaseConnection;
}

namespace testsupport {

struct Patient {
    qint64 id;
    QString name;
    QString initials = QString();
    QString admitted = QStringLiteral("2015-05-02 00:00:00");
    QString diagnosis = QStringLiteral("慢性胃炎");
    qint64 inpatientNumber = 100;
    QString sex = QStringLiteral("男");
    qint64 age = 45;
    QString ward = QStringLiteral("3");
    QString bed = QStringLiteral("12");
    QString doctor = QStringLiteral("王医生");
    QString insuranceNumber = QStringLiteral("YL-1");
    QString deviceNumber = QStringLiteral("D7");
};

// Adds the patient to one of the in-patient tables (在院病人, 出院病人, 待结病人).
bool addPatient(platform::DatabaseConnection &connection, const Patient &p,
                const QString &table = QStringLiteral("在院病人"));

// A row of a drug table (中草药, 药品, 药品0 or one the settings name).
struct Drug {
    QString name, initials;
    double price = 0, stock = 0, warning = 0;
    QString package = QString(), specification = QString(), dosageForm = QString(), usage = QString();
};

// Replaces every row of the drug table with `drugs`.
bool storeDrugs(platform::DatabaseConnection &connection, const QString &table, const QList<Drug> &drugs);
// The rows of the drug table in the order they were stored.
QList<Drug> storedDrugs(platform::DatabaseConnection &connection, const QString &table);

// The text of the in-patient page stored under `title` in the record table (在院病历, 出院病历
// or 待结病历); empty when no row has that title.
QString storedPageText(platform::DatabaseConnection &connection, const QString &table, const QString &title);

} // namespace testsupport
