// morvane-map render against the editor: the same level file gives, pixel for pixel, the image
// DispMap draws into the Map picture box's backing image; scaled and side by side, it is that
// image enlarged by nearest neighbour with grey gaps.
#include "Commands.h"
#include "MapCodec.h"
#include "WindowTestSupport.h"

#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

namespace morvane {
namespace {

using test::Cell;

QString writeLevel(const QString& path, const TileMap& level) {
    test::writeFile(path, QByteArray::fromStdString(encodeMap(level) + "\r\n"));
    return path;
}

QImage rendered(const std::vector<QString>& files, int scale) {
    const QTemporaryDir folder;
    std::vector<std::string> paths;
    for (const QString& file : files) {
        paths.push_back(file.toStdString());
    }
    const QString png = folder.filePath(QStringLiteral("levels.png"));
    tools::Output output;
    EXPECT_EQ(tools::renderFiles(paths, scale, png, output), tools::AllWell) << output.err;
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

TEST(RenderMatchesEditor, EveryTileOfARandomLevelAsDispMapDrawsIt) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> tile(0, TileMap::TileKinds - 1);
    TileMap level;
    for (int p = 0; p < TileMap::Cells; ++p) {
        level.setAtPosition(p, static_cast<std::uint8_t>(tile(random)));
    }
    test::EditorSession session;
    const QString file = writeLevel(session.levelPath(QStringLiteral("map5.z80")), level);
    frmMorvane& form = session.open();
    form.LoadMap(file.toStdString());
    form.DispMap();

    test::expectSameImage(rendered({file}, 1), session.box("Map")->hdc().image());
}

// Pixel (x, y) of `scale` times the image, by nearest neighbour.
std::uint32_t enlarged(const test::Image& image, int scale, int x, int y) {
    return image.at(x / scale, y / scale);
}

TEST(RenderMatchesEditor, LevelsSideBySideScaledWithGreyGaps) {
    const std::vector<Cell> first = {{0, 0, 1}, {11, 63, 2}, {5, 7, 6}};
    const std::vector<Cell> second = {{3, 0, 3}, {4, 0, 4}, {0, 63, 5}};
    QTemporaryDir folder;
    TileMap a;
    TileMap b;
    for (const Cell& cell : first) {
        a.set(cell.column, cell.row, static_cast<std::uint8_t>(cell.tile));
    }
    for (const Cell& cell : second) {
        b.set(cell.column, cell.row, static_cast<std::uint8_t>(cell.tile));
    }
    const QString fileA = writeLevel(folder.filePath(QStringLiteral("a.z80")), a);
    const QString fileB = writeLevel(folder.filePath(QStringLiteral("b.z80")), b);

    const QImage image = rendered({fileA, fileB, fileA}, 2);

    // Three levels of 384 x 2048 pixels, with two gaps of 32 pixels between them.
    ASSERT_EQ(image.size(), QSize(3 * 384 + 2 * 32, 2048));
    const test::Image shown = test::imageOf(image);
    const test::Image levelA = test::mapImageWith(first);
    const test::Image levelB = test::mapImageWith(second);
    const test::Image* order[] = {&levelA, &levelB, &levelA};
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const int level = x / (384 + 32);
            const int inLevel = x % (384 + 32);
            const std::uint32_t expected =
                inLevel >= 384 ? test::rgb(128, 128, 128) : enlarged(*order[level], 2, inLevel, y);
            ASSERT_EQ(shown.at(x, y), expected) << "pixel (" << x << ", " << y << ")";
        }
    }
}

} // namespace
} // namespace morvane
