// The C library's reasons in the browser, which are already UTF-8.
#include "SystemReason.h"

#include <cstring>

namespace morvane {

std::string reasonFor(int errorNumber) {
    return std::strerror(errorNumber);
}

} // namespace morvane
