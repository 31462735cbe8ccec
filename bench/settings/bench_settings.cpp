// Reading the settings file: a large file (100 MB, as a clinic's file grown by a faulty tool)
// read once after it changed, against reading, decoding and splitting its bytes bare; and a
// read of an unchanged file, against the stat() that tells it is unchanged.
#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/settings.h"
#include "support/ratioreport.h"

namespace {

struct LargeSettingsFile {
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/配置.ini");
    LargeSettingsFile()
    {
        const qint64 size = benchsupport::smokeRun() ? (1 << 20) : (100 << 20);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("[医生姓名]\r\nvalue=王医生\r\n[首次进入界面]\r\nvalue=住院\r\n");
        const QByteArray line = "; " + QByteArray(96, 'x') + "\r\n";
        for (qint64 written = 0; written < size; written += line.size())
            file.write(line);
        file.close();
        // The reader trusts a file's times only once they are older than the file system's step.
        QThread::msleep(2100);
    }
};

LargeSettingsFile &largeFile()
{
    static LargeSettingsFile file;
    return file;
}

void touch(const QString &path)
{
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0);
}

void BM_SettingsReadAfterAChange(benchmark::State &state)
{
    const QString path = largeFile().path;
    for (auto _ : state) {
        state.PauseTiming();
        touch(path);
        state.ResumeTiming();
        benchmark::DoNotOptimize(platform::readSetting(path, QStringLiteral("首次进入界面"), QStringLiteral("value")));
    }
}

void BM_BareReadDecodeSplit(benchmark::State &state)
{
    const QString path = largeFile().path;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(file.readAll());
        benchmark::DoNotOptimize(text.split(u'\n'));
    }
}

void BM_SettingsReadUnchanged(benchmark::State &state)
{
    const QString path = largeFile().path;
    static const bool settled = [] {
        QThread::msleep(2100); // past the last touch of the benchmark before
        return true;
    }();
    benchmark::DoNotOptimize(settled);
    platform::readSetting(path, QStringLiteral("首次进入界面"), QStringLiteral("value"));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::readSetting(path, QStringLiteral("首次进入界面"), QStringLiteral("value")));
}

void BM_BareStat(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(largeFile().path);
    for (auto _ : state) {
        struct stat info {};
        benchmark::DoNotOptimize(::stat(path.constData(), &info));
    }
}

} // namespace

BENCHMARK(BM_SettingsReadAfterAChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadDecodeSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsReadUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStat)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    largeFile();
    return benchsupport::runWithRatios(argc, argv,
                                       {{"BM_SettingsReadAfterAChange", "BM_BareReadDecodeSplit", 2.0},
                                        {"BM_SettingsReadUnchanged", "BM_BareStat", 3.0}});
}
