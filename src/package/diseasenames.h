#pragma once
// The rows of table 疾病名称 (one text column, 疾病名称), as both disease windows read them.
#include <QList>
#include <QString>

namespace platform {
class DatabaseConnection;
}

struct DiseaseName {
    qint64 row = 0; // the row's rowid: names are not unique keys of their own
    QString name;
};

// The rows whose name contains the text (all rows for an empty text), in table order.
QList<DiseaseName> readDiseaseNames(platform::DatabaseConnection &connection, const QString &containing = QString());
