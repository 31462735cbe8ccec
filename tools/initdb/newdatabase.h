#pragma once
// Making a new program database: the file, its key, every table, the reference lists and the format templates.
#include <QString>

namespace initdb {

struct NewDatabase {
    QString databasePath;
    QString keyFilePath;
    bool keyFileCreated = false;
};

// Creates programFolder/data/data.mdb with every table, the reference lists and the format templates. The
// password is taken from the key file when one exists, else a new random 5-digit password
// is written to it (mode 0600). An existing database is never overwritten. Returns false
// with error set on failure, and then leaves no database file behind.
bool createProgramDatabase(const QString &programFolder, NewDatabase *result, QString *error);

// A new random 5-digit password.
QString randomPassword();

} // namespace initdb
