#pragma once
// Another program on the same database file: the sqlcipher shell in a process of its own,
// given the key and its statements on standard input (never on its command line). It stops
// at the first statement that fails (-bail), so its exit code says whether all of them ran.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include "support/environment.h"

namespace dbtest {

inline QString shellProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
}

class OtherProgram {
public:
    ~OtherProgram()
    {
        if (shell_.state() != QProcess::NotRunning) {
            shell_.closeWriteChannel();
            if (!shell_.waitForFinished(30000))
                shell_.kill();
        }
    }

    // Starts the shell on the file with the key; waitsForLocks false: a statement that meets
    // a lock fails at once instead of waiting for it.
    bool start(const QString &path, const QString &password, bool waitsForLocks = false)
    {
        shell_.start(shellProgram(), {QStringLiteral("-bail"), path});
        if (!shell_.waitForStarted(30000))
            return false;
        QString key = password;
        key.replace(u'\'', QStringLiteral("''"));
        send(QStringLiteral("PRAGMA key = '%1';\nPRAGMA busy_timeout = %2;\n").arg(key).arg(waitsForLocks ? 5000 : 0));
        return true;
    }
    void send(const QString &lines) { shell_.write(lines.toUtf8()); }
    // Waits until the shell has run everything sent before a `.shell echo marker` line.
    bool waitFor(const QByteArray &marker)
    {
        while (!output_.contains(marker)) {
            if (shell_.state() == QProcess::NotRunning || !shell_.waitForReadyRead(30000))
                return false;
            output_ += shell_.readAllStandardOutput();
        }
        return true;
    }
    // Ends its input and waits for it: true when every statement ran.
    bool finish()
    {
        shell_.closeWriteChannel();
        if (!shell_.waitForFinished(60000))
            return false;
        errors_ = QString::fromUtf8(shell_.readAllStandardError());
        return shell_.exitStatus() == QProcess::NormalExit && shell_.exitCode() == 0;
    }
    QString errors() const { return errors_; }

private:
    QProcess shell_;
    QByteArray output_;
    QString errors_;
};

// Runs the statements in another program that waits for no lock; true when all of them ran.
inline bool runInAnotherProgram(const QString &path, const QString &password, const QString &statements,
                                QString *errors)
{
    OtherProgram other;
    if (!other.start(path, password))
        return false;
    other.send(statements + u'\n');
    const bool ran = other.finish();
    *errors = other.errors();
    return ran;
}

} // namespace dbtest

#define QUORVEL_REQUIRE_SHELL() QUORVEL_REQUIRE_TOOL(!dbtest::shellProgram().isEmpty(), "The sqlcipher shell")
