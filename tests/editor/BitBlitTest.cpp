// BitBlt: which pixels a copy writes, clipped to both images, the changed rectangle it leaves
// in the destination, copies within one image, and raster operations it does not support.
#include "BitBlit.h"

#include "CaseName.h"
#include "DeviceContext.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace morvane {
namespace {

// Its blue is 128, while every pixel from numberedSource has blue 7, so an untouched pixel can't
// pass for a copied one.
const QRgb Background = qRgb(0, 128, 128);

// Every source pixel is different, so a pixel shows exactly where it was copied from.
DeviceContext numberedSource(QSize size) {
    DeviceContext source(size, Qt::black);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Red holds x and green holds y. qRgb keeps 8 bits of each, so pixels stay distinct
            // only up to 256 x 256; a wider or taller source would repeat its colours.
            source.image().setPixel(x, y, qRgb(x, y, 7));
        }
    }
    // Drops any change recorded so far, so the returned context starts with nothing pending.
    source.takeChanged();
    return source;
}

struct CopyCase : test::NamedCase {
    QSize destinationSize;
    QRect request; // x, y, width, height as passed
    QSize sourceSize;
    QPoint sourceCorner;
    // Left as {} when nothing may be written. That is the null QRect, and the test compares with
    // ==, so an empty rectangle at another position would not match.
    QRect written;     // the destination pixels that must change
    QPoint readCorner; // the source pixel that lands on written's top left
};

// The expected columns are worked out by hand, so they don't share a mistake with BitBlt's
// clipping. In ClippedByBothImages, x = -2 cuts two columns, so reading starts at source x = 2 and
// the 10-pixel-wide source has 8 left; from y = 12 the 20-pixel-high destination has room for 8
// rows. In BeforeSourceLeftAndTop, the corner (-4, -2) moves the first written pixel from (10, 10)
// to (14, 12) and leaves 12 x 14.
const CopyCase CopyCases[] = {
    {"Inside", {64, 64}, {10, 20, 16, 16}, {32, 32}, {4, 8}, {10, 20, 16, 16}, {4, 8}},
    {"TileIntoLastCell",
     {192, 1024},
     {176, 1008, 16, 16},
     {256, 16},
     {48, 0},
     {176, 1008, 16, 16},
     {48, 0}},
    {"PastDestinationRightAndBottom",
     {64, 64},
     {56, 60, 16, 16},
     {32, 32},
     {0, 0},
     {56, 60, 8, 4},
     {0, 0}},
    {"BeforeDestinationLeftAndTop",
     {64, 64},
     {-5, -3, 16, 16},
     {32, 32},
     {0, 0},
     {0, 0, 11, 13},
     {5, 3}},
    {"PastSourceRightAndBottom",
     {64, 64},
     {0, 0, 16, 16},
     {32, 32},
     {24, 28},
     {0, 0, 8, 4},
     {24, 28}},
    {"BeforeSourceLeftAndTop",
     {64, 64},
     {10, 10, 16, 16},
     {32, 32},
     {-4, -2},
     {14, 12, 12, 14},
     {0, 0}},
    {"ClippedByBothImages", {20, 20}, {-2, 12, 16, 16}, {10, 30}, {0, 0}, {0, 12, 8, 8}, {2, 0}},
    {"WhollyOutsideDestination", {64, 64}, {64, 10, 16, 16}, {32, 32}, {0, 0}, {}, {}},
    {"WhollyOutsideSource", {64, 64}, {0, 0, 16, 16}, {32, 32}, {0, 40}, {}, {}},
    {"ZeroWidth", {64, 64}, {10, 10, 0, 16}, {32, 32}, {0, 0}, {}, {}},
    {"NegativeHeight", {64, 64}, {10, 10, 16, -4}, {32, 32}, {0, 0}, {}, {}},
};

class BitBltCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(BitBltCopyTest, WritesExactlyTheClippedRectangle) {
    const CopyCase& c = GetParam();
    DeviceContext destination(c.destinationSize, Background);
    // Empties the changed rectangle first, so the one taken after the copy comes from BitBlt
    // alone.
    destination.takeChanged();
    const DeviceContext source = numberedSource(c.sourceSize);

    const int result =
        BitBlt(destination, c.request.x(), c.request.y(), c.request.width(), c.request.height(),
               source, c.sourceCorner.x(), c.sourceCorner.y(), SRCCOPY);

    // Holds for the rows that write nothing too: a copy clipped away entirely still counts as a
    // success.
    EXPECT_NE(result, 0);
    EXPECT_EQ(destination.takeChanged(), c.written);
    const QImage& image = destination.image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Steps from written's corner are the same steps from readCorner: in
            // BeforeSourceLeftAndTop, pixel (15, 12) must come from (0, 0) + (15, 12) - (14, 12) =
            // (1, 0). Outside written the value is not used.
            const QPoint from = c.readCorner + QPoint(x, y) - c.written.topLeft();
            const QRgb expected =
                c.written.contains(x, y) ? qRgb(from.x(), from.y(), 7) : Background;
            // ASSERT ends the test at the first wrong pixel; EXPECT could report up to 192 x 1024
            // of them.
            ASSERT_EQ(image.pixel(x, y), expected) << "pixel (" << x << ", " << y << ")";
        }
    }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BitBltCopyTest, ::testing::ValuesIn(CopyCases),
                         test::caseName<CopyCase>);

