/*
 * Works out the program's folders, with environment variables taking precedence over the defaults,
 * and reads and writes the database password. Both password functions get their path from
 * keyFilePath, so they use the same file as long as the environment stays the same.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

QString executableFolder()
{
    return QCoreApplication::applicationDirPath();
}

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

QString readDatabasePassword()
{
    QFile file(keyFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Trimming also removes the newline that writeDatabasePassword appends.
    return QString::fromUtf8(file.readLine()).trimmed();
}

bool writeDatabasePassword(const QString &password, QString *error)
{
    const QString path = keyFilePath();
    const QFileInfo info(path);
    QDir folder = info.dir();
    if (!folder.exists()) {
        // The path "." makes the folder itself, along with any missing parents.
        if (!folder.mkpath(QStringLiteral("."))) {
            if (error)
                *error = QStringLiteral("cannot create the folder of %1").arg(path);
            return false;
        }
        // Reached only for a folder just created; one that existed before keeps its permissions.
        QFile::setPermissions(folder.absolutePath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed write
    // leaves the old key file in place. Write errors also show up in commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Restrict before the secret is written.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(password.toUtf8() + '\n');
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

} // namespace platform
