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

// Reads the database password from the key file: its first line, trimmed.
// Returns an empty text when the file is missing or unreadable.
QString readDatabasePassword();
// Writes the key file with mode 0600 (its folder is created with mode 0700).
bool writeDatabasePassword(const QString &password, QString *error = nullptr);

} // namespace platform
