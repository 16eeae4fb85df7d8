// The system's reason for a failure, for a message in UTF-8 whatever the user's locale.
#pragma once

#include "Error.h"

#include <string>

namespace morvane {

// The C library's text for an errno value ("No such file or directory").
std::string reasonFor(int errorNumber);

inline Error errorFor(int errorNumber) {
    return Error{reasonFor(errorNumber), errorNumber};
}

} // namespace morvane
