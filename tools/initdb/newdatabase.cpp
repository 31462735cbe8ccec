#include "newdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/database/databasefile.h"
#include "platform/database/sqlexecutor.h"
#include "platform/paths.h"
#include "seedsamples.h"
#include "seedtemplates.h"

namespace initdb {
namespace {

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// The database under construction with its journal.
void removeDatabase(const QString &databasePath)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(databasePath + QLatin1String(suffix));
}

// The key for the new database: the key file's, or a new one when there is no key file.
bool keyForNewDatabase(QString *key, bool *keyIsNew, QString *error)
{
    const platform::KeyFileContents existing = platform::readKeyFile();
    switch (existing.status) {
    case platform::KeyFileContents::Read:
        *key = existing.key;
        *keyIsNew = false;
        return true;
    case platform::KeyFileContents::Missing:
        *key = platform::newRandomDatabaseKey();
        *keyIsNew = true;
        return true;
    case platform::KeyFileContents::Unreadable:
        // Other databases may be keyed with it: never replaced.
        return fail(error, QStringLiteral("the key file %1 cannot be read (%2); it is left as it is")
                               .arg(platform::keyFilePath(), existing.reason));
    case platform::KeyFileContents::Empty:
        return fail(error, QStringLiteral("the key file %1 holds no key; it is left as it is").arg(platform::keyFilePath()));
    }
    return false;
}

// Fills the new, empty file: tables, lists, templates and sample documents, each step in its own
// transaction.
bool fillDatabase(const QString &path, const QString &key, const DatabaseContent &content, QString *error)
{
    // One handle for every step, so the key is derived once.
    platform::SqlExecutor db;
    if (!db.open(path, key))
        return fail(error, db.lastError());
    return platform::executeTrustedScript(path, key, content.schema, error) && insertLists(db, content.lists, error)
           && seedFormatTemplates(db, error) && seedSampleDocuments(db, error);
}

} // namespace

bool builtInContent(DatabaseContent *content, QString *error)
{
    QFile schema(QStringLiteral(":/initdb/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("missing data file schema.sql"));
    content->schema = QString::fromUtf8(schema.readAll());
    // The indexes the searches rely on, after the tables they index.
    QFile indexes(QStringLiteral(":/initdb/indexes.sql"));
    if (!indexes.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("missing data file indexes.sql"));
    content->schema += u'\n' + QString::fromUtf8(indexes.readAll());
    // The procedure library's texts, which are too long for a list file.
    QFile procedures(QStringLiteral(":/initdb/操作规范.sql"));
    if (!procedures.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("missing data file 操作规范.sql"));
    content->schema += u'\n' + QString::fromUtf8(procedures.readAll());
    content->lists = builtInLists();
    if (content->lists.isEmpty())
        return fail(error, QStringLiteral("the tool holds no reference lists"));
    return true;
}

bool createProgramDatabase(const QString &programFolder, NewDatabase *result, QString *error)
{
    DatabaseContent content;
    return builtInContent(&content, error) && createProgramDatabase(programFolder, content, result, error);
}

bool createProgramDatabase(const QString &programFolder, const DatabaseContent &content, NewDatabase *result,
                           QString *error)
{
    const QString dataFolder = programFolder + QStringLiteral("/data");
    const QString databasePath = dataFolder + QStringLiteral("/data.mdb");
    if (QFileInfo::exists(databasePath))
        return fail(error, QStringLiteral("%1 exists already; it is left as it is").arg(databasePath));
    if (!platform::makePrivateFolder(dataFolder))
        return fail(error, QStringLiteral("cannot create %1").arg(dataFolder));

    QString key;
    bool keyIsNew = false;
    if (!keyForNewDatabase(&key, &keyIsNew, error))
        return false;

    // What a run that was killed while it built left: never a database, only in the way.
    const QDir folder(dataFolder);
    for (const QString &left : folder.entryList({QStringLiteral("data.mdb.*.new"), QStringLiteral("data.mdb.*.new-journal")},
                                                QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(left));

    // Made 0600 by QTemporaryFile, in the same folder so the rename cannot cross file systems.
    QTemporaryFile building(dataFolder + QStringLiteral("/data.mdb.XXXXXX.new"));
    building.setAutoRemove(false);
    if (!building.open())
        return fail(error, QStringLiteral("cannot create a file in %1: %2").arg(dataFolder, building.errorString()));
    const QString buildingPath = building.fileName();
    building.close();

    if (!fillDatabase(buildingPath, key, content, error)) {
        removeDatabase(buildingPath);
        return false;
    }
    // The key file only once the database it opens exists.
    if (keyIsNew && !platform::writeDatabasePassword(key, error)) {
        removeDatabase(buildingPath);
        return false;
    }
    // rename() would replace a data.mdb made meanwhile; QFile::rename refuses to.
    if (!QFile::rename(buildingPath, databasePath)) {
        removeDatabase(buildingPath);
        return fail(error, QStringLiteral("cannot rename the new database to %1").arg(databasePath));
    }
    if (result) {
        result->databasePath = databasePath;
        result->keyFilePath = platform::keyFilePath();
        result->keyFileCreated = keyIsNew;
    }
    return true;
}

} // namespace initdb
