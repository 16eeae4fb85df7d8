// DispMap's 768 tile copies into the map's backing image, without the refresh, against one
// memcpy of a whole 192 x 1024 RGB32 image.

#include "AgainstFloor.h"
#include "OffscreenBench.h"
#include "TileMap.h"
#include "frmMorvane.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

using morvane::TileMap;

constexpr double Target = 3.0;
constexpr int Batch = 4;

void BM_DispMapCopies(benchmark::State& state) {
    morvane::frmMorvane window(morvane::bench::startFolder());
    const morvane::TileMap& map = window.tileMap();
    QImage from(192, 1024, QImage::Format_RGB32);
    from.fill(Qt::white);
    QImage to(from.size(), QImage::Format_RGB32);
    to.fill(Qt::black);
    const auto bytes = static_cast<std::size_t>(from.sizeInBytes());

    morvane::bench::measureAgainstFloor(
        state, Target, Batch,
        [&] {
            std::memcpy(to.bits(), from.constBits(), bytes);
            benchmark::ClobberMemory();
        },
        [&] {
            // The loop of DispMap, rows outside, columns inside; its one refresh left out.
            for (int row = 0; row < TileMap::Rows; ++row) {
                for (int column = 0; column < TileMap::Columns; ++column) {
                    window.DispMapTile(column, row, map.get(column, row));
                }
            }
            benchmark::ClobberMemory();
        });
}

BENCHMARK(BM_DispMapCopies)->UseRealTime();

} // namespace
