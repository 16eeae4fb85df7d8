// Upper-case hexadecimal text of a value, padded to an even number of digits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

// The digits of hex2, in a buffer of their own, so that they can be made while compiling.
struct Hex2Digits {
    std::array<char, 8> digits{};
    std::size_t length = 0;

    constexpr std::string_view text() const { return {digits.data(), length}; }
};

constexpr Hex2Digits hex2Digits(std::int32_t value) {
    constexpr char Digits[] = "0123456789ABCDEF";
    std::array<char, 8> lowestFirst{};
    std::size_t length = 0;
    auto bits = static_cast<std::uint32_t>(value);
    do {
        lowestFirst[length++] = Digits[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    if (length % 2 != 0) {
        lowestFirst[length++] = '0';
    }
    Hex2Digits result;
    for (std::size_t i = 0; i < length; ++i) {
        result.digits[i] = lowestFirst[length - 1 - i];
    }
    result.length = length;
    return result;
}

// 0 gives "00", 10 gives "0A", 255 gives "FF", 256 gives "0100". A negative value is written
// as its 32-bit two's complement ("FFFFFFFF" for -1).
inline std::string hex2(std::int32_t value) {
    return std::string(hex2Digits(value).text());
}

} // namespace morvane
