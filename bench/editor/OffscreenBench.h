// What the window benchmarks get from their main (OffscreenBenchMain.cpp).
#pragma once

#include <string>

namespace morvane::bench {

// The start folder for a window of the run: in a temporary folder of the run's own, and missing,
// so the start-up load finds no level and nothing of the user's is read.
std::string startFolder();

} // namespace morvane::bench
