/*
 * Takes a RIFF container apart and hands its bare samples to an audio module loaded at run time.
 * playSound offers the bytes to the hook first; without one, readWave must accept them before
 * audioOutput is asked for the module, so unusable bytes never cause a load. The hook and the
 * module's entry point are function-level statics shared by all calls.
 */
#include "platform/sound.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QtEndian>
#include <dlfcn.h>

namespace platform {
namespace {

SoundHook &hook()
{
    static SoundHook h;
    return h;
}

// The audio output module beside this library, loaded at the first sound; null when it
// cannot be loaded (then no sound plays).
using PlayPcm = void (*)(const char *samples, qint64 size, int sampleRate, int channels, int bitsPerSample);

PlayPcm audioOutput()
{
    // Set once, on the first call. A failed load is remembered as null too, so later sounds do not
    // try again.
    static const PlayPcm play = [] {
        Dl_info self{};
        // The address of this very function leads to the binary holding it, so the module is found
        // whatever the working directory is.
        if (dladdr(reinterpret_cast<void *>(&audioOutput), &self) == 0 || !self.dli_fname)
            return PlayPcm(nullptr);
        const QString folder = QFileInfo(QString::fromLocal8Bit(self.dli_fname)).absolutePath();
        static QLibrary module(QDir(folder).filePath(QStringLiteral("libquorvel_audio.so")));
        return module.load() ? reinterpret_cast<PlayPcm>(module.resolve("quorvelPlayPcm")) : PlayPcm(nullptr);
    }();
    return play;
}

// The caller makes sure that four bytes are there; `at` need not be aligned.
quint32 le32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 le16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

} // namespace

bool readWave(const QByteArray &wave, WaveFormat &format)
{
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return false;
    bool haveFormat = false;
    bool haveData = false;
    qsizetype at = 12;
    while (at + 8 <= wave.size()) {
        const QByteArray id = wave.mid(at, 4);
        const quint64 size = le32(wave, at + 4);
        const qsizetype body = at + 8;
        // The loop condition keeps body within the bytes, so the difference is not negative, and
        // the 64-bit comparison cannot wrap for a huge size.
        if (size > quint64(wave.size() - body))
            return false;
        if (id == "fmt ") {
            // The last field read is two bytes at offset 14, hence at least 16.
            if (size < 16 || le16(wave, body) != 1) // PCM only
                return false;
            format.channels = le16(wave, body + 2);
            format.sampleRate = int(le32(wave, body + 4));
            format.bitsPerSample = le16(wave, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            format.samples = wave.mid(body, qsizetype(size));
            haveData = true;
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26. A missing final pad byte
        // only ends the loop.
        at = body + qsizetype(size) + qsizetype(size % 2); // chunks are padded to even sizes
    }
    return haveFormat && haveData && format.channels > 0 && format.sampleRate > 0
           && (format.bitsPerSample == 8 || format.bitsPerSample == 16);
}

void playSound(const QByteArray &wave)
{
    if (hook()) {
        hook()(wave);
        return;
    }
    WaveFormat wav;
    if (!readWave(wave, wav))
        return;
    if (const PlayPcm play = audioOutput())
        play(wav.samples.constData(), wav.samples.size(), wav.sampleRate, wav.channels, wav.bitsPerSample);
}

void setSoundHook(SoundHook h)
{
    hook() = std::move(h);
}

} // namespace platform
