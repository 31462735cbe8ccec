/*
 * Sets up what a test needs to run the program: a temporary folder that the environment variables
 * point to, a database copied into it, and a start-up whose process end becomes an exception. The
 * first folder that wants a database has one created, and later folders copy the same files. A
 * folder puts the old variables back when it is destroyed, so it must outlive the code that reads
 * them.
 */
#include "support/fixture.h"

#include <QDir>
#include <QFile>

#include "newdatabase.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

namespace testsupport {
namespace {

// Making a database (key, schema, lists, templates) takes a good part of a second, so each
// test program makes one as quorvel-initdb does and gives every folder a byte copy of it.
struct PreparedDatabase {
    // Belongs to a static object, so the source files stay on disk for later copies until the test
    // program ends.
    QTemporaryDir dir;
    QString password;
    QString error;
    bool ok = false;
};

const PreparedDatabase &preparedDatabase()
{
    static PreparedDatabase prepared;
    static bool made = false;
    if (made)
        return prepared;
    // Set before the attempt, so a failure is not retried: every later folder gets the same error.
    made = true;
    const QByteArray home = qgetenv("QUORVEL_HOME");
    const QByteArray key = qgetenv("QUORVEL_KEY_FILE");
    qputenv("QUORVEL_HOME", prepared.dir.path().toUtf8());
    qputenv("QUORVEL_KEY_FILE", (prepared.dir.path() + QStringLiteral("/database.key")).toUtf8());
    prepared.ok = initdb::createProgramDatabase(prepared.dir.path(), nullptr, &prepared.error);
    // Read while the variables still point to the prepared folder; after the restore below it
    // would be looked up in the caller's folder.
    prepared.password = platform::readDatabasePassword();
    qputenv("QUORVEL_HOME", home);
    qputenv("QUORVEL_KEY_FILE", key);
    return prepared;
}

} // namespace

ProgramFolder::ProgramFolder(Database database)
{
    oldHome_ = qgetenv("QUORVEL_HOME");
    oldKey_ = qgetenv("QUORVEL_KEY_FILE");
    qputenv("QUORVEL_HOME", path().toUtf8());
    qputenv("QUORVEL_KEY_FILE", keyFilePath().toUtf8());
    if (database == WithoutDatabase) {
        ok_ = dir_.isValid();
        return;
    }
    const PreparedDatabase &prepared = preparedDatabase();
    if (!prepared.ok) {
        error_ = prepared.error;
        return;
    }
    QDir().mkpath(dataFolder());
    const QDir source(prepared.dir.path() + QStringLiteral("/data"));
    for (const QString &name : source.entryList(QDir::Files)) {
        if (!QFile::copy(source.filePath(name), dataFolder() + u'/' + name)) {
            error_ = QStringLiteral("cannot copy %1").arg(name);
            return;
        }
    }
    // Written last, through the key file variable set above; each earlier return leaves ok_ false.
    ok_ = platform::writeDatabasePassword(prepared.password, &error_);
}

ProgramFolder::~ProgramFolder()
{
    qputenv("QUORVEL_HOME", oldHome_);
    qputenv("QUORVEL_KEY_FILE", oldKey_);
}

QString ProgramFolder::password() const
{
    return platform::readDatabasePassword();
}

QString shippedListPath(const QString &list)
{
    return qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/data/lists/") + list + QStringLiteral(".tsv");
}

int shippedListRows(const QString &list)
{
    QFile f(shippedListPath(list));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The header's newline is taken off: a header and three rows, each ended by a newline, give 4
    // - 1 = 3. The last row needs its newline to be counted.
    return int(f.readAll().count('\n')) - 1;
}

ProcessEndCatcher::ProcessEndCatcher()
{
    // Throwing unwinds out of the code that wanted to end the process, up to the catch in
    // StartedProgram::start().
    platform::setProcessEndHook([](int code) { throw ProcessEnded{code}; });
}

ProcessEndCatcher::~ProcessEndCatcher()
{
    platform::setProcessEndHook(nullptr);
}

StartedProgram::StartedProgram()
{
    initGlobals();
    versionText = QStringLiteral("1.0");
}

StartedProgram::~StartedProgram()
{
    // The window goes before the globals are released, and while the catcher member is still in
    // place.
    window_.reset();
    releaseGlobals();
}

bool StartedProgram::start()
{
    window_ = std::make_unique<MainWindow>();
    try {
        shell::onMainWindowCreated();
    } catch (const ProcessEnded &ended) {
        endCode = ended.code;
        return false;
    }
    return true;
}

MainWindow &StartedProgram::window()
{
    // Valid only after start() has been called, since that creates the window.
    return *window_;
}

} // namespace testsupport
