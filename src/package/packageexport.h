#pragma once
// PACKAGE_EXPORT marks a function the program calls by name: exported unmangled, under its
// Chinese name; everything else in the library stays hidden. PACKAGE_CHECK_TYPE checks
// the function against the type the program's calls use (platform/modulepackage.h).
#include <type_traits>

#include "platform/modulepackage.h"

#define PACKAGE_EXPORT extern "C" __attribute__((visibility("default")))

#define PACKAGE_CHECK_TYPE(name) \
    static_assert(std::is_same_v<decltype(name), platform::package::exported::name>, \
                  #name " does not match the program's declaration")
