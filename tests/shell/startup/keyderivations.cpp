#include "keyderivations.h"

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

namespace keyderivations {

int count()
{
    return derivations;
}

} // namespace keyderivations
