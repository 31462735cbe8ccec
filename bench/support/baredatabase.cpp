#include "support/baredatabase.h"

#include <sqlite3.h>

namespace benchsupport {

sqlite3 *openKeyedBare(const QString &path, const QString &password)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = password.toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return db;
}

} // namespace benchsupport
