/*
 * Creates a keyed database file in steps that leave no file behind when keying fails, and runs a
 * whole script on the shared handle as one transaction.
 */
#include "platform/database/databasefile.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include "platform/database/sharedhandle.h"
#include "platform/database/sqlitehandle.h"

namespace platform {

bool createEncryptedDatabase(const QString &path, const QString &password, QString *error)
{
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("%1 exists already").arg(path);
        return false;
    }
    // Made private before anything is written into it.
    QFile file(path);
    // NewOnly makes the open itself fail if the file has appeared since the check above.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (error)
            *error = QStringLiteral("cannot create %1: %2").arg(path, file.errorString());
        return false;
    }
    file.close();
    sqlite3 *db = sqlite::openKeyed(path, password, error);
    // The first page, written under the key: from now on only that key opens the file.
    const bool ok = db && sqlite::run(db, QStringLiteral("PRAGMA user_version = 0"), {}, error);
    // The handle is closed before a failed file is removed; that file was made by this call, so no
    // earlier data is lost.
    sqlite::closeHandle(db);
    if (!ok)
        QFile::remove(path);
    return ok;
}

bool executeTrustedScript(const QString &path, const QString &password, const QString &script,
                          QString *error)
{
    sqlite3 *db = sqlite::acquireShared(path, password, error);
    if (!db)
        return false;
    // The script must not hold its own BEGIN or COMMIT. The line break before COMMIT keeps a
    // closing "--" comment from swallowing it.
    const QByteArray text = QStringLiteral("BEGIN;\n%1\nCOMMIT;").arg(script).toUtf8();
    char *message = nullptr;
    const int rc = sqlite3_exec(db, text.constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(message ? message : "script failed");
        // sqlite3_exec stops at the first error with the transaction still open, and other users
        // of the shared handle would then run inside it.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_free(message);
    sqlite::releaseShared(db);
    return rc == SQLITE_OK;
}

} // namespace platform
