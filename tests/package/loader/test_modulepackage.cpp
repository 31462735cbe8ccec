// Loading and releasing the companion library, and what its calls do around that.
#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include "platform/modulepackage.h"

using namespace platform;

// Loads the companion library by file name, checks the error text for each way a load can fail,
// and checks what the package calls return while nothing is loaded. The loaded state outlives a
// single slot, so cleanup releases the library after each one and every slot starts unloaded.
class TestModulePackage : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { releasePackage(packageFileName()); }

    void loadsFromTheExecutableFolder()
    {
        QString error;
        QVERIFY2(loadPackage(packageFileName(), &error), qPrintable(error));
        QVERIFY(isPackageLoaded(packageFileName()));
        QCOMPARE(package::取汉字首拼(QStringLiteral("张三")), QStringLiteral("zs"));
        // A second load of the same file is no error and changes nothing.
        QVERIFY(loadPackage(packageFileName(), &error));
        QCOMPARE(package::取汉字首拼(QStringLiteral("李四")), QStringLiteral("ls"));
    }

    void missingFileIsReportedByName()
    {
        QString error;
        QVERIFY(!loadPackage(QStringLiteral("nosuchpackage.mlb"), &error));
        QVERIFY2(error.contains(QStringLiteral("nosuchpackage.mlb")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("不存在")), qPrintable(error));
        QVERIFY(!isPackageLoaded(QStringLiteral("nosuchpackage.mlb")));
    }

    void fileThatIsNoLibraryIsRefused()
    {
        // The process id keeps test programs that run at the same time from writing the same file.
        const QString name = QStringLiteral("broken-%1.mlb").arg(QCoreApplication::applicationPid());
        QFile file(QCoreApplication::applicationDirPath() + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is not a shared library");
        file.close();
        QString error;
        const bool loaded = loadPackage(name, &error);
        // The file goes before the checks, because a failing QVERIFY leaves the slot at once and
        // would leave it behind. The result is kept in loaded for that reason.
        file.remove();
        QVERIFY(!loaded);
        QVERIFY2(error.contains(name) && error.contains(QStringLiteral("无法加载")), qPrintable(error));
    }

    void libraryWithoutThePackageFunctionsIsRefused()
    {
        QString error;
        QVERIFY(!loadPackage(QStringLiteral("notapackage.mlb"), &error));
        QVERIFY2(error.contains(QStringLiteral("notapackage.mlb")), qPrintable(error));
        // The file is a real library that exports just notAPackageFunction, so the refusal must
        // name missing functions and not the 无法加载 of a broken file.
        QVERIFY2(error.contains(QStringLiteral("缺少函数")), qPrintable(error));
        QVERIFY(!isPackageLoaded(QStringLiteral("notapackage.mlb")));
    }

    // After release (and before any load) the calls do nothing and give neutral results.
    void callsWithoutThePackageAreNeutral()
    {
        // Loading first shows that release really undoes a load; without it the slot would test
        // only the state before any load.
        QString error;
        QVERIFY2(loadPackage(packageFileName(), &error), qPrintable(error));
        releasePackage(packageFileName());
        QVERIFY(!isPackageLoaded(packageFileName()));
        QCOMPARE(package::取汉字首拼(QStringLiteral("张三")), QString());
        // Old content in the output arguments shows that the calls clear them even with no library
        // behind them.
        QStringList readings{QStringLiteral("old")};
        package::取汉字首拼_支持多重发音(QStringLiteral("张三"), 1, 1, readings);
        QVERIFY(readings.isEmpty());
        QString unit = QStringLiteral("old");
        QCOMPARE(package::取药品数量(QStringLiteral("黄芪 15g"), unit), 0.0);
        QVERIFY(unit.isEmpty());
        // Calls that take a starting value hand it back unchanged: the colour here, the diagnosis
        // text below.
        QCOMPARE(package::颜色选择(0x123456, 1), 0x123456);
        QCOMPARE(package::西医诊断管理(QString(), QString(), QStringLiteral("高血压"), QStringLiteral("access")),
                 QStringLiteral("高血压"));
        package::树型框_展开所有项目(nullptr);
        releasePackage(packageFileName()); // releasing twice is harmless
    }
};

QTEST_MAIN(TestModulePackage)
#include "test_modulepackage.moc"
