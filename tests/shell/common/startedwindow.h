#pragma once
// A program folder with a fresh database and the main window started in it, made and ended
// when a test asks (a class's tests may share one or take a fresh one each).
#include <QTest>
#include <memory>

#include "support/fixture.h"

namespace testshell {

class StartedWindow {
public:
    // Makes the folder when there is none yet, then starts the program in it.
    bool start()
    {
        if (!folder_) {
            folder_ = std::make_unique<testsupport::ProgramFolder>();
            if (!folder_->ok()) {
                qWarning("%s", qPrintable(folder_->error()));
                return false;
            }
        }
        program_ = std::make_unique<testsupport::StartedProgram>();
        return program_->start();
    }
    void stopProgram() { program_.reset(); }
    void stop()
    {
        program_.reset();
        folder_.reset();
    }
    MainWindow &window() { return program_->window(); }
    testsupport::ProgramFolder &folder() { return *folder_; }

private:
    std::unique_ptr<testsupport::ProgramFolder> folder_;
    std::unique_ptr<testsupport::StartedProgram> program_;
};

} // namespace testshell
