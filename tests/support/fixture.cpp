#include "support/fixture.h"

#include <QFile>

#include "newdatabase.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

namespace testsupport {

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
    ok_ = initdb::createProgramDatabase(path(), nullptr, &error_);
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

ProcessEndCatcher::ProcessEndCatcher()
{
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
    return *window_;
}

} // namespace testsupport
