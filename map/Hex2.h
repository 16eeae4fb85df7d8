// Upper-case hexadecimal text of a value, padded to an even number of digits.
#pragma once

#include <cstdint>
#include <string>

namespace morvane {

// 0 gives "00", 10 gives "0A", 255 gives "FF", 256 gives "0100". A negative value is written
// as its 32-bit two's complement ("FFFFFFFF" for -1).
std::string hex2(std::int32_t value);

} // namespace morvane
