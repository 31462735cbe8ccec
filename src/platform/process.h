#pragma once
// Ending the process from inside a handler, as start-up does after a database failure.
#include <functional>

namespace platform {

// Runs the registered clean-up and ends the process with the code.
// Under a test hook the hook is called instead (it throws to leave the handler).
[[noreturn]] void endProcess(int code);

void setProcessEndHook(std::function<void(int)> hook);

} // namespace platform
