// The program's icon at each theme size: the red cursor outline on the first tile and the
// tiles' patterns at whole pattern pixels, and the window's set of sizes.
#include "ProgramIcon.h"

#include "Picture.h"
#include "TileSheet.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

struct IconPixel {
    const char* name;
    int size;
    int x;
    int y;
    QRgb colour;
};

// Tiles 1, 3 / 5, 6, each 8 x 8 pattern pixels; the patterns' rows used here:
// tile 1 rows 1 A7 (10100111), 3 99 (10011001); tile 3 row 0 81 (10000001);
// tile 5 row 1 66 (01100110); tile 6 row 1 C3 (11000011).
const IconPixel IconPixels[] = {
    // 16: one pixel per pattern pixel, a cursor 2 pixels wide.
    {"Size16CursorCorner", 16, 0, 0, Red},
    {"Size16CursorInnerEdge", 16, 1, 6, Red},
    {"Size16Tile1Row3Bit4", 16, 3, 3, Black},
    {"Size16Tile1Row3Bit5", 16, 2, 3, White},
    {"Size16Tile3Row0Bit7", 16, 8, 0, Black},
    {"Size16Tile3Row0Bit6", 16, 9, 0, White},
    {"Size16Tile3Row0Bit0", 16, 15, 0, Black},
    {"Size16Tile5Row1Bit7", 16, 0, 9, White},
    {"Size16Tile5Row1Bit6", 16, 1, 9, Black},
    {"Size16Tile6Row1Bit6", 16, 9, 9, Black},
    {"Size16Tile6Row1Bit5", 16, 10, 9, White},
    // 24: cells of 12 pixels, a cursor 2 pixels wide.
    {"Size24CursorInnerCorner", 24, 10, 10, Red},
    {"Size24InsideCursor", 24, 2, 2, White},
    {"Size24Tile3Row0Bit7", 24, 12, 0, Black},
    {"Size24Tile6Row7Bit0", 24, 23, 23, Black},
    // 32: the tile sheet's own size, a cursor 3 pixels wide.
    {"Size32CursorInnerCorner", 32, 2, 2, Red},
    {"Size32Tile1Row1Bit6", 32, 3, 3, White},
    {"Size32Tile1Row3Bit4", 32, 6, 6, Black},
    {"Size32Tile3Row0Bit7", 32, 17, 1, Black},
    {"Size32Tile3Row0Bit6", 32, 18, 0, White},
    // 48: three pixels per pattern pixel, a cursor 5 pixels wide.
    {"Size48CursorInnerEdge", 48, 4, 20, Red},
    {"Size48InsideCursor", 48, 5, 5, White},
    {"Size48Tile1Row3Bit4", 48, 9, 11, Black},
    {"Size48Tile3Row0Bit7End", 48, 26, 2, Black},
    {"Size48Tile3Row0Bit6Start", 48, 27, 0, White},
    // 256: sixteen pixels per pattern pixel, a cursor 24 pixels wide.
    {"Size256CursorInnerEdge", 256, 23, 100, Red},
    {"Size256Tile1Row1Bit6", 256, 24, 24, White},
    {"Size256Tile1Row3Bit4", 256, 48, 63, Black},
    {"Size256Tile3Row0Bit7End", 256, 143, 15, Black},
    {"Size256Tile3Row0Bit6Start", 256, 144, 0, White},
    {"Size256Tile6Row1Bit5", 256, 128 + 32, 128 + 16, White},
};

class ProgramIconPixelTest : public ::testing::TestWithParam<IconPixel> {};

TEST_P(ProgramIconPixelTest, ShowsTheCursorAndTheTilePatterns) {
    const IconPixel& pixel = GetParam();
    const QImage icon =
        morvane::drawProgramIcon(morvane::loadPicture(morvane::TileSheetPicture), pixel.size);
    ASSERT_EQ(icon.size(), QSize(pixel.size, pixel.size));
    EXPECT_EQ(QColor(icon.pixel(pixel.x, pixel.y)), QColor(pixel.colour))
        << "at " << pixel.x << "," << pixel.y;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProgramIconPixelTest, ::testing::ValuesIn(IconPixels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramIconTest, WindowGetsTheSizesOfTitleBarsAndTaskBars) {
    const QIcon icon = morvane::programIcon();
    const QList<QSize> expected{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    EXPECT_EQ(icon.availableSizes(), expected);
    const QImage small = icon.pixmap(QSize(16, 16)).toImage();
    EXPECT_EQ(QColor(small.pixel(0, 0)), QColor(Red));
    EXPECT_EQ(QColor(small.pixel(8, 0)), QColor(Black));
    EXPECT_EQ(QColor(small.pixel(9, 0)), QColor(White));
}

} // namespace
