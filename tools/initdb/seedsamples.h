#pragma once
// The sample record documents a new database starts with. The sample patients are the list
// 模板库.tsv; their documents are template sources, one folder per patient named after the
// patient's 住院号 (:/initdb/samples/<住院号>/), one file per document named
// "<order>-<title>.html". Each is imported into DocumentBytes and stored in `示例病历`
// (`索引` = the 住院号, `标题` = the title, `数据` = the bytes), patients in number order and
// each patient's documents in their order.
#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {
class SqlExecutor;
}

namespace initdb {

struct SampleDocument {
    QString inpatientNumber; // 示例病历.索引
    QString title;
    QByteArray bytes; // DocumentBytes
};

// Every built-in sample document imported, in the order they are stored. Needs a
// QGuiApplication. False with error naming the source that failed or is misnamed.
bool importBuiltInSamples(QList<SampleDocument> *documents, QString *error);

// Inserts one `示例病历` row per built-in sample document, in one transaction.
bool seedSampleDocuments(platform::SqlExecutor &db, QString *error);

} // namespace initdb
