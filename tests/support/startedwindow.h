#pragma once
// A program folder with a fresh database and the main window started in it, made and ended
// when a test asks (a class's tests may share one or take a fresh one each; a test may put
// rows into the folder's database before it starts the program). Start-up takes a good part
// of a second (most of it the database key derivation), so tests whose rows only need the
// window as start-up leaves it start it once and reset it between rows.
#include <QTest>
#include <memory>

#include "support/fixture.h"

namespace testsupport {

class StartedWindow {
public:
    // Makes the folder with its database when there is none yet.
    bool makeFolder()
    {
        if (!folder_) {
            folder_ = std::make_unique<ProgramFolder>();
            if (!folder_->ok()) {
                qWarning("%s", qPrintable(folder_->error()));
                folder_.reset();
                return false;
            }
        }
        return true;
    }
    // Makes the folder when there is none yet, then starts the program in it.
    bool start()
    {
        if (!makeFolder())
            return false;
        program_ = std::make_unique<StartedProgram>();
        return program_->start();
    }
    bool isStarted() const { return program_ != nullptr; }
    // Starts the program the first time; later calls put the started window back as a row
    // expects to find it (see reset()).
    bool startOrReset()
    {
        if (!isStarted())
            return start();
        reset();
        return true;
    }
    // Both documents empty with no undo history, no pen tool, the start page shown, the
    // clipboard empty and no dialog scripted or recorded.
    void reset();
    void stopProgram() { program_.reset(); }
    void stop()
    {
        program_.reset();
        folder_.reset();
    }
    MainWindow &window() { return program_->window(); }
    ScriptedDialogs &dialogs() { return program_->dialogs; }
    ProgramFolder &folder() { return *folder_; }

private:
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<StartedProgram> program_;
};

} // namespace testsupport
