/*
 * Takes the program from launch to shutdown. programEntry creates the QApplication first, then
 * sets translations and font so that widgets built later pick them up, and initialises the globals
 * before any start-up step. startUp loads the companion package, runs the main window's event loop
 * and releases the package once the window is gone. onMainWindowDestroying closes the window's
 * database objects.
 */
#include "shell/startup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>

#include "platform/dialogs.h"
#include "platform/process.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#if __has_include("platform/modulepackage.h")
#include "platform/modulepackage.h"
// Set only if the header exists at compile time; without it the load and release functions below
// are empty and start-up goes on without a package.
#define QUORVEL_HAS_PACKAGE 1
#endif

namespace shell {
namespace {

const char kPackageFileName[] = "_modle.mlb";

// Chinese text needs a CJK face; the first installed one of these is used.
void chooseApplicationFont()
{
    const QStringList families = QFontDatabase::families();
    for (const char *face : {"WenQuanYi Zen Hei", "Noto Sans CJK SC", "Noto Sans SC"}) {
        if (families.contains(QString::fromUtf8(face))) {
            QFont font(QString::fromUtf8(face));
            font.setPointSize(10);
            QApplication::setFont(font);
            return;
        }
    }
}

// If no matching Qt translation is found, nothing is installed and Qt's own texts stay
// untranslated.
void loadChineseTranslations(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

void loadCompanionPackage()
{
#ifdef QUORVEL_HAS_PACKAGE
    QString error;
    if (!platform::loadPackage(QString::fromLatin1(kPackageFileName), &error)) {
        // Without the library the windows and utilities it supplies cannot work; say so now.
        platform::messageBox(QStringLiteral("  无法加载模块文件 %1！\n%2").arg(QString::fromLatin1(kPackageFileName), error),
                             16);
        // Ends the program before a main window has been created.
        platform::endProcess(0);
    }
#endif
}

void releaseCompanionPackage()
{
#ifdef QUORVEL_HAS_PACKAGE
    platform::releasePackage(QString::fromLatin1(kPackageFileName));
#endif
}

} // namespace

int programEntry(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvel"));
    loadChineseTranslations(app);
    chooseApplicationFont();

    initGlobals();
    // Runs at normal process exit, after programEntry has returned and its QApplication is gone.
    std::atexit(releaseGlobals);
    runPreStartup();
    startUp();
    return 0;
}

int runPreStartup()
{
    emptyPreStartupStep();
    return 0;
}

void emptyPreStartupStep() {}
void emptyStartupStep() {}
void emptyShutdownStep() {}

int startUp()
{
    versionText = QStringLiteral("1.0");
    loadCompanionPackage();
    {
        // The inner block destroys the window before the package is released, so the window never
        // outlives the library it may use.
        MainWindow window;
        onMainWindowCreated();
        QApplication::exec();
    }
    releaseCompanionPackage();
    return 0;
}

void onMainWindowDestroying()
{
    emptyShutdownStep();
    if (!hasMainWindow())
        return;
    MainWindow &w = mainWindow();
    // The record set is closed before the connection is dropped.
    w.记录集1.close();
    w.数据库连接1.disconnect();
    w.外部数据库1.close();
    w.外部数据库2.close();
}

} // namespace shell