TEST(BitBltTest, ChangedRectangleGathersCopiesUntilTaken) {
    DeviceContext destination({192, 1024}, Background);
    destination.takeChanged();
    const DeviceContext source = numberedSource({256, 16});

    BitBlt(destination, 16, 32, 16, 16, source, 0, 0, SRCCOPY);
    BitBlt(destination, 64, 80, 16, 16, source, 16, 0, SRCCOPY);
    // The bounding rectangle of both copies: x runs from 16 to 79 and y from 32 to 95, including
    // pixels between them that neither copy wrote.
    EXPECT_EQ(destination.takeChanged(), QRect(16, 32, 64, 64));
    EXPECT_TRUE(destination.takeChanged().isEmpty());

    // A copy after the take starts a new rectangle, without the area of the earlier two.
    BitBlt(destination, 0, 0, 16, 16, source, 0, 0, SRCCOPY);
    EXPECT_EQ(destination.takeChanged(), QRect(0, 0, 16, 16));
}

struct OverlapCase : test::NamedCase {
    QPoint sourceCorner;
    QPoint destinationCorner;
};

class BitBltOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(BitBltOverlapTest, CopyWithinOneImageReadsThePixelsBeforeTheCopy) {
    const OverlapCase& c = GetParam();
    DeviceContext image = numberedSource({32, 32});

    BitBlt(image, c.destinationCorner.x(), c.destinationCorner.y(), 16, 16, image,
           c.sourceCorner.x(), c.sourceCorner.y(), SRCCOPY);

    const QRect written(c.destinationCorner, QSize(16, 16));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The expected colour is computed from the numbering, not read from the image, whose
            // source pixels the copy may already have overwritten.
            const QPoint from = written.contains(x, y)
                                    ? QPoint(x, y) - c.destinationCorner + c.sourceCorner
                                    : QPoint(x, y);
            ASSERT_EQ(image.image().pixel(x, y), qRgb(from.x(), from.y(), 7))
                << "pixel (" << x << ", " << y << ")";
        }
    }
}

// Each direction defeats a different naive loop. For Down, copying rows from the top would
// overwrite row 5 before reading it, repeating row 4 all the way down; Up does the same to a loop
// from the bottom. Right and Left test the order within a row.
INSTANTIATE_TEST_SUITE_P(Cases, BitBltOverlapTest,
                         ::testing::Values(OverlapCase{"Down", {4, 4}, {4, 5}},
                                           OverlapCase{"Up", {4, 5}, {4, 4}},
                                           OverlapCase{"Right", {4, 4}, {7, 4}},
                                           OverlapCase{"Left", {7, 4}, {4, 4}},
                                           OverlapCase{"DownRight", {2, 2}, {9, 11}}),
                         test::caseName<OverlapCase>);

TEST(BitBltTest, OtherRasterOperationsCopyNothingAndReturnZero) {
    const std::uint32_t unsupported[] = {0x8800C6 /* AND */, 0xEE0086 /* OR */, 0x660046 /* XOR */,
                                         0x00000042 /* fill black */, 0};
    const DeviceContext source = numberedSource({32, 32});
    for (const std::uint32_t operation : unsupported) {
        // A new destination for each operation, so a stray write is reported against the code that
        // caused it.
        DeviceContext destination({32, 32}, Background);
        destination.takeChanged();
        // The code is printed in decimal: 0x8800C6 shows as 8913094.
        EXPECT_EQ(BitBlt(destination, 0, 0, 16, 16, source, 0, 0, operation), 0) << operation;
        EXPECT_TRUE(destination.takeChanged().isEmpty()) << operation;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                ASSERT_EQ(destination.image().pixel(x, y), Background) << operation;
            }
        }
    }
}

TEST(BitBltTest, CopyLeavesAnEarlierCopyOfTheDestinationAlone) {
    DeviceContext destination({32, 32}, Background);
    // QImage copies share their pixels until one is written to, so BitBlt has to detach the
    // destination's image before writing or this copy would change with it.
    const QImage before = destination.image();
    const DeviceContext source = numberedSource({32, 32});

    BitBlt(destination, 0, 0, 16, 16, source, 0, 0, SRCCOPY);

    EXPECT_EQ(before.pixel(0, 0), Background);
    EXPECT_EQ(destination.image().pixel(0, 0), qRgb(0, 0, 7));
}

TEST(DeviceContextTest, StartsFilledWithTheBackgroundInRgb32) {
    const DeviceContext context({12, 7}, QColor(255, 0, 0));
    EXPECT_EQ(context.size(), QSize(12, 7));
    EXPECT_EQ(context.image().format(), QImage::Format_RGB32);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 12; ++x) {
            ASSERT_EQ(context.image().pixel(x, y), qRgb(255, 0, 0));
        }
    }
}

TEST(DeviceContextTest, SetImageConvertsToRgb32AndMarksAllChanged) {
    QImage mono(256, 16, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // In a Format_Mono image, fill and setPixel take colour table indexes: 1 is white here and 0
    // is black.
    mono.fill(1);
    mono.setPixel(3, 2, 0);
    DeviceContext context;
    context.setImage(mono);
    EXPECT_EQ(context.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(context.image().pixel(3, 2), qRgb(0, 0, 0));
    EXPECT_EQ(context.image().pixel(4, 2), qRgb(255, 255, 255));
    EXPECT_EQ(context.takeChanged(), QRect(0, 0, 256, 16));
}

TEST(DeviceContextTest, MarkedRectanglesAreKeptInsideTheImage) {
    DeviceContext context({32, 32}, Background);
    context.takeChanged();
    context.markChanged(QRect(-8, 24, 16, 16));
    // The marked area covers x from -8 to 7 and y from 24 to 39; inside 32 x 32 that leaves x 0 to
    // 7 and y 24 to 31.
    EXPECT_EQ(context.takeChanged(), QRect(0, 24, 8, 8));
}

} // namespace
} // namespace morvane
