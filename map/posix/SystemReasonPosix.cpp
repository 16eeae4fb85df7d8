#include "SystemReason.h"

#include <cstring>
#include <locale.h>

namespace morvane {

// The C library's text in the user's language, asked for in a copy of the locale whose encoding
// is UTF-8, so that the library itself converts it.
std::string reasonFor(int errorNumber) {
    const locale_t copy = ::duplocale(LC_GLOBAL_LOCALE);
    const locale_t utf8 = copy == nullptr ? nullptr : ::newlocale(LC_CTYPE_MASK, "C.UTF-8", copy);
    if (utf8 == nullptr) {
        if (copy != nullptr) {
            ::freelocale(copy);
        }
        return std::strerror(errorNumber);
    }
    std::string reason = ::strerror_l(errorNumber, utf8);
    ::freelocale(utf8);
    return reason;
}

} // namespace morvane
