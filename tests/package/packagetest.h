#pragma once
// Tests of the companion library load it as the program does, from the folder of the
// test program (tests/package/packagecopy.cmake puts a copy there), and release it after.
#include <QTest>

#include "platform/modulepackage.h"

namespace packagetest {

inline void load()
{
    QString error;
    QVERIFY2(platform::loadPackage(platform::packageFileName(), &error), qPrintable(error));
}

inline void release()
{
    platform::releasePackage(platform::packageFileName());
}

} // namespace packagetest
