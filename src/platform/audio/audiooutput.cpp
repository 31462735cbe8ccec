// The audio output, a module of its own: the program loads it (and the audio libraries it
// pulls in) only when it first plays a sound, not at every start.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>

namespace {

QPointer<QAudioSink> &playing()
{
    static QPointer<QAudioSink> sink;
    return sink;
}

} // namespace

// Plays PCM samples on the default output and returns at once; a sound still playing is
// stopped first. Without a device or for a format it cannot play, nothing happens.
extern "C" Q_DECL_EXPORT void quorvelPlayPcm(const char *samples, qint64 size, int sampleRate, int channels,
                                             int bitsPerSample)
{
    if (playing())
        playing()->stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    auto *sink = new QAudioSink(device, format, QCoreApplication::instance());
    auto *buffer = new QBuffer(sink);
    buffer->setData(QByteArray(samples, qsizetype(size)));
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
