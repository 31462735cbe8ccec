#pragma once
// The main() of a benchmark on the started program: the offscreen platform unless another is
// asked for, the companion package loaded, one program folder filled once for every benchmark,
// then the benchmarks run with their ratios.
#include <QApplication>
#include <memory>
#include <vector>

#include "platform/modulepackage.h"
#include "support/fixture.h"
#include "support/ratioreport.h"

namespace benchsupport {

// folder points at the filled folder while the benchmarks run.
inline int runProgramBenchmarks(int argc, char **argv, testsupport::ProgramFolder *&folder,
                                void (*fill)(testsupport::ProgramFolder &), const std::vector<RatioPair> &pairs)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::loadPackage(platform::packageFileName());
    auto owned = std::make_unique<testsupport::ProgramFolder>();
    folder = owned.get();
    fill(*owned);
    const int code = runWithRatios(argc, argv, pairs);
    folder = nullptr;
    owned.reset();
    platform::releasePackage(platform::packageFileName());
    return code;
}

} // namespace benchsupport
