#include "patients/referralsound.h"

#include <QtEndian>
#include <cmath>
#include <numbers>

namespace patients {
namespace {

constexpr int kSampleRate = 22050;
constexpr int kSampleCount = 13768; // 27,536 bytes of 16-bit samples

void appendLe32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendLe16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// Two bell-like notes, a fifth apart, each with a soft attack and a fading tail; the last
// samples fall to silence so the sound ends without a click.
double chimeAt(int n)
{
    const double t = double(n) / kSampleRate;
    const double twoPi = 2 * std::numbers::pi;
    auto bell = [&](double start, double frequency) {
        const double s = t - start;
        if (s < 0)
            return 0.0;
        const double attack = std::min(1.0, s / 0.004);
        const double decay = std::exp(-s / 0.16);
        return attack * decay * (std::sin(twoPi * frequency * s) + 0.3 * std::sin(twoPi * 2 * frequency * s));
    };
    const double fadeOut = std::min(1.0, double(kSampleCount - 1 - n) / (0.02 * kSampleRate));
    return 0.42 * fadeOut * (bell(0.0, 1318.5) + 0.8 * bell(0.16, 987.8));
}

} // namespace

QByteArray referralSound()
{
    const quint32 dataBytes = kSampleCount * 2;
    QByteArray wave;
    wave.reserve(44 + int(dataBytes));
    wave.append("RIFF", 4);
    appendLe32(wave, 36 + dataBytes);
    wave.append("WAVEfmt ", 8);
    appendLe32(wave, 16);             // size of the format chunk
    appendLe16(wave, 1);              // PCM
    appendLe16(wave, 1);              // one channel
    appendLe32(wave, kSampleRate);
    appendLe32(wave, kSampleRate * 2); // bytes per second
    appendLe16(wave, 2);              // bytes per sample frame
    appendLe16(wave, 16);             // bits per sample
    wave.append("data", 4);
    appendLe32(wave, dataBytes);
    for (int n = 0; n < kSampleCount; ++n) {
        const double v = std::clamp(chimeAt(n), -1.0, 1.0);
        appendLe16(wave, quint16(qint16(std::lround(v * 32767))));
    }
    return wave;
}

} // namespace patients
