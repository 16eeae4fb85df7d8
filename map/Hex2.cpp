/*
 * Takes four bits at a time from the low end, putting each digit in front of those before it.
 */
#include "Hex2.h"

namespace morvane {

std::string hex2(std::int32_t value) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    // Unsigned, so the shift brings in zeros and the loop ends for negative values too.
    auto bits = static_cast<std::uint32_t>(value);
    std::string text;
    do {
        text.insert(text.begin(), Digits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    if (text.size() % 2 != 0) {
        text.insert(text.begin(), '0');
    }
    return text;
}

} // namespace morvane
