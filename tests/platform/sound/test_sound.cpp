// Sounds: the audio output is loaded with the first sound played, not before; bytes that are
// not a PCM wave file play nothing.
#include <QFileInfo>
#include <QTest>
#include <dlfcn.h>

#include "platform/sound.h"

namespace {

QByteArray le(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

// A tenth of a second of silence, 8 kHz, mono, 16 bits.
QByteArray silentWave()
{
    const QByteArray samples(1600, '\0');
    const QByteArray format = le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2);
    const QByteArray body = "WAVE" + QByteArray("fmt ") + le(16, 4) + format + "data" + le(quint32(samples.size()), 4) + samples;
    return "RIFF" + le(quint32(body.size()), 4) + body;
}

// The audio module beside the platform library, when it is loaded in this process.
bool audioModuleLoaded()
{
    Dl_info platform{};
    if (dladdr(reinterpret_cast<void *>(&platform::playSound), &platform) == 0)
        return false;
    const QString module = QFileInfo(QString::fromLocal8Bit(platform.dli_fname)).absolutePath()
                           + QStringLiteral("/libquorvel_audio.so");
    void *handle = dlopen(module.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void theAudioOutputComesWithTheFirstSound()
    {
        platform::WaveFormat format;
        QVERIFY(platform::readWave(silentWave(), format));
        platform::playSound("not a wave file");
        QVERIFY(!audioModuleLoaded());
        platform::playSound(silentWave());
        QVERIFY(audioModuleLoaded());
        platform::playSound(silentWave()); // the one playing is stopped first
        QTest::qWait(50);
    }
};

QTEST_MAIN(TestSound)
#include "test_sound.moc"
