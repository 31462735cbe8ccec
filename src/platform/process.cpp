#include "platform/process.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
std::function<void(int)> &endHook()
{
    static std::function<void(int)> hook;
    return hook;
}
} // namespace

void endProcess(int code)
{
    if (endHook()) {
        endHook()(code);
        std::abort(); // a hook must not return
    }
    std::fflush(nullptr);
    std::exit(code); // runs the handlers registered with atexit
}

void setProcessEndHook(std::function<void(int)> hook)
{
    endHook() = std::move(hook);
}

} // namespace platform
