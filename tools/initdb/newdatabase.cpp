/*
 * Sets up a program folder: a password, an encrypted database, its tables, the reference lists and
 * the format templates, in that order, since each step builds on the one before. An existing
 * database stops the run before anything is written. Errors go into the caller's string.
 */
#include "newdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/database/databasefile.h"
#include "platform/database/sqlexecutor.h"
#include "platform/paths.h"
#include "seedlists.h"
#include "seedtemplates.h"

namespace initdb {
namespace {

QString readResource(const QString &name, QString *error)
{
    QFile file(QStringLiteral(":/initdb/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("missing data file %1").arg(name);
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// The database file with its write-ahead log, so a failed set-up leaves nothing behind.
void removeDatabase(const QString &databasePath)
{
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(databasePath + QLatin1String(suffix));
}

bool storeReferenceLists(const QString &databasePath, const QString &password, QString *error)
{
    const QList<ListFile> lists = builtInLists();
    if (lists.isEmpty()) {
        if (error)
            *error = QStringLiteral("the tool holds no reference lists");
        return false;
    }
    platform::SqlExecutor db;
    if (!db.open(databasePath, password)) {
        if (error)
            *error = db.lastError();
        return false;
    }
    return insertLists(db, lists, error);
}

} // namespace

QString randomPassword()
{
    // The bound is exclusive, so the number runs from 0 to 99999 and is padded to five digits: 42
    // becomes 00042.
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(100000), 5, 10, QLatin1Char('0'));
}

bool createProgramDatabase(const QString &programFolder, NewDatabase *result, QString *error)
{
    const QString dataFolder = programFolder + QStringLiteral("/data");
    const QString databasePath = dataFolder + QStringLiteral("/data.mdb");
    if (QFileInfo::exists(databasePath)) {
        if (error)
            *error = QStringLiteral("%1 exists already; it is left as it is").arg(databasePath);
        return false;
    }
    if (!QDir().mkpath(dataFolder)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(dataFolder);
        return false;
    }

    bool keyCreated = false;
    // The key file's place comes from the platform settings and not from programFolder, so a
    // caller must see that the two belong together.
    QString password = platform::readDatabasePassword();
    if (password.isEmpty()) {
        password = randomPassword();
        if (!platform::writeDatabasePassword(password, error))
            return false;
        keyCreated = true;
    }

    const QString schema = readResource(QStringLiteral("schema.sql"), error);
    if (schema.isEmpty())
        return false;
    if (!platform::createEncryptedDatabase(databasePath, password, error))
        return false;
    // The || stops at the first failure. The schema goes first because the lists need its tables.
    if (!platform::executeTrustedScript(databasePath, password, schema, error)
        || !storeReferenceLists(databasePath, password, error)
        || !seedFormatTemplates(databasePath, password, error)) {
        // Without this, the half-made file would make the next run refuse. A new key file stays,
        // and that run uses its password.
        removeDatabase(databasePath);
        return false;
    }
    if (result) {
        result->databasePath = databasePath;
        result->keyFilePath = platform::keyFilePath();
        result->keyFileCreated = keyCreated;
    }
    return true;
}

} // namespace initdb
