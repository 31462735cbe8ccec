#pragma once
// Environment variables a test sets for a while, and the tools scripts/deps installs.
#include <QByteArray>
#include <QStandardPaths>
#include <QTest>

namespace testsupport {

// Sets the variable for its lifetime; the old value (or its absence) comes back however the
// test ends, a failed check included.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char *name, const QByteArray &value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name_, value);
    }
    ~EnvironmentOverride()
    {
        if (wasSet_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    EnvironmentOverride(const EnvironmentOverride &) = delete;
    EnvironmentOverride &operator=(const EnvironmentOverride &) = delete;

private:
    const char *name_;
    bool wasSet_;
    QByteArray old_;
};

// On a continuous-integration machine (CI set) every tool scripts/deps installs must be there.
inline bool onContinuousIntegration()
{
    const QByteArray ci = qgetenv("CI");
    return !ci.isEmpty() && ci != "0" && ci.toLower() != "false";
}

} // namespace testsupport

// A tool scripts/deps installs is missing: the test is skipped on a developer's machine, but
// fails in CI, where a skip (reported as a pass) would hide a broken install.
#define QUORVEL_REQUIRE_TOOL(found, description)                                                   \
    do {                                                                                           \
        if (!(found)) {                                                                            \
            if (testsupport::onContinuousIntegration())                                            \
                QFAIL(description " is missing (scripts/deps installs it)");                       \
            QSKIP(description " is not installed (scripts/deps installs it)");                     \
        }                                                                                          \
    } while (false)

// The same for a program found on the PATH.
#define QUORVEL_REQUIRE_PROGRAM(program, description)                                              \
    QUORVEL_REQUIRE_TOOL(!QStandardPaths::findExecutable(QStringLiteral(program)).isEmpty(), description)
