#pragma once
// A temporary program folder for one test: QUORVEL_HOME and QUORVEL_KEY_FILE point into it,
// and by default it holds a fresh database made as quorvel-initdb makes one (a copy of the one
// the test program made first, with its key file).
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "support/scripteddialogs.h"

class MainWindow;

namespace testsupport {

class ProgramFolder {
public:
    enum Database { WithDatabase, WithoutDatabase };
    explicit ProgramFolder(Database database = WithDatabase);
    ~ProgramFolder();

    QString path() const { return dir_.path(); }
    QString dataFolder() const { return path() + QStringLiteral("/data"); }
    QString databasePath() const { return dataFolder() + QStringLiteral("/data.mdb"); }
    QString settingsPath() const { return dataFolder() + QStringLiteral("/配置.ini"); }
    QString keyFilePath() const { return path() + QStringLiteral("/database.key"); }
    QString password() const;
    bool ok() const { return ok_; }
    QString error() const { return error_; }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldKey_;
    bool ok_ = false;
    QString error_;
};

// The reference lists shipped with the source (data/lists/<name>.tsv, a header line then
// one line per row), so a test counts the list instead of copying its length.
QString shippedListPath(const QString &list);
// The rows of the shipped list; -1 when the file cannot be read.
int shippedListRows(const QString &list);

// Thrown in place of ending the process while a ProcessEndCatcher exists.
struct ProcessEnded {
    int code;
};

class ProcessEndCatcher {
public:
    ProcessEndCatcher();
    ~ProcessEndCatcher();
};

// The program as start-up leaves it: globals, the main window created and its creation
// handler run (data folder, settings, both database channels and the subsystems' set-up).
class StartedProgram {
public:
    // Start-up may show dialogs: script them on `dialogs` before calling start().
    StartedProgram();
    ~StartedProgram();
    // Returns false when start-up ended the process; endCode then holds its code.
    bool start();
    MainWindow &window();
    ScriptedDialogs dialogs;
    int endCode = -1;

private:
    std::unique_ptr<MainWindow> window_;
    ProcessEndCatcher catcher_;
};

} // namespace testsupport
