#pragma once
// Reaching the controls of an open form by their object names, as a user would see them.
#include <QPushButton>
#include <QWidget>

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

} // namespace testsupport
