// morvane-map's two commands against the least work they could do: check of 10,000 level files
// against opening, looking at, reading and closing them; render of one level against Qt writing a
// PNG of the same image.
#include "AgainstFloor.h"
#include "Commands.h"
#include "LevelImage.h"
#include "MapCodec.h"
#include "TileMap.h"

#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using morvane::TileMap;

constexpr double CheckTarget = 1.5;
constexpr double RenderTarget = 2.0;
constexpr int LevelFiles = 10000;

// Levels as people draw them: runs of 1 to 40 cells of one tile, a quarter of them tile 0.
TileMap drawnLevel(std::mt19937& random) {
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> tile(-4, TileMap::TileKinds - 1);
    TileMap level;
    for (int p = 0; p < TileMap::Cells;) {
        const auto runTile = static_cast<std::uint8_t>(std::max(tile(random), 0));
        for (int n = length(random); n > 0 && p < TileMap::Cells; --n, ++p) {
            level.setAtPosition(p, runTile);
        }
    }
    return level;
}

// Every cell drawn on its own: the longest lines, the most work for the codec.
TileMap randomLevel(std::mt19937& random) {
    std::uniform_int_distribution<int> tile(0, TileMap::TileKinds - 1);
    TileMap level;
    for (int p = 0; p < TileMap::Cells; ++p) {
        level.setAtPosition(p, static_cast<std::uint8_t>(tile(random)));
    }
    return level;
}

void writeLevel(const std::string& path, const TileMap& level) {
    std::ofstream(path, std::ios::binary) << morvane::encodeMap(level) << "\r\n";
}

// The 10,000 files, one in ten of random tiles, the rest drawn.
std::vector<std::string> levelFiles(const QTemporaryDir& folder) {
    std::mt19937 random(20261222);
    std::vector<std::string> paths;
    for (int i = 0; i < LevelFiles; ++i) {
        paths.push_back(folder.filePath(QStringLiteral("map%1.z80").arg(i)).toStdString());
        writeLevel(paths.back(), i % 10 == 0 ? randomLevel(random) : drawnLevel(random));
    }
    return paths;
}

// With the fstat that any reader refusing what is not a regular file must make.
void readWholeFile(const std::string& path) {
    std::array<char, 4096> buffer;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    benchmark::DoNotOptimize(::fstat(descriptor, &status));
    benchmark::DoNotOptimize(::read(descriptor, buffer.data(), buffer.size()));
    ::close(descriptor);
    benchmark::DoNotOptimize(buffer.data());
}

void BM_Check_10000Files(benchmark::State& state) {
    const QTemporaryDir folder;
    const std::vector<std::string> paths = levelFiles(folder);
    morvane::bench::measureAgainstFloor(
        state, CheckTarget, 1,
        [&] {
            for (const std::string& path : paths) {
                readWholeFile(path);
            }
        },
        [&] {
            morvane::tools::Output output;
            if (morvane::tools::checkFiles(paths, {}, output) != morvane::tools::AllWell) {
                state.SkipWithError("the editor's own files did not check as sound");
            }
            benchmark::DoNotOptimize(output.out.data());
        });
}

void BM_Render_OneLevel(benchmark::State& state) {
    const QTemporaryDir folder;
    std::mt19937 random(1);
    const TileMap level = randomLevel(random);
    const std::string file = folder.filePath(QStringLiteral("map0.z80")).toStdString();
    writeLevel(file, level);
    const QImage image = morvane::tools::levelsImage({level}, 1);
    const QString floorPng = folder.filePath(QStringLiteral("floor.png"));
    const QString png = folder.filePath(QStringLiteral("level.png"));
    morvane::bench::measureAgainstFloor(
        state, RenderTarget, 8, [&] { image.save(floorPng, "png"); },
        [&] {
            morvane::tools::Output output;
            if (morvane::tools::renderFiles({file}, 1, png, output) != morvane::tools::AllWell) {
                state.SkipWithError(output.err.c_str());
            }
        });
}

BENCHMARK(BM_Check_10000Files)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render_OneLevel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
