// Upper-case hexadecimal text of a value, padded to an even number of digits.
#pragma once

#include <cstdint>
#include <string>

namespace morvane {

// 0 gives "00", 10 gives "0A", 255 gives "FF", 256 gives "0100". A negative value is written
// as its 32-bit two's complement ("FFFFFFFF" for -1). Usable while compiling, so that the
// encoder's table of tokens is made from it.
constexpr std::string hex2(std::int32_t value) {
    constexpr char Digits[] = "0123456789ABCDEF";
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
