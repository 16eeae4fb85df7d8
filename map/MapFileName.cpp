/*
 * Reads a level number from text and builds a file name from the number, not from the text, so "
 * +007 " gives "map7.z80". Both public functions go through one reader. parseLevel turns its two
 * failures into an empty result, while GetFileName gives each its own message.
 */
#include "MapFileName.h"

#include <charconv>

namespace morvane {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Nothing on success; invalid_argument for text that is no whole number, result_out_of_range
// for one beyond 32 bits.
std::errc readLevel(std::string_view text, std::int32_t& level) {
    text = trimBlanks(text);
    // from_chars takes a minus sign but not a plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        // "+5" reads as 5, but "+-5" keeps its plus sign and is refused.
        text.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level, 10);
    // Tested before the range error, so digits too large for 32 bits with a letter after them
    // count as no whole number.
    if (text.empty() || end != text.data() + text.size()) {
        return std::errc::invalid_argument;
    }
    return error;
}

} // namespace

std::optional<std::int32_t> parseLevel(std::string_view text) {
    std::int32_t level = 0;
    if (readLevel(text, level) != std::errc{}) {
        return std::nullopt;
    }
    return level;
}

ErrorOr<std::string> GetFileName(std::string_view directory, std::string_view level) {
    std::int32_t number = 0;
    const std::errc error = readLevel(level, number);
    if (error == std::errc::result_out_of_range) {
        return Error{std::string(LevelOutOfRange)};
    }
    if (error != std::errc{}) {
        return Error{std::string(LevelNotWholeNumber)};
    }
    // No separator is put in, so `directory` has to end with its own.
    return std::string(directory) + "map" + std::to_string(number) + ".z80";
}

} // namespace morvane
