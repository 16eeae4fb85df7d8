// The fast codec. fuzz/ReferenceCodec.h is its plain, readable twin; the fuzzers check they agree.
#include "MapCodec.h"

#include "Hex2.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#if defined(__SSE2__) && !defined(MORVANE_PORTABLE_CODEC)
#include <emmintrin.h>
#endif

namespace morvane {

namespace {

constexpr int MaxRun = 16;
constexpr std::uint8_t EndMarkerTile = 15;
constexpr int TokenValues = MaxRun * TileMap::TileKinds;

// A run of 16 cells of tile 15 would read as the end marker.
constexpr int longestRun(std::uint8_t tile) {
    return tile == EndMarkerTile ? MaxRun - 1 : MaxRun;
}

// Every token ",$" + hex2((length - 1) * 16 + tile) by its value, so that writing one is a
// single 4-byte copy.
using Token = std::array<char, TokenSize>;
constexpr std::array<Token, TokenValues> makeTokens() {
    std::array<Token, TokenValues> tokens{};
    for (int value = 0; value < TokenValues; ++value) {
        const Hex2Digits hex = hex2Digits(value);
        tokens[value] = Token{',', '$', hex.digits[0], hex.digits[1]};
    }
    return tokens;
}

// Made while compiling: a table filled at start-up would hide its values from the optimizer.
constexpr std::array<Token, TokenValues> Tokens = makeTokens();

char* appendToken(char* out, int length, std::uint8_t tile) {
    std::memcpy(out, Tokens[(length - 1) * TileMap::TileKinds + (tile & 0xF)].data(), TokenSize);
    return out + TokenSize;
}

// Greedy from the start of the run: whole tokens first, the rest last.
char* appendRun(char* out, int length, std::uint8_t tile) {
    const int longest = longestRun(tile);
    for (; length > longest; length -= longest) {
        out = appendToken(out, longest, tile);
    }
    return appendToken(out, length, tile);
}

constexpr std::uint64_t EveryByte = 0x0101010101010101;

int firstNonZeroByte(std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) {
        return std::countr_zero(word) / 8;
    } else {
        return std::countl_zero(word) / 8;
    }
}

// The first position after `first` whose tile differs from the tile at `first`, or Cells. Long
// runs are compared eight cells at a time.
int runEnd(std::span<const std::uint8_t, TileMap::Cells> cells, int first) {
    const std::uint8_t tile = cells[first];
    int p = first + 1;
    if (p == TileMap::Cells || cells[p] != tile) {
        return p;
    }
    const std::uint64_t pattern = tile * EveryByte;
    for (; p + 8 <= TileMap::Cells; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, cells.data() + p, sizeof word);
        if (const std::uint64_t differing = word ^ pattern; differing != 0) {
            return p + firstNonZeroByte(differing);
        }
    }
    while (p < TileMap::Cells && cells[p] == tile) {
        ++p;
    }
    return p;
}

// Random maps are mostly runs of one cell, and taking runs one at a time makes every token wait
// on the length of the one before. The decoder therefore takes four one-cell groups at once when
// it can: the next step then waits on nothing, and the four cells are looked up independently.
// Four at once falls back less often than eight and measured faster.
constexpr int SinglesAtOnce = 4;

// The encoder, for the same reason, takes a window of 16 cells, compared with the cells after them
// in one step, whose one-cell runs get their tokens at once; the run after them is taken from the
// same comparison when the window holds it whole. Bit i of the comparison is set where cell i
// equals the next.
constexpr int Window = 16;

#if defined(__SSE2__) && !defined(MORVANE_PORTABLE_CODEC)
unsigned sameAsNext(const std::uint8_t* cells) {
    const __m128i these = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 1));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(these, next)));
}

