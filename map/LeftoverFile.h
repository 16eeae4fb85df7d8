// Telling a file a killed save left from one that only has a name like it, on any system: a
// save writes nothing but a level's line, so a leftover holds at most that line, or a start of
// it.
#pragma once

#include "MapCodec.h"

#include <string_view>

namespace morvane {

// The most a leftover can hold: the longest line and its CR LF.
inline constexpr std::size_t MostLeftoverBytes = MaxLineLength + 2;

inline bool mayBeALeftSave(std::string_view bytes) {
    if (bytes.size() > MostLeftoverBytes) {
        return false;
    }
    if (bytes.ends_with("\r\n")) {
        bytes.remove_suffix(2);
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const bool expected = i % 4 == 0   ? c == ','
                              : i % 4 == 1 ? c == '$'
                                           : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') ||
                                                 (c >= 'a' && c <= 'f');
        if (!expected) {
            return false;
        }
    }
    return true;
}

} // namespace morvane
