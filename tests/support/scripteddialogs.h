#pragma once
// Answers the program's dialogs in a test, in the order they come, and records what they
// showed. A dialog that comes with no answer left fails the running test with its text.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/dialogs.h"

namespace testsupport {

class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // Message boxes: the button to press (platform::AnswerOk, AnswerYes ...).
    ScriptedDialogs &answer(int button);
    ScriptedDialogs &answerInput(const QString &text);
    ScriptedDialogs &cancelInput();
    ScriptedDialogs &answerFile(const QString &path);
    ScriptedDialogs &cancelFile();
    ScriptedDialogs &answerColour(const QColor &colour);
    // A modal form: the function acts on the open form and returns its result code.
    ScriptedDialogs &answerForm(std::function<int(QDialog &)> act);

    const QList<platform::DialogRequest> &shown() const { return shown_; }
    QStringList shownTexts() const;
    int pending() const { return int(answers_.size()); }
    void clear();

private:
    struct Scripted {
        platform::DialogRequest::Kind kind;
        platform::DialogAnswer answer;
        std::function<int(QDialog &)> act;
    };
    platform::DialogAnswer respond(const platform::DialogRequest &request);

    QList<Scripted> answers_;
    QList<platform::DialogRequest> shown_;
};

} // namespace testsupport
