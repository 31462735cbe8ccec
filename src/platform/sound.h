#pragma once
// Short sounds held in memory: RIFF/WAVE files with PCM samples.
#include <QByteArray>
#include <functional>

namespace platform {

// The form of a PCM wave file as its header gives it.
struct WaveFormat {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QByteArray samples; // the data chunk
};

// Reads the header of a RIFF/WAVE file; false for anything but a well-formed PCM file whose
// chunks lie within the bytes.
bool readWave(const QByteArray &wave, WaveFormat &format);

// Starts playing the wave file and returns at once; a sound still playing is stopped first.
// Without an audio device, or for bytes that are not a PCM wave file, nothing is played and
// nothing is said: a sound is never worth an error.
void playSound(const QByteArray &wave);

// ---- for tests ----
// While a hook is set every sound goes to it instead of the device.
using SoundHook = std::function<void(const QByteArray &wave)>;
void setSoundHook(SoundHook hook);

} // namespace platform
