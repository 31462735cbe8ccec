#pragma once
// Runs a Qt Test class on the offscreen platform with screens of given sizes (the first one
// primary), so the main window's layout sees a real screen size. Use in place of QTEST_MAIN.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

namespace testshell {

template <typename TestClass>
int runOnScreens(int argc, char **argv, std::initializer_list<QSize> screens)
{
    QTemporaryDir dir;
    QByteArray json = "{\"screens\":[";
    int x = 0;
    for (const QSize &s : screens) {
        if (x)
            json += ',';
        json += QStringLiteral("{\"name\":\"screen%1\",\"x\":%1,\"y\":0,\"width\":%2,\"height\":%3,\"logicalDpi\":96}")
                    .arg(x).arg(s.width()).arg(s.height()).toUtf8();
        x += s.width();
    }
    json += "]}";
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace testshell
