// A second, deliberately plain reading of the map file format, cell by cell, to check the
// core's codec against. It shares no code with the core.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvane::fuzz {

constexpr int ReferenceCells = 12 * 64;
using ReferenceGrid = std::array<std::uint8_t, ReferenceCells>;

struct ReferenceDecoding {
    ReferenceGrid cells{};
    std::size_t bytesLookedAt = 0; // every group up to the one decoding stopped in
    int cellsWritten = 0;
    bool endMarker = false; // decoding stopped on ",$FF"
};

inline int referenceDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}

inline ReferenceDecoding referenceDecode(std::string_view bytes) {
    ReferenceDecoding result;
    int written = 0;
    std::size_t at = 0;
    while (written < ReferenceCells && at + 4 <= bytes.size()) {
        const char high = bytes[at + 2];
        const char low = bytes[at + 3];
        at += 4;
        if (high == 'F' && low == 'F') {
            result.endMarker = true;
            break;
        }
        const int count = referenceDigit(high) + 1;
        for (int i = 0; i < count && written < ReferenceCells; ++i) {
            result.cells[written++] = static_cast<std::uint8_t>(referenceDigit(low));
        }
    }
    result.bytesLookedAt = at;
    result.cellsWritten = written;
    return result;
}

// Runs cut greedily at 16 cells, at 15 for tile 15, then the end marker.
inline std::string referenceEncode(const ReferenceGrid& cells) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string line;
    for (int p = 0; p < ReferenceCells;) {
        const int tile = cells[p];
        const int longest = tile == 15 ? 15 : 16;
        int length = 1;
        while (p + length < ReferenceCells && length < longest && cells[p + length] == tile) {
            ++length;
        }
        line += ",$";
        line += Digits[length - 1];
        line += Digits[tile];
        p += length;
    }
    return line + ",$FF";
}

} // namespace morvane::fuzz
