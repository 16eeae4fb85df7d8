// The map file line: four-character tokens ",$HL", each a run of H + 1 cells of tile L in map
// order, ended by ",$FF".
#pragma once

#include "TileMap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

inline constexpr std::size_t TokenSize = 4;
inline constexpr std::string_view EndMarker = ",$FF";
// Every token stands for at least one cell, so no line is longer than this.
inline constexpr std::size_t MaxLineLength = (TileMap::Cells + 1) * TokenSize;

// The whole line, without its line ending. Runs are cut at 16 cells, runs of tile 15 at 15 so
// that no run is ever written as the end marker.
std::string encodeMap(const TileMap& map);

// Why decoding ended: at the end marker, on the last cell, or when the data ran out before either.
enum class DecodeStop { EndMarker, LastCell, EndOfData };

// Fills a cleared grid from the bytes of a map file, group by group, in map order. Stops at the
// end marker (upper case only), after the last cell, or when the data runs out; a last group
// shorter than four bytes carries no token. A character that is no hex digit reads as 0.
class MapDecoder {
public:
    explicit MapDecoder(TileMap& map) : map(map) {}

    // Decodes the whole groups at the start of `bytes`, which continue the data decoded so far.
    void decode(std::string_view bytes);

    bool finished() const { return stopped || position == TileMap::Cells; }
    // The most bytes decoding may still consume: every group writes at least one cell.
    std::size_t bytesWanted() const {
        return finished() ? 0 : static_cast<std::size_t>(TileMap::Cells - position) * TokenSize;
    }

    // What decoding met so far. Until the data has all been given, EndOfData means "not yet".
    DecodeStop stop() const {
        return stopped                      ? DecodeStop::EndMarker
               : position == TileMap::Cells ? DecodeStop::LastCell
                                            : DecodeStop::EndOfData;
    }
    int cellsWritten() const { return position; }
    // The bytes of every group read, the end marker included; the rest was never looked at.
    std::size_t bytesDecoded() const { return decodedBytes; }

private:
    TileMap& map;
    int position = 0;
    bool stopped = false;
    std::size_t decodedBytes = 0;
};

// Decodes a whole file's bytes into `map`, which the caller has cleared.
void decodeMap(std::string_view bytes, TileMap& map);

// The value the decoder gives a character of a group's digits: 0 for anything but a hex digit.
std::uint8_t digitValue(char character);

// A character of a decoded group that the encoder never writes there.
enum class Oddity {
    NotTokenStart,  // the group does not begin with ",$" (the decoder skips these two)
    LowerCaseDigit, // read as its upper-case digit, so "ff" is no end marker
    NotADigit,      // read as 0
};
struct OddCharacter {
    std::size_t offset; // of the character, from the start of the data
    char character;
    Oddity oddity;
};

// The odd characters of the whole groups in `groups`, in order; a group that does not begin
// with ",$" is named once, by its first wrong character.
std::vector<OddCharacter> oddCharacters(std::string_view groups);

} // namespace morvane
