// The hidden names a save writes under before its file takes the level's place, the same on every
// system: ".morvane-", a hash of the level's name (so the next save of that level finds what a
// killed one left, whatever the name's length), then the writer's process and a count:
// ".morvane-72d3e167-4000001-0".
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace morvane {

// FNV-1a over the name's code units: bytes of UTF-8, or the UTF-16 units of a Windows name.
template <typename Unit> std::string temporaryPrefix(std::basic_string_view<Unit> levelName) {
    std::uint32_t hash = 2166136261u;
    for (const Unit unit : levelName) {
        hash = (hash ^ static_cast<std::make_unsigned_t<Unit>>(unit)) * 16777619u;
    }
    std::string prefix = ".morvane-";
    for (int shift = 28; shift >= 0; shift -= 4) {
        prefix += "0123456789abcdef"[(hash >> shift) & 0xf];
    }
    return prefix + '-';
}

// A name after `prefix` new each time in this process.
inline std::string temporaryName(const std::string& prefix, unsigned long process) {
    static std::atomic<unsigned> counter{0};
    return prefix + std::to_string(process) + "-" + std::to_string(counter++);
}

// Exactly `prefix`, a process and a count, as no user's own file is named.
inline bool isTemporaryName(std::string_view name, std::string_view prefix) {
    const std::string_view rest = name.substr(std::min(prefix.size(), name.size()));
    return name.starts_with(prefix) && std::count(rest.begin(), rest.end(), '-') == 1 &&
           !rest.starts_with('-') && !rest.ends_with('-') &&
           rest.find_first_not_of("0123456789-") == std::string_view::npos;
}

} // namespace morvane
