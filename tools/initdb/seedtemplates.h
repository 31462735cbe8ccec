#pragma once
// The format templates a new database starts with: one template source per key, built into
// the tool as :/initdb/templates/<key>.html, imported into DocumentBytes and stored in
// `格式模板` (`检索` = the key, `A4数据` = the bytes).
#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {
class SqlExecutor;
}

namespace initdb {

struct FormatTemplate {
    QString key;
    QByteArray bytes; // DocumentBytes
};

// Every built-in template source imported, in key order. Needs a QGuiApplication (the import
// lays text out with fonts). False with error naming the source that failed.
bool importBuiltInTemplates(QList<FormatTemplate> *templates, QString *error);

// Inserts one `格式模板` row per built-in template into the database, in one transaction:
// all rows, or none when an import or an insert fails.
bool seedFormatTemplates(platform::SqlExecutor &db, QString *error);

} // namespace initdb
