// Encoding and decoding a full map against the floor of moving the same bytes through memory.

#include "AgainstFloor.h"
#include "MapCodec.h"
#include "TileMap.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using morvane::TileMap;

constexpr double Target = 20.0;
// A measurement for comparison only, with no target of its own.
constexpr double NoTarget = 0.0;
constexpr int Batch = 64;

TileMap randomTiles() {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> tile(0, TileMap::TileKinds - 1);
    TileMap map;
    for (int p = 0; p < TileMap::Cells; ++p) {
        map.setAtPosition(p, static_cast<std::uint8_t>(tile(random)));
    }
    return map;
}

// Runs of 40 cells, longer than one token holds, cycling through the tiles.
TileMap longRuns() {
    constexpr int RunLength = 40;
    TileMap map;
    for (int p = 0; p < TileMap::Cells; ++p) {
        map.setAtPosition(p, static_cast<std::uint8_t>((p / RunLength) % TileMap::TileKinds));
    }
    return map;
}

// Moves the map's line and its cells through memory once each, with memcpy.
class CopyFloor {
public:
    explicit CopyFloor(const TileMap& map)
        : line(morvane::encodeMap(map)), lineCopy(line.size(), '\0') {
        std::copy(map.inMapOrder().begin(), map.inMapOrder().end(), cells.begin());
    }

    void operator()() {
        benchmark::DoNotOptimize(cells.data());
        benchmark::DoNotOptimize(line.data());
        std::memcpy(lineCopy.data(), line.data(), line.size());
        std::memcpy(cellsCopy.data(), cells.data(), cells.size());
        // The copies are kept: without this the compiler may drop stores nobody reads.
        benchmark::DoNotOptimize(lineCopy.data());
        benchmark::DoNotOptimize(cellsCopy.data());
        benchmark::ClobberMemory();
    }

private:
    std::string line;
    std::string lineCopy;
    std::array<std::uint8_t, TileMap::Cells> cells{};
    std::array<std::uint8_t, TileMap::Cells> cellsCopy{};
};

// Encode reads the cells and writes the line; decode reads the line and writes the cells. The
// floor copies the same two amounts of bytes with memcpy.
void encodeDecode(benchmark::State& state, const TileMap& map) {
    const std::string line = morvane::encodeMap(map);
    CopyFloor floor(map);
    TileMap decoded;

    morvane::bench::measureAgainstFloor(state, Target, Batch, floor, [&] {
        const std::string encoded = morvane::encodeMap(map);
        decoded.clear();
        morvane::decodeMap(encoded, decoded);
        benchmark::DoNotOptimize(decoded);
        benchmark::ClobberMemory();
    });
    if (!(decoded == map)) {
        state.SkipWithError("the decoded map differs from the encoded one");
    }
    state.counters["line_bytes"] = static_cast<double>(line.size());
}

// The least a codec that handles one token at a time must do, with the runs already known: put
// each token's four characters in place and, reading them back, look up both digits and store
// one token's worth of cells. No run is searched for, no end marker or bound is checked. If
// this alone comes near the target, the target is out of reach for such a codec.
void tokenStepsOnly(benchmark::State& state, const TileMap& map) {
    const std::string line = morvane::encodeMap(map);
    const std::size_t tokens = line.size() / morvane::TokenSize;
    std::vector<std::uint32_t> tokenWords(tokens);
    std::memcpy(tokenWords.data(), line.data(), line.size());
    std::array<std::uint8_t, 256> digitValue{};
    for (int c = 0; c < 16; ++c) {
        digitValue[static_cast<unsigned char>("0123456789ABCDEF"[c])] =
            static_cast<std::uint8_t>(c);
    }
    CopyFloor floor(map);
    std::string written(line.size(), '\0');
    std::array<std::uint8_t, TileMap::Cells + 16 * 16> decoded{};

    morvane::bench::measureAgainstFloor(state, NoTarget, Batch, floor, [&] {
        benchmark::DoNotOptimize(tokenWords.data());
        for (std::size_t t = 0; t < tokens; ++t) {
            std::memcpy(written.data() + t * morvane::TokenSize, &tokenWords[t],
                        morvane::TokenSize);
        }
        benchmark::ClobberMemory();
        std::size_t at = 0;
        for (std::size_t t = 0; t + 1 < tokens; ++t) {
            const std::uint64_t pattern =
                digitValue[static_cast<unsigned char>(written[t * 4 + 3])] * 0x0101010101010101;
            std::memcpy(decoded.data() + at, &pattern, sizeof pattern);
            std::memcpy(decoded.data() + at + 8, &pattern, sizeof pattern);
            at += digitValue[static_cast<unsigned char>(written[t * 4 + 2])] + 1u;
        }
        benchmark::DoNotOptimize(decoded.data());
        benchmark::ClobberMemory();
    });
}

void BM_EncodeDecode_RandomTiles(benchmark::State& state) {
    encodeDecode(state, randomTiles());
}

void BM_EncodeDecode_LongRuns(benchmark::State& state) {
    encodeDecode(state, longRuns());
}

void BM_TokenStepsOnly_RandomTiles(benchmark::State& state) {
    tokenStepsOnly(state, randomTiles());
}

void BM_TokenStepsOnly_LongRuns(benchmark::State& state) {
    tokenStepsOnly(state, longRuns());
}

BENCHMARK(BM_EncodeDecode_RandomTiles);
BENCHMARK(BM_EncodeDecode_LongRuns);
BENCHMARK(BM_TokenStepsOnly_RandomTiles);
BENCHMARK(BM_TokenStepsOnly_LongRuns);

} // namespace

BENCHMARK_MAIN();
