#include "platform/database/sharedhandle.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <utility>

#include "platform/database/openahead.h"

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

bool fileIdentity(const QString &path, struct stat *info)
{
    return ::stat(QFile::encodeName(path).constData(), info) == 0 && S_ISREG(info->st_mode);
}

// The handle being opened on a worker thread. Only the worker writes db and error until it
// is joined; the window thread reads them after the join, so they need no lock.
struct OpeningAhead {
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray keyDigest;
    std::thread worker;
    sqlite3 *db = nullptr;
    QString error;

    void join()
    {
        if (worker.joinable())
            worker.join();
    }
    // A handle nobody took (the process ends before its channels open) is closed.
    ~OpeningAhead()
    {
        join();
        closeHandle(db);
    }
};

std::mutex &openingAheadLock()
{
    static std::mutex lock;
    return lock;
}

std::unique_ptr<OpeningAhead> &openingAhead()
{
    static std::unique_ptr<OpeningAhead> pending;
    return pending;
}

// The result opened ahead for this file and password, joined; nullptr when there is none
// for them. One opened ahead for another file or password is closed: its use has passed.
std::unique_ptr<OpeningAhead> takeOpenedAhead(const struct stat &info, const QByteArray &digest)
{
    std::unique_ptr<OpeningAhead> pending;
    {
        const std::lock_guard<std::mutex> guard(openingAheadLock());
        pending = std::move(openingAhead());
    }
    if (!pending)
        return nullptr;
    pending->join();
    if (pending->device != info.st_dev || pending->inode != info.st_ino || pending->keyDigest != digest)
        return nullptr; // closed by its destructor
    return pending;
}

} // namespace

sqlite3 *acquireShared(const QString &path, const QString &password, QString *error)
{
    // The same file under another name (a link, a relative path) is the same file.
    struct stat info {};
    if (!fileIdentity(path, &info)) {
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
    sqlite3 *db = nullptr;
    if (std::unique_ptr<OpeningAhead> ahead = takeOpenedAhead(info, digest)) {
        db = std::exchange(ahead->db, nullptr);
        if (!db && error)
            *error = ahead->error;
    } else {
        db = openKeyed(path, password, error);
    }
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

namespace platform {

void startOpeningAhead(const QString &path, const QString &password)
{
    using namespace sqlite;
    // The handle is made on the worker and used on the window thread afterwards: that needs
    // an engine built thread-safe.
    if (sqlite3_threadsafe() == 0)
        return;
    struct stat info {};
    if (!fileIdentity(path, &info))
        return; // nothing to key; the channel reports the missing file
    auto pending = std::make_unique<OpeningAhead>();
    pending->device = info.st_dev;
    pending->inode = info.st_ino;
    pending->keyDigest = digestOf(password);
    OpeningAhead *target = pending.get();
    const std::lock_guard<std::mutex> guard(openingAheadLock());
    if (openingAhead())
        return; // one is already on its way
    target->worker = std::thread([target, path, password] { target->db = openKeyed(path, password, &target->error); });
    openingAhead() = std::move(pending);
}

} // namespace platform
