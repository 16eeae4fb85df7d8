// The level text and the file name formed from it, against a plain strtoll-based reading of a
// whole number: blanks (space, tab) around it, one optional sign, decimal digits, 32 bits.
#include "FuzzCheck.h"
#include "MapFileName.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

using namespace morvane;
using namespace morvane::fuzz;

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Text of blanks alone comes out empty: the first loop runs to the end and leaves the second
// nothing to do.
std::string_view withoutBlanks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// Blanks, one optional sign and decimal digits, whatever their value.
bool hasNumberShape(std::string_view text) {
    std::string_view number = withoutBlanks(text);
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        number.remove_prefix(1);
    }
    return !number.empty() &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The characters are checked before strtoll sees them, since it would itself skip a leading
// newline and stop quietly after the 12 of "12x". No value is returned both for a wrong shape and
// for a number outside 32 bits.
std::optional<std::int32_t> referenceLevel(std::string_view text) {
    const std::string number(withoutBlanks(text));
    // The comparison gives 0 or 1, the index of the first digit: 1 for "-5". Empty text and a lone
    // sign then have exactly that length and are refused below.
    const std::size_t firstDigit = !number.empty() && (number[0] == '+' || number[0] == '-');
    if (number.size() == firstDigit) {
        return std::nullopt;
    }
    for (std::size_t i = firstDigit; i < number.size(); ++i) {
        if (number[i] < '0' || number[i] > '9') {
            return std::nullopt;
        }
    }
    // strtoll sets errno on overflow but does not clear it on success, so an earlier ERANGE would
    // refuse a good number.
    errno = 0;
    char* stop = nullptr;
    const long long value = std::strtoll(number.c_str(), &stop, 10);
    // ERANGE covers values beyond long long; the comparisons cover the rest, such as 2147483648,
    // which is refused while -2147483648 passes.
    if (errno == ERANGE || *stop != '\0' || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// "map", then "0" or an optional minus and digits without a leading zero, then ".z80".
bool hasNameShape(std::string_view rest) {
    // The shortest name, "map0.z80", has 8 characters; testing the length before the ending keeps
    // size() - 4 from wrapping round.
    if (rest.substr(0, 3) != "map" || rest.size() < 8 || rest.substr(rest.size() - 4) != ".z80") {
        return false;
    }
    // Seven characters are "map" and ".z80": "map-12.z80" has 10 and leaves "-12". At least one is
    // left, so front() is valid.
    std::string_view number = rest.substr(3, rest.size() - 7);
    if (number == "0") {
        return true;
    }
    if (number.front() == '-') {
        number.remove_prefix(1);
    }
    // Plain "0" has already passed, so a zero in front here means "07" or "-0".
    if (number.empty() || number.front() == '0') {
        return false;
    }
    for (const char c : number) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first byte says how much of the rest is the directory text; the remainder is the level.
    const std::size_t directoryLength =
        size == 0 ? 0 : std::min<std::size_t>(data[0] % 16, size - 1);
    // A first byte of 18 gives 18 % 16 = 2: "abcd" after it splits into directory "ab" and level
    // "cd". Empty input gives two empty texts.
    const std::string_view directory = input.substr(size == 0 ? 0 : 1, directoryLength);
    const std::string_view level = input.substr(size == 0 ? 0 : 1 + directoryLength);

    require(parseLevel(input) == referenceLevel(input), "parseLevel agrees on the whole input");
    const std::optional<std::int32_t> expected = referenceLevel(level);
    require(parseLevel(level) == expected, "parseLevel agrees with the strtoll reading");

    const ErrorOr<std::string> status = GetFileName(directory, level);
    require(static_cast<bool>(status) == expected.has_value(), "a name exactly for a whole number");
    // "99999999999" has the shape of a number and gets the range message, "12a" the other.
    const char* message = hasNumberShape(level)
                              ? "The level must be a number from -2147483648 to 2147483647."
                              : "The level must be a whole number.";
    require(status || status.error().message == message, "a bad level gives its message");
    if (status) {
        const std::string& fileName = *status;
        // The longest number, -2147483648, takes 11 characters and the terminator.
        char number[16];
        std::snprintf(number, sizeof number, "%d", static_cast<int>(*expected));
        require(fileName == std::string(directory) + "map" + number + ".z80",
                "the name is directory, \"map\", the number and \".z80\"");
        // The prefix comparison comes first: once it holds, the name is at least as long as the
        // directory and substr cannot throw.
        require(fileName.compare(0, directory.size(), directory) == 0 &&
                    hasNameShape(std::string_view(fileName).substr(directory.size())),
                "the name has the shape directory + map<number>.z80");
    }
    return 0;
}