// The tokens of 16 one-cell runs: ",$0" and the digit of each tile, made from the cells at once.
void storeSingleTokens(char* out, const std::uint8_t* cells) {
    const __m128i tiles =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells)), _mm_set1_epi8(0xF));
    const __m128i letters =
        _mm_and_si128(_mm_cmpgt_epi8(tiles, _mm_set1_epi8(9)), _mm_set1_epi8(7));
    const __m128i digits = _mm_add_epi8(_mm_add_epi8(tiles, letters), _mm_set1_epi8('0'));
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_unpacklo_epi8(zero, digits);
    const __m128i high = _mm_unpackhi_epi8(zero, digits);
    const __m128i start = _mm_set1_epi32(',' | '$' << 8 | '0' << 16);
    const __m128i tokens[] = {
        _mm_or_si128(_mm_unpacklo_epi16(zero, low), start),
        _mm_or_si128(_mm_unpackhi_epi16(zero, low), start),
        _mm_or_si128(_mm_unpacklo_epi16(zero, high), start),
        _mm_or_si128(_mm_unpackhi_epi16(zero, high), start),
    };
    std::memcpy(out, tokens, sizeof tokens);
}
#else
unsigned sameAsNext(const std::uint8_t* cells) {
    unsigned same = 0;
    for (int i = 0; i < Window; ++i) {
        same |= static_cast<unsigned>(cells[i] == cells[i + 1]) << i;
    }
    return same;
}

void storeSingleTokens(char* out, const std::uint8_t* cells) {
    for (int i = 0; i < Window; ++i) {
        out = appendToken(out, 1, cells[i]);
    }
}
#endif

// How the decoder reads one character of a group's digits; the tables below are made from it.
struct DigitReading {
    std::uint8_t value = 0;
    std::optional<Oddity> oddity;
};

constexpr DigitReading readDigit(char c) {
    if (c >= '0' && c <= '9') {
        return {static_cast<std::uint8_t>(c - '0'), std::nullopt};
    }
    if (c >= 'A' && c <= 'F') {
        return {static_cast<std::uint8_t>(c - 'A' + 10), std::nullopt};
    }
    if (c >= 'a' && c <= 'f') {
        return {static_cast<std::uint8_t>(c - 'a' + 10), Oddity::LowerCaseDigit};
    }
    return {0, Oddity::NotADigit};
}

constexpr std::array<std::uint8_t, 256> makeDigitValues() {
    std::array<std::uint8_t, 256> values{};
    for (int c = 0; c < 256; ++c) {
        values[c] = readDigit(static_cast<char>(c)).value;
    }
    return values;
}

constexpr std::array<std::uint8_t, 256> DigitValues = makeDigitValues();

std::size_t runLength(char countDigit) {
    return DigitValues[static_cast<unsigned char>(countDigit)] + std::size_t{1};
}

// A whole token's worth of cells of the tile that each character reads as, so that storing a
// group's cells is one 16-byte copy whatever its run length.
using TokenCells = std::array<std::uint8_t, MaxRun>;
constexpr std::array<TokenCells, 256> makeTokenCells() {
    std::array<TokenCells, 256> cells{};
    for (int c = 0; c < 256; ++c) {
        cells[c].fill(DigitValues[c]);
    }
    return cells;
}

constexpr std::array<TokenCells, 256> CellsOfTileDigit = makeTokenCells();

// Writes a whole token's worth of cells; the caller knows how many of them belong to the run.
void fillMaxRun(std::uint8_t* cells, char tileDigit) {
    std::memcpy(cells, CellsOfTileDigit[static_cast<unsigned char>(tileDigit)].data(), MaxRun);
}

// Whether the four groups at `group` each write one cell. A count of '0' is no end marker, so
// none of them stops decoding. Each group is read only once the one before it has passed: a
// group that stops decoding is the last one looked at.
bool fourSingleCellGroups(const char* group) {
    for (int i = 0; i < SinglesAtOnce; ++i) {
        if (group[i * TokenSize + 2] != '0') {
            return false;
        }
    }
    return true;
}

// The tiles of four one-cell groups, looked up independently and stored at once.
void storeFourSingles(std::uint8_t* cells, const char* group) {
    std::array<std::uint8_t, SinglesAtOnce> tiles;
    for (int i = 0; i < SinglesAtOnce; ++i) {
        tiles[i] = DigitValues[static_cast<unsigned char>(group[i * TokenSize + 3])];
    }
    std::memcpy(cells, tiles.data(), tiles.size());
}

} // namespace

