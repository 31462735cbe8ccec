#pragma once
// Reaching the controls of an open form by their object names, as a user would see them.
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <functional>

#include "support/scripteddialogs.h"

namespace testsupport {

// The named control of `form`; a missing one ends the test program, since every later step
// would act on nothing.
template <typename T>
T *child(QWidget &form, const char *name)
{
    T *w = form.findChild<T *>(QString::fromUtf8(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

inline void click(QWidget &form, const char *button)
{
    child<QPushButton>(form, button)->click();
}

// Answers the next modal form, which must be a `Form`: shown as running it modally shows it,
// `act` works on it, and its result is what the form's own buttons left.
template <typename Form>
void answerFormWith(ScriptedDialogs &dialogs, const char *what, std::function<void(Form &)> act)
{
    dialogs.answerForm([act, what](QDialog &d) {
        auto *form = dynamic_cast<Form *>(&d);
        if (!form) {
            QTest::qFail(what, __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        form->show();
        act(*form);
        const int result = form->result();
        form->hide();
        return result;
    });
}

} // namespace testsupport
