/*
 * Starts the converter as the leader of its own process group, then waits in a local event loop
 * until the first of three things happens: it ends, the user cancels, or the time limit fires. The
 * handlers share one outcome variable, which also decides whether the second, interactive stage of
 * the wait is entered at all. Anything but a normal finish goes through endGroup; a normal finish
 * still has its exit code checked before the output is handed over.
 */
#include "platform/document/converterprocess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>

#include <memory>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace platform {
namespace {

int timeoutMs = 120000;
constexpr int kProgressDelayMs = 800;

// Ends the whole group: the converter and whatever it started.
void endGroup(pid_t group)
{
    // A group of 0 would make kill(-group) signal the caller's own group, so the program would end
    // itself.
    if (group <= 0)
        return;
    ::kill(-group, SIGTERM);
    QElapsedTimer waited;
    waited.start();
    // Signal 0 only asks whether a member is still there. The group gets up to two seconds to go
    // after SIGTERM, polled every 20 ms, before SIGKILL.
    while (::kill(-group, 0) == 0 && waited.elapsed() < 2000)
        ::usleep(20000);
    ::kill(-group, SIGKILL);
}

} // namespace

int converterTimeoutMs() { return timeoutMs; }
void setConverterTimeoutMs(int milliseconds) { timeoutMs = milliseconds; }

bool runConverter(const ConverterRun &run, QByteArray *output, QString *error)
{
    QProcess process;
    process.setProgram(run.program);
    process.setArguments(run.arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Runs in the child before the program starts. The child's pid thereby becomes its group's id,
    // which is why the processId read below can serve as the group.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(30000)) {
        *error = QStringLiteral("转换程序无法启动：") + run.program;
        return false;
    }
    const pid_t group = pid_t(process.processId());
    // The converter sees end of input at once instead of waiting for data on its standard input.
    process.closeWriteChannel();

    enum { Running, Finished, Cancelled, TimedOut } outcome = Running;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        if (outcome == Running)
            outcome = Finished;
        loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        outcome = TimedOut;
        loop.quit();
    });
    limit.start(timeoutMs);

    // The progress window needs widgets; a program without them simply waits.
    std::unique_ptr<QProgressDialog> progress;
    QTimer showProgress;
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        progress = std::make_unique<QProgressDialog>(run.progressText, QStringLiteral("取消"), 0, 0,
                                                     QApplication::activeWindow());
        progress->setObjectName(QStringLiteral("converterProgress"));
        progress->setWindowTitle(QStringLiteral("请稍候"));
        progress->setWindowModality(Qt::ApplicationModal);
        progress->setAutoClose(false);
        progress->setAutoReset(false);
        progress->setMinimumDuration(0);
        progress->reset();
        progress->hide();
        QObject::connect(progress.get(), &QProgressDialog::canceled, &loop, [&] {
            outcome = Cancelled;
            loop.quit();
        });
        // Quitting the loop here is what moves the wait from its first stage, without user input,
        // to the second, where the cancel button can be clicked.
        showProgress.setSingleShot(true);
        QObject::connect(&showProgress, &QTimer::timeout, &loop, [&] {
            if (outcome == Running)
                progress->show();
            loop.quit();
        });
        showProgress.start(kProgressDelayMs);
    }
    // Until the (modal) progress window shows, the user's clicks and keys wait, so that no
    // command runs in the middle of this one; the window keeps painting either way.
    if (outcome == Running && process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (outcome == Running && process.state() != QProcess::NotRunning)
        loop.exec();
    // Reached still Running when the process had already ended before a loop was entered.
    if (outcome == Running)
        outcome = Finished;
    showProgress.stop();
    if (progress)
        progress->hide();

    if (outcome != Finished) {
        endGroup(group);
        process.waitForFinished(5000);
        *error = outcome == Cancelled ? QStringLiteral("转换已取消。")
                                      : QStringLiteral("转换程序超时（%1 秒），已结束：").arg(timeoutMs / 1000) + run.program;
        return false;
    }
    // Whatever the converter left running in its group ends with it.
    ::kill(-group, SIGKILL);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("转换失败：") + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

} // namespace platform
