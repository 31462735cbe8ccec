// 取汉字首拼 over 100,000 three-character names, through the loaded library, against a
// bare Qt operation over the same names (lower-casing each) measured in the same run.
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <benchmark/benchmark.h>

#include "platform/modulepackage.h"
#include "support/ratioreport.h"

namespace {

int nameCount()
{
    return benchsupport::smokeRun() ? 1000 : 100000;
}

// Names of a common or special surname and two given-name characters.
const QStringList &names()
{
    // The lambda runs once, on the first call, and all three benchmarks then share the list. Each
    // fetches it before its loop, so building the names is not timed.
    static const QStringList list = [] {
        const QString surnames = QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾单解区仇朴乐");
        const QString given = QStringLiteral("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超兰霞平刚桂长重乐华建国文红玉");
        // A fixed seed gives the same names in every run, which keeps results comparable.
        QRandomGenerator random(20261221);
        QStringList result;
        result.reserve(nameCount());
        for (int i = 0; i < nameCount(); ++i)
            result << QString(surnames[random.bounded(surnames.size())]) + given[random.bounded(given.size())]
                          + given[random.bounded(given.size())];
        return result;
    }();
    return list;
}

void BM_BareLowerCase(benchmark::State &state)
{
    // The baseline walks the same list and makes one new string per name, so it shows the cost of
    // plain Qt string work.
    const QStringList &list = names();
    for (auto _ : state) {
        for (const QString &n : list)
            benchmark::DoNotOptimize(n.toLower());
    }
    // The counter holds the names of one pass; the flag multiplies it by the iterations and
    // divides by the time. 100000 names at 50 ms a pass give 2,000,000 names/s.
    state.counters["names/s"] = benchmark::Counter(double(list.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BareLowerCase)->Unit(benchmark::kMillisecond);

void BM_Initials(benchmark::State &state)
{
    const QStringList &list = names();
    for (auto _ : state) {
        for (const QString &n : list)
            benchmark::DoNotOptimize(platform::package::取汉字首拼(n, 1, 1));
    }
    state.counters["names/s"] = benchmark::Counter(double(list.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Initials)->Unit(benchmark::kMillisecond);

void BM_InitialsAllReadings(benchmark::State &state)
{
    const QStringList &list = names();
    // One list is handed to all calls, so it is not constructed again for each name.
    QStringList readings;
    for (auto _ : state) {
        for (const QString &n : list) {
            platform::package::取汉字首拼_支持多重发音(n, 1, 1, readings);
            benchmark::DoNotOptimize(readings);
        }
    }
    state.counters["names/s"] = benchmark::Counter(double(list.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_InitialsAllReadings)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString error;
    // The initials functions come from the loaded library, so nothing may run before this
    // succeeds. On failure the reason goes to stderr and the program ends with 1.
    if (!platform::loadPackage(platform::packageFileName(), &error)) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const int code = benchsupport::runWithRatios(argc, argv,
                                                 {{"BM_Initials", "BM_BareLowerCase", 0},
                                                  {"BM_InitialsAllReadings", "BM_BareLowerCase", 0}});
    // Released only after the last benchmark, since they call into the library.
    platform::releasePackage(platform::packageFileName());
    return code;
}
