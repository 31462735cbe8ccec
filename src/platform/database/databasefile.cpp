/*
 * Sets up a database file in two steps, each on a handle of its own that is closed before
 * returning: first an empty keyed file is made, then a script fills it inside one transaction. The
 * second step opens the file with the same password and fails if the first has not been run.
 */
#include "platform/database/databasefile.h"

#include <QFileInfo>
#include <sqlite3.h>

#include "platform/database/sqlitehandle.h"

namespace platform {

bool createEncryptedDatabase(const QString &path, const QString &password, QString *error)
{
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("%1 exists already").arg(path);
        return false;
    }
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray key = password.toUtf8();
        rc = sqlite3_key(db, key.constData(), int(key.size()));
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && error)
        *error = sqlite::errorText(db);
    // Closed only after the error text is read from it. A failed open can also leave a handle that
    // needs closing.
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

bool executeTrustedScript(const QString &path, const QString &password, const QString &script,
                          QString *error)
{
    sqlite3 *db = sqlite::openKeyed(path, password, error);
    if (!db)
        return false;
    // The script must end its last statement with a semicolon and hold no BEGIN of its own. The
    // line break before COMMIT keeps a closing "--" comment from swallowing it.
    const QByteArray text = QStringLiteral("BEGIN;\n%1\nCOMMIT;").arg(script).toUtf8();
    char *message = nullptr;
    const int rc = sqlite3_exec(db, text.constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(message ? message : "script failed");
        // Execution stops at the first failing statement, so COMMIT was not reached and the
        // earlier statements are undone here.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_free(message);
    sqlite::closeHandle(db);
    return rc == SQLITE_OK;
}

} // namespace platform
