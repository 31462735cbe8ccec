/*
 * Stands in front of two key derivation functions by defining them under their real names, adds
 * one to a shared counter when the round count is above two, and hands the call on with its
 * arguments unchanged to the next definition the dynamic linker finds.
 */
#include "keyderivations.h"

#include <QByteArray>
#include <dlfcn.h>

namespace {
int derivations = 0;
}

extern "C" int PKCS5_PBKDF2_HMAC_SHA1(const char *pass, int passLength, const unsigned char *salt, int saltLength,
                                      int iterations, int keyLength, unsigned char *out)
{
    using Function = int (*)(const char *, int, const unsigned char *, int, int, int, unsigned char *);
    static const auto real = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "PKCS5_PBKDF2_HMAC_SHA1"));
    if (iterations > 2)
        ++derivations;
    return real(pass, passLength, salt, saltLength, iterations, keyLength, out);
}

// The program's own derivation, which it tries before the cipher's.
namespace platform::sqlite {
QByteArray pbkdf2Sha1(const QByteArray &password, const QByteArray &salt, int rounds, int length)
{
    using Function = QByteArray (*)(const QByteArray &, const QByteArray &, int, int);
    // The mangled name spells out the namespace and parameter types, so a change to either needs a
    // new string here.
    static const auto real =
        reinterpret_cast<Function>(dlsym(RTLD_NEXT, "_ZN8platform6sqlite10pbkdf2Sha1ERK10QByteArrayS3_ii"));
    if (rounds > 2)
        ++derivations;
    return real(password, salt, rounds, length);
}
} // namespace platform::sqlite

namespace keyderivations {

int count()
{
    return derivations;
}

} // namespace keyderivations
