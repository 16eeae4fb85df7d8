// The tile sheet as loaded: its size and format, and every pixel of every tile against the
// tile patterns (8 x 8, one byte per row, bit 7 leftmost, set bit black, drawn at double size).
#include "TileSheet.h"

#include "Picture.h"
#include "TilePatterns.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace morvane {
namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

TEST(TileSheetTest, IsA256By16Rgb32Image) {
    const QImage sheet = loadPicture(TileSheetPicture);
    EXPECT_EQ(sheet.size(), QSize(256, 16));
    EXPECT_EQ(sheet.format(), QImage::Format_RGB32);
}

TEST(TileSheetTest, AnUnknownPictureIsANullImage) {
    EXPECT_TRUE(loadPicture("none.bmp").isNull());
}

// Qt reorders a two-colour palette as it loads, so the file's own bytes are checked here.
TEST(TileSheetTest, ResourceIsAOneBitWindowsBitmapWithPaletteBlackThenWhite) {
    QFile file(QStringLiteral(":/tiles.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto byte = [&](int offset) { return static_cast<std::uint8_t>(bytes[offset]); };
    const auto le32 = [&](int offset) {
        return byte(offset) | byte(offset + 1) << 8 | byte(offset + 2) << 16 |
               byte(offset + 3) << 24;
    };

    ASSERT_EQ(bytes.size(), 14 + 40 + 8 + 32 * 16);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(10), 62) << "pixel data offset";
    EXPECT_EQ(le32(14), 40) << "info header size";
    EXPECT_EQ(le32(18), 256) << "width";
    EXPECT_EQ(le32(22), 16) << "height, bottom row first";
    EXPECT_EQ(byte(28), 1) << "bits per pixel";
    EXPECT_EQ(le32(30), 0) << "no compression";
    EXPECT_EQ(bytes.mid(54, 8), QByteArray::fromHex("00000000ffffff00"))
        << "index 0 black, index 1 white";
}

class TilePixelsTest : public ::testing::TestWithParam<int> {};

TEST_P(TilePixelsTest, EveryPixelMatchesThePattern) {
    static const QImage sheet = loadPicture(TileSheetPicture);
    const int tile = GetParam();
    const auto& rows = test::TilePatterns[tile];
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool black = (rows[y / 2] >> (7 - x / 2)) & 1;
            ASSERT_EQ(sheet.pixel(16 * tile + x, y), black ? Black : White)
                << "tile " << tile << " pixel (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllTiles, TilePixelsTest, ::testing::Range(0, 16),
                         [](const auto& info) { return "Tile" + std::to_string(info.param); });

} // namespace
} // namespace morvane
