// Stops the fuzzer with a message when a property of the core does not hold; libFuzzer keeps
// the input that did it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace morvane::fuzz {

inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "Property broken: %s\n", property);
        std::abort();
    }
}

} // namespace morvane::fuzz
