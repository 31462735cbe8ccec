#include "platform/sound.h"

#include <QAudioFormat>
#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QtEndian>

namespace platform {
namespace {

SoundHook &hook()
{
    static SoundHook h;
    return h;
}

QPointer<QAudioSink> &playing()
{
    static QPointer<QAudioSink> sink;
    return sink;
}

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
        if (size > quint64(wave.size() - body))
            return false;
        if (id == "fmt ") {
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
    if (playing())
        playing()->stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(wav.sampleRate);
    format.setChannelCount(wav.channels);
    format.setSampleFormat(wav.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    auto *sink = new QAudioSink(device, format, QCoreApplication::instance());
    auto *buffer = new QBuffer(sink);
    buffer->setData(wav.samples);
    buffer->open(QIODevice::ReadOnly);
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState) {
            sink->disconnect();
            sink->stop();
            sink->deleteLater();
        }
    });
    playing() = sink;
    sink->start(buffer);
}

void setSoundHook(SoundHook h)
{
    hook() = std::move(h);
}

} // namespace platform
