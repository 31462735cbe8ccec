#include "platform/database/sqlitehandle.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <sqlite3.h>

#include "platform/database/keyderivation.h"
#include "platform/dates.h"

namespace platform::sqlite {

QString errorText(sqlite3 *db)
{
    // SQLite keeps only the latest error of a handle, so this must be called right after the
    // failing call.
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no database");
}

namespace {

// Opens the file and keys it with `key` (a password, or the raw-key form); the key is
// checked by a first read. nullptr on failure, with the engine's error.
sqlite3 *openWithKey(const QString &path, const QByteArray &key, QString *error)
{
    sqlite3 *db = nullptr;
    // No SQLITE_OPEN_CREATE: a missing file is never made here.
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = errorText(db);
        sqlite3_close(db);
        return nullptr;
    }
    // Another program writing the file holds it for a moment: wait for it, from the key's
    // first read on, instead of failing the connection at once.
    sqlite3_busy_timeout(db, 5000);
    rc = sqlite3_key(db, key.constData(), int(key.size()));
    // The key is only checked when the first page is read.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = errorText(db);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

} // namespace

sqlite3 *openKeyed(const QString &path, const QString &password, QString *error)
{
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("database file not found");
        return nullptr;
    }
    const QByteArray key = password.toUtf8();
    // The key derived here first (faster than the engine's own derivation); a file keyed with
    // other cipher settings gets the password itself.
    sqlite3 *db = nullptr;
    QByteArray raw = rawDatabaseKey(path, key);
    if (!raw.isEmpty())
        db = openWithKey(path, raw, nullptr);
    raw.fill(0);
    if (!db)
        db = openWithKey(path, key, error);
    if (!db)
        return nullptr;
    // Rollback journal: a committed write is in the database file itself, never only in a
    // write-ahead log beside it. A file made in WAL mode is turned back here (its log is
    // written into it and removed); when another process holds it, it stays as it is.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    return db;
}

void closeHandle(sqlite3 *db)
{
    if (db)
        sqlite3_close_v2(db);
}

bool bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(stmt, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QDateTime:
        // Stored in the full form, midnight included, so stored texts compare as they always did.
        return bindValue(stmt, index, value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case QMetaType::QDate:
        return bindValue(stmt, index, value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
    }
    }
}

sqlite3_stmt *prepare(sqlite3 *db, const QString &sql, const QVariantList &params, QString *error)
{
    if (!db) {
        if (error)
            *error = QStringLiteral("not connected");
        return nullptr;
    }
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    // Empty or comment-only text prepares without error but yields no statement, hence the second
    // test. Only the first statement in the text is compiled.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK || !stmt) {
        if (error)
            *error = errorText(db);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    // SQLite treats an unbound parameter as NULL. "a = ? AND b = ?" with one value would run and
    // match nothing, so a wrong count is made an error.
    if (sqlite3_bind_parameter_count(stmt) != params.size()) {
        if (error)
            *error = QStringLiteral("statement has %1 parameters, %2 values given")
                         .arg(sqlite3_bind_parameter_count(stmt))
                         .arg(params.size());
        sqlite3_finalize(stmt);
        return nullptr;
    }
    for (int i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, the list from 0.
        if (!bindValue(stmt, i + 1, params[i])) {
            if (error)
                *error = errorText(db);
            sqlite3_finalize(stmt);
            return nullptr;
        }
    }
    return stmt;
}

bool run(sqlite3 *db, const QString &sql, const QVariantList &params, QString *error)
{
    sqlite3_stmt *stmt = prepare(db, sql, params, error);
    if (!stmt)
        return false;
    int rc;
    // Rows are stepped over and dropped, so a statement that returns some still runs to its end.
    do {
        rc = sqlite3_step(stmt);
    } while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE && error)
        *error = errorText(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

QString columnText(sqlite3_stmt *stmt, int column)
{
    // The text is fetched before its length, so the length is that of the UTF-8 form. Passing it
    // on keeps text with an embedded zero whole. NULL gives a null string.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    if (!text)
        return QString();
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

} // namespace platform::sqlite