std::string encodeMap(const TileMap& map) {
    const auto cells = map.inMapOrder();
    std::array<char, MaxLineLength> line;
    char* out = line.data();
    for (int p = 0; p < TileMap::Cells;) {
        // The window reads one cell past itself; its 16 tokens fit wherever it starts, as every
        // token before it stands for at least one cell.
        if (p + Window < TileMap::Cells) {
            const unsigned same = sameAsNext(cells.data() + p);
            if (same == 0) {
                storeSingleTokens(out, cells.data() + p);
                out += Window * TokenSize;
                p += Window;
                continue;
            }
            // A window that starts in a longer run (most of them, where runs are long) writes
            // no tokens of its own.
            const int singles = std::countr_zero(same);
            if (singles != 0) {
                storeSingleTokens(out, cells.data() + p);
                out += singles * static_cast<std::ptrdiff_t>(TokenSize);
                p += singles;
            }
            const int length = std::countr_one(same >> singles) + 1;
            if (singles + length <= Window && length <= longestRun(cells[p])) {
                out = appendToken(out, length, cells[p]);
                p += length;
                continue;
            }
            const int end = runEnd(cells, p);
            out = appendRun(out, end - p, cells[p]);
            p = end;
            continue;
        }
        const int end = runEnd(cells, p);
        out = appendRun(out, end - p, cells[p]);
        p = end;
    }
    out = std::copy(EndMarker.begin(), EndMarker.end(), out);
    return std::string(line.data(), out);
}

void MapDecoder::decode(std::string_view bytes) {
    if (finished()) {
        return;
    }
    // Every group stores a whole token's worth of cells, up to 15 past the last cell, so that
    // the loop checks only how much of the map is left; the decoded cells go to the map after.
    std::array<std::uint8_t, TileMap::Cells + MaxRun - 1> decoded;
    std::size_t at = static_cast<std::size_t>(position);
    const char* group = bytes.data();
    const char* const whole = group + bytes.size() / TokenSize * TokenSize;
    while (group != whole) {
        if (whole - group >= SinglesAtOnce * static_cast<std::ptrdiff_t>(TokenSize) &&
            at + SinglesAtOnce <= TileMap::Cells && fourSingleCellGroups(group)) {
            storeFourSingles(decoded.data() + at, group);
            group += SinglesAtOnce * TokenSize;
            at += SinglesAtOnce;
            if (at == TileMap::Cells) {
                break;
            }
            continue;
        }
        if (group[2] == 'F' && group[3] == 'F') {
            stopped = true;
            break;
        }
        fillMaxRun(decoded.data() + at, group[3]);
        at += runLength(group[2]);
        group += TokenSize;
        if (at >= TileMap::Cells) {
            break;
        }
    }
    const std::size_t end = std::min<std::size_t>(at, TileMap::Cells);
    std::copy(decoded.begin() + position, decoded.begin() + end,
              map.inMapOrder().begin() + position);
    position = static_cast<int>(end);
    decodedBytes += static_cast<std::size_t>(group - bytes.data()) + (stopped ? TokenSize : 0);
}

void decodeMap(std::string_view bytes, TileMap& map) {
    MapDecoder(map).decode(bytes);
}

std::uint8_t digitValue(char character) {
    return DigitValues[static_cast<unsigned char>(character)];
}

std::vector<OddCharacter> oddCharacters(std::string_view groups) {
    std::vector<OddCharacter> odd;
    for (std::size_t group = 0; group + TokenSize <= groups.size(); group += TokenSize) {
        if (groups[group] != ',') {
            odd.push_back({group, groups[group], Oddity::NotTokenStart});
        } else if (groups[group + 1] != '$') {
            odd.push_back({group + 1, groups[group + 1], Oddity::NotTokenStart});
        }
        for (std::size_t digit = group + 2; digit < group + TokenSize; ++digit) {
            if (const auto oddity = readDigit(groups[digit]).oddity) {
                odd.push_back({digit, groups[digit], *oddity});
            }
        }
    }
    return odd;
}

} // namespace morvane
