#pragma once
// Marks a function the program calls by name: exported unmangled, under its Chinese name.
// Everything else in the library stays hidden.
#define PACKAGE_EXPORT extern "C" __attribute__((visibility("default")))

// Checks an exported function against the type the program's calls use.
#define PACKAGE_CHECK_TYPE(name) \
    static_assert(std::is_same_v<decltype(name), platform::package::exported::name>, \
                  #name " does not match the program's declaration")
