// morvane-map render --labels, judged by the pixels of the image it writes against the same
// render without labels.
#include "LevelFolder.h"
#include "MapTestSupport.h"
#include "ProgramRun.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using morvane::test::AllZeroFile;
using morvane::test::LevelFolder;
using morvane::test::repeated;

constexpr int Grey = 0x80;

struct Band {
    int dark = 0;  // pixels of 0x40 and darker: the letters
    int white = 0; // the label's ground
    int other = 0;
};

// Columns run from left up to but not including right, and rows from top to the image's last row,
// so with top just below the pictures the counts cover the whole height of the label band.
Band bandIn(const QImage& image, int left, int right, int top) {
    Band band;
    for (int y = top; y < image.height(); ++y) {
        for (int x = left; x < right; ++x) {
            const int grey = qGray(image.pixel(x, y));
            // The conditional chooses which counter to increment, so a pixel is counted once: 0x40
            // is dark, 0xFF is white, and the gap's 0x80 falls under other.
            ++(grey <= 0x40 ? band.dark : grey == 0xFF ? band.white : band.other);
        }
    }
    return band;
}

class RenderLabels : public ::testing::TestWithParam<int> {};

// Two levels, one all black where the label's letters would be lost if drawn on the picture.
TEST_P(RenderLabels, AddABandUnderEachPictureAndLeaveThePicturesAlone) {
    const int scale = GetParam();
    LevelFolder levels;
    levels.write(QStringLiteral("map0.z80"), AllZeroFile);
    // 48 groups of 16 cells of tile 3 fill the 12 x 64 level. The long name puts the label's width
    // to the test: the gap beside it has to stay grey.
    levels.write(QStringLiteral("a-much-longer-name-than-a-level-picture-is-wide.z80"),
                 repeated(",$F3", 48) + ",$FF\r\n");
    const QStringList files = {
        QStringLiteral("map0.z80"),
        QStringLiteral("a-much-longer-name-than-a-level-picture-is-wide.z80")};
    const QString factor = QString::number(scale);

    const auto plain =
        levels.run(QStringList{"render", "--scale", factor, "-o", "plain.png"} + files);
    const auto labelled = levels.run(
        QStringList{"render", "--labels", "--scale", factor, "-o", "labels.png"} + files);

    ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
    ASSERT_EQ(labelled.status, 0) << labelled.err.toStdString();
    EXPECT_EQ(labelled.err.toStdString(), "");
    const QImage without(levels.path(QStringLiteral("plain.png")));
    const QImage with(levels.path(QStringLiteral("labels.png")));
    // Two pictures of 192 pixels and a gap of 16 make 400. The labels add 16 rows, from 1024 to
    // 1040, before scaling.
    ASSERT_EQ(without.size(), QSize(400 * scale, 1024 * scale));
    ASSERT_EQ(with.size(), QSize(400 * scale, 1040 * scale));
    for (int y = 0; y < without.height(); ++y) {
        for (int x = 0; x < without.width(); ++x) {
            ASSERT_EQ(with.pixel(x, y), without.pixel(x, y)) << "at " << x << ", " << y;
        }
    }
    const int top = 1024 * scale;
    for (const int left : {0, 208 * scale}) {
        const Band label = bandIn(with, left, left + 192 * scale, top);
        // The bound grows with the area of a scaled pixel: 20 at scale 1, 180 at scale 3.
        EXPECT_GT(label.dark, 20 * scale * scale) << "under the level at " << left;
        EXPECT_GT(label.white, label.dark) << "under the level at " << left;
    }
    const Band gap = bandIn(with, 192 * scale, 208 * scale, top);
    // A label running out of its picture's width would leave black or white pixels here.
    EXPECT_EQ(gap.dark + gap.white, 0);
    EXPECT_EQ(qGray(with.pixel(200 * scale, top)), Grey);
}

INSTANTIATE_TEST_SUITE_P(Scales, RenderLabels, ::testing::Values(1, 3));

} // namespace
