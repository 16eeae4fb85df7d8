#include "SystemReason.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <string_view>
#include <system_error>

namespace morvane {

namespace {

constexpr std::string_view Utf8 = "UTF-8";

// The text from the locale's encoding into UTF-8; bytes that do not convert become "?".
std::string toUtf8(const std::string& text, const char* encoding) {
    const iconv_t converter = ::iconv_open(Utf8.data(), encoding);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return text;
    }
    std::string result;
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = ::iconv(converter, &in, &inLeft, &out, &outLeft);
        result.append(buffer, sizeof buffer - outLeft);
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            result += '?';
            ++in;
            --inLeft;
        }
    }
    ::iconv_close(converter);
    return result;
}

} // namespace

std::string reasonFor(int errorNumber) {
    const std::string reason = std::generic_category().message(errorNumber);
    const std::string_view encoding = ::nl_langinfo(CODESET);
    if (encoding == Utf8 || encoding == "ANSI_X3.4-1968") {
        return reason; // UTF-8 already, or plain ASCII, which is UTF-8 too
    }
    return toUtf8(reason, encoding.data());
}

} // namespace morvane
