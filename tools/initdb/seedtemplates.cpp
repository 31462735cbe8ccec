/*
 * Imports the HTML template sources built into the tool and stores them as rows keyed by file
 * name. Importing and storing are separate steps: the seeder first has the importer convert every
 * source in memory, then passes all inserts to the executor together, so a bad source is reported
 * before the database is touched.
 */
#include "seedtemplates.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "platform/database/sqlexecutor.h"
#include "platform/document/templatesource.h"

namespace initdb {
namespace {

const QString kTemplateFolder = QStringLiteral(":/initdb/templates");

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

bool importBuiltInTemplates(QList<FormatTemplate> *templates, QString *error)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return fail(error, QStringLiteral("importing the format templates needs a QGuiApplication"));
    // Files with another suffix are skipped silently, and sorting by name fixes the order of the
    // rows.
    const QFileInfoList sources = QDir(kTemplateFolder).entryInfoList({QStringLiteral("*.html")}, QDir::Files,
                                                                      QDir::Name);
    if (sources.isEmpty())
        return fail(error, QStringLiteral("the tool holds no format templates"));
    QList<FormatTemplate> imported;
    for (const QFileInfo &source : sources) {
        QString why;
        const QByteArray bytes = platform::importTemplateFile(source.filePath(), &why);
        // An empty result is the failure signal; the message then joins the file name with the
        // reason from the importer.
        if (bytes.isEmpty())
            return fail(error, QStringLiteral("format template %1: %2").arg(source.fileName(), why));
        // Only the last suffix is cut off, so a key may contain dots: "a.b.html" gives "a.b".
        imported.append({source.completeBaseName(), bytes});
    }
    *templates = imported;
    return true;
}

bool seedFormatTemplates(platform::SqlExecutor &db, QString *error)
{
    QList<FormatTemplate> imported;
    // The importer has already set the error, so it is passed on unchanged.
    if (!importBuiltInTemplates(&imported, error))
        return false;

    QList<platform::SqlStatement> inserts;
    for (const FormatTemplate &t : std::as_const(imported))
        inserts.append({QStringLiteral("INSERT INTO \"格式模板\" (\"检索\", \"A4数据\") VALUES (?, ?)"),
                        {t.key, t.bytes}});
    if (!db.executeAll(inserts))
        return fail(error, QStringLiteral("storing the format templates: %1").arg(db.lastError()));
    return true;
}

} // namespace initdb
