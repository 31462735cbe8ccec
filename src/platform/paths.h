#pragma once
// Where the program finds its folder, its data and the database key.
#include <QString>

namespace platform {

// The program folder: QUORVEL_HOME when set, else the executable's folder.
QString programFolder();
// The folder of the running executable; the companion library is always loaded from here.
QString executableFolder();
// programFolder() + "/data".
QString dataFolder();
// QUORVEL_KEY_FILE when set, else ~/.config/quorvel/database.key.
QString keyFilePath();

// The key file as read: the key is its first line, trimmed; whatever text it holds is the
// key (older set-ups wrote five digits, newer ones a long random key).
struct KeyFileContents {
    enum Status { Read, Missing, Unreadable, Empty };
    Status status = Missing;
    QString key;
    QString reason; // why it could not be read
};
KeyFileContents readKeyFile();
// The key when the key file could be read, else an empty text.
QString readDatabasePassword();
// Writes the key file with mode 0600 (its folder is created with mode 0700).
bool writeDatabasePassword(const QString &password, QString *error = nullptr);
// A new random key for a new database: 256 bits as 64 hexadecimal digits.
QString newRandomDatabaseKey();
// True when accounts other than the owner have any access to the key file (group or
// other permission bits set), so they may read the key.
bool keyFileOpenToOthers();

// Creates the folder (and missing parents) with mode 0700; an existing folder is left as it is.
bool makePrivateFolder(const QString &path);

} // namespace platform
