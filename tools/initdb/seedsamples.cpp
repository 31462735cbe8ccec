/*
 * Turns the HTML sources under the sample resource folder into document bytes and stores them as
 * table rows. The importer walks the patient folders and gathers every document in memory; the
 * seeder then builds one insert per document and hands them to the executor as a single batch. The
 * database is therefore not touched until every source has imported.
 */
#include "seedsamples.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <algorithm>

#include "platform/database/sqlexecutor.h"
#include "platform/document/templatesource.h"

namespace initdb {
namespace {

const QString kSampleFolder = QStringLiteral(":/initdb/samples");

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Names in number order ("9" before "10").
QStringList numberOrder(QStringList names)
{
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(), collator);
    return names;
}

} // namespace

bool importBuiltInSamples(QList<SampleDocument> *documents, QString *error)
{
    // The cast gives null both when no application object exists and when it is a plain
    // QCoreApplication, so either case ends here before a source is read.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return fail(error, QStringLiteral("importing the sample documents needs a QGuiApplication"));
    // No leading zero is accepted: "12" passes, "012" and "0" stop the import.
    static const QRegularExpression patientFolder(QStringLiteral("^[1-9][0-9]*$"));
    // The number serves only for ordering and is dropped from the title: "2-a-b.html" gives "a-b".
    static const QRegularExpression documentFile(QStringLiteral("^[0-9]+-(.+)\\.html$"));
    const QDir root(kSampleFolder);
    // Filled locally and handed over at the end, so a failure halfway leaves the caller's list as
    // it was.
    QList<SampleDocument> imported;
    for (const QString &patient : numberOrder(root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))) {
        if (!patientFolder.match(patient).hasMatch())
            return fail(error, QStringLiteral("sample folder %1 is not a 住院号").arg(patient));
        const QDir folder(root.filePath(patient));
        for (const QString &file : numberOrder(folder.entryList(QDir::Files))) {
            const QRegularExpressionMatch name = documentFile.match(file);
            if (!name.hasMatch())
                return fail(error, QStringLiteral("sample document %1/%2 is not named <order>-<title>.html")
                                       .arg(patient, file));
            QString why;
            const QByteArray bytes = platform::importTemplateFile(folder.filePath(file), &why);
            // Empty bytes count as a failed import, so a document without content is never stored.
            if (bytes.isEmpty())
                return fail(error, QStringLiteral("sample document %1/%2: %3").arg(patient, file, why));
            imported.append({patient, name.captured(1), bytes});
        }
    }
    // A missing resource folder lists as empty and would otherwise pass as success with no rows.
    if (imported.isEmpty())
        return fail(error, QStringLiteral("the tool holds no sample documents"));
    *documents = imported;
    return true;
}

bool seedSampleDocuments(platform::SqlExecutor &db, QString *error)
{
    QList<SampleDocument> imported;
    if (!importBuiltInSamples(&imported, error))
        return false;
    QList<platform::SqlStatement> inserts;
    for (const SampleDocument &d : std::as_const(imported))
        inserts.append({QStringLiteral("INSERT INTO \"示例病历\" (\"索引\", \"标题\", \"数据\") VALUES (?, ?, ?)"),
                        {d.inpatientNumber, d.title, d.bytes}});
    if (!db.executeAll(inserts))
        return fail(error, QStringLiteral("storing the sample documents: %1").arg(db.lastError()));
    return true;
}

} // namespace initdb
