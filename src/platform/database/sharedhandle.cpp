#include "platform/database/sharedhandle.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/database/sqlitehandle.h"

namespace platform::sqlite {
namespace {

struct Shared {
    dev_t device;
    ino_t inode;
    QByteArray keyDigest; // the password itself is not kept a second time
    sqlite3 *db;
    int users;
};

// One thread uses the database (the window thread), so the list needs no lock.
QList<Shared> &sharedHandles()
{
    static QList<Shared> handles;
    return handles;
}

QByteArray digestOf(const QString &password)
{
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

sqlite3 *acquireShared(const QString &path, const QString &password, QString *error)
{
    // The same file under another name (a link, a relative path) is the same file.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        if (error)
            *error = QStringLiteral("database file not found");
        return nullptr;
    }
    const QByteArray digest = digestOf(password);
    for (Shared &s : sharedHandles()) {
        if (s.device == info.st_dev && s.inode == info.st_ino && s.keyDigest == digest) {
            ++s.users;
            return s.db;
        }
    }
    sqlite3 *db = openKeyed(path, password, error);
    if (db)
        sharedHandles().append({info.st_dev, info.st_ino, digest, db, 1});
    return db;
}

void releaseShared(sqlite3 *db)
{
    if (!db)
        return;
    QList<Shared> &handles = sharedHandles();
    for (qsizetype i = 0; i < handles.size(); ++i) {
        if (handles[i].db != db)
            continue;
        if (--handles[i].users == 0) {
            closeHandle(db);
            handles.removeAt(i);
        }
        return;
    }
}

} // namespace platform::sqlite
