/*
 * Works out the program's folders from the environment or the running executable, and reads,
 * writes and checks the database key file. The paths are computed anew on each call and nothing is
 * cached, so a changed environment variable takes effect at the next call. Reading, writing and
 * the permission check all go through keyFilePath(), so they agree on the file.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <sys/stat.h>

namespace platform {

namespace {
constexpr QFile::Permissions kOwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
}

QString executableFolder()
{
    // Before the application object exists (the database is keyed that early) the kernel's
    // link to the running executable says the same.
    if (!QCoreApplication::instance())
        return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QCoreApplication::applicationDirPath();
}

// An empty QUORVEL_HOME counts as unset. A relative one is taken from the current directory: "run"
// while in /srv gives /srv/run.
QString programFolder()
{
    const QString home = qEnvironmentVariable("QUORVEL_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    return executableFolder();
}

QString dataFolder()
{
    return programFolder() + QStringLiteral("/data");
}

QString keyFilePath()
{
    const QString file = qEnvironmentVariable("QUORVEL_KEY_FILE");
    if (!file.isEmpty())
        return QFileInfo(file).absoluteFilePath();
    return QDir::homePath() + QStringLiteral("/.config/quorvel/database.key");
}

// key is filled only when the file could be opened, and reason only for Unreadable.
KeyFileContents readKeyFile()
{
    KeyFileContents contents;
    const QString path = keyFilePath();
    QFile file(path);
    if (!QFileInfo::exists(path)) {
        contents.status = KeyFileContents::Missing;
        return contents;
    }
    // isFile is tested first, so a folder at that path is never opened; the next lines test it
    // again to choose the reason.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        contents.status = KeyFileContents::Unreadable;
        contents.reason = QFileInfo(path).isFile() ? file.errorString() : QStringLiteral("not a file");
        return contents;
    }
    // Only the first line counts: "12345\nnote" gives "12345". If that line is blank the status is
    // Empty, whatever follows it.
    contents.key = QString::fromUtf8(file.readLine()).trimmed();
    contents.status = contents.key.isEmpty() ? KeyFileContents::Empty : KeyFileContents::Read;
    return contents;
}

// Missing, unreadable and empty files all give an empty text here; readKeyFile tells them apart.
QString readDatabasePassword()
{
    const KeyFileContents contents = readKeyFile();
    return contents.status == KeyFileContents::Read ? contents.key : QString();
}

bool writeDatabasePassword(const QString &password, QString *error)
{
    const QString path = keyFilePath();
    const QFileInfo info(path);
    if (!makePrivateFolder(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure before
    // that leaves an existing key file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Restrict before the secret is written.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(password.toUtf8() + '\n');
    // commit also fails when the write before it failed, so the write needs no check of its own.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// Eight 32-bit words from the system's generator are 32 bytes, and two digits per byte make 64.
QString newRandomDatabaseKey()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

// Mode 0640 gives true through the group's read bit, 0600 gives false. A file that cannot be
// examined, such as a missing one, also gives false.
bool keyFileOpenToOthers()
{
    struct stat info {};
    if (::stat(QFile::encodeName(keyFilePath()).constData(), &info) != 0)
        return false;
    return (info.st_mode & (S_IRWXG | S_IRWXO)) != 0;
}

bool makePrivateFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).absolutePath();
    // mkdir creates a single level, so the parent has to exist before the last step.
    if (parent != path && !QFileInfo(parent).isDir() && !QDir().mkpath(parent))
        return false;
    return QDir().mkdir(path, kOwnerFolder);
}

} // namespace platform
