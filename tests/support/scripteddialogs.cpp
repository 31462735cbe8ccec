/*
 * Answers platform dialog requests from a queue that a test fills beforehand. While an object
 * lives, its hook sends each request to respond(), which records it and takes the front answer if
 * the kinds fit. The answer and cancel functions append to the queue and return the object, so a
 * script can be chained in the order the dialogs will come.
 */
#include "support/scripteddialogs.h"

#include <QTest>

namespace testsupport {
namespace {
const char *kindName(platform::DialogRequest::Kind kind)
{
    switch (kind) {
    case platform::DialogRequest::Message: return "message box";
    case platform::DialogRequest::Input: return "input box";
    case platform::DialogRequest::OpenFile: return "open-file dialog";
    case platform::DialogRequest::SaveFile: return "save-file dialog";
    case platform::DialogRequest::Colour: return "colour chooser";
    case platform::DialogRequest::Form: return "form";
    }
    return "dialog";
}
} // namespace

ScriptedDialogs::ScriptedDialogs()
{
    platform::setDialogHook([this](const platform::DialogRequest &r) { return respond(r); });
}

// The hook holds a pointer to this object, so it must go before the object does. It is cleared,
// not put back to an earlier one, so keep one instance alive at a time.
ScriptedDialogs::~ScriptedDialogs()
{
    platform::setDialogHook(nullptr);
}

ScriptedDialogs &ScriptedDialogs::answer(int button)
{
    platform::DialogAnswer a;
    a.button = button;
    answers_.append({platform::DialogRequest::Message, a, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerInput(const QString &text)
{
    platform::DialogAnswer a;
    a.text = text;
    answers_.append({platform::DialogRequest::Input, a, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::cancelInput()
{
    platform::DialogAnswer a;
    a.accepted = false;
    answers_.append({platform::DialogRequest::Input, a, {}});
    return *this;
}

// Queued as OpenFile, but respond() also accepts it for a save-file dialog, so one function
// scripts both.
ScriptedDialogs &ScriptedDialogs::answerFile(const QString &path)
{
    platform::DialogAnswer a;
    a.text = path;
    answers_.append({platform::DialogRequest::OpenFile, a, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::cancelFile()
{
    platform::DialogAnswer a;
    a.accepted = false;
    answers_.append({platform::DialogRequest::OpenFile, a, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerColour(const QColor &colour)
{
    platform::DialogAnswer a;
    a.colour = colour;
    answers_.append({platform::DialogRequest::Colour, a, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerForm(std::function<int(QDialog &)> act)
{
    answers_.append({platform::DialogRequest::Form, {}, std::move(act)});
    return *this;
}

QStringList ScriptedDialogs::shownTexts() const
{
    QStringList texts;
    for (const auto &r : shown_)
        texts << r.text;
    return texts;
}

// Forgets answers and records alike; the hook stays installed, so the object can be scripted
// again.
void ScriptedDialogs::clear()
{
    answers_.clear();
    shown_.clear();
}

platform::DialogAnswer ScriptedDialogs::respond(const platform::DialogRequest &request)
{
    shown_.append(request);
    const bool isFile = request.kind == platform::DialogRequest::OpenFile
                        || request.kind == platform::DialogRequest::SaveFile;
    // On a mismatch the queued answer stays at the front for a later request of its kind.
    if (answers_.isEmpty()
        || (answers_.first().kind != request.kind
            && !(isFile && answers_.first().kind == platform::DialogRequest::OpenFile))) {
        const QString what = QStringLiteral("unexpected %1: \"%2\" (caption \"%3\")")
                                 .arg(QString::fromLatin1(kindName(request.kind)), request.text, request.caption);
        // qFail records the failure and returns, so the program still needs an answer to go on
        // with: a refusal.
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        platform::DialogAnswer refused;
        refused.button = platform::AnswerCancel;
        refused.accepted = false;
        return refused;
    }
    Scripted next = answers_.takeFirst();
    // The function's result code replaces the button. An answer of another kind has no function
    // and goes back as it was queued.
    if (next.act && request.form)
        next.answer.button = next.act(*request.form);
    return next.answer;
}

} // namespace testsupport
