#pragma once
// The chime played when the referral panel opens, built here rather than shipped as a file.
#include <QByteArray>

namespace patients {

// A RIFF/WAVE file of 27,580 bytes: PCM, one channel, 22,050 samples per second, 16 bits per
// sample, 27,536 bytes of samples (about 0.62 s).
QByteArray referralSound();

} // namespace patients
