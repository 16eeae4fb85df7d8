// The name of a level's map file: directory text + "map" + level number + ".z80".
#pragma once

#include "Error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

inline constexpr std::string_view LevelNotWholeNumber = "The level must be a whole number.";
inline constexpr std::string_view LevelOutOfRange =
    "The level must be a number from -2147483648 to 2147483647.";

// A decimal whole number in the signed 32-bit range, with optional blanks around it and an
// optional sign; anything else gives nothing.
std::optional<std::int32_t> parseLevel(std::string_view text);

// The directory exactly as typed (so a directory without a trailing separator runs straight into
// "map"), "map", the level and ".z80". Fails with LevelOutOfRange for a whole number beyond 32
// bits and LevelNotWholeNumber for any other text that is not a level.
ErrorOr<std::string> GetFileName(std::string_view directory, std::string_view level);

} // namespace morvane
