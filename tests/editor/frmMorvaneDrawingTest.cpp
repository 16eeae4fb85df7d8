// Drawing of the window: the whole map, one cell, and the palette, in the backing images and
// on the screen.
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using test::EditorSession;
using test::expectSameImage;
using test::mapImageWith;
using test::onScreen;

TEST(frmMorvaneDrawingTest, DispMapOfAnEmptyGridIsWhiteWhateverWasThere) {
    EditorSession session;
    frmMorvane& form = session.open();
    PictureBoxWidget* map = session.box("Map");
    map->hdc().fill(QColor(255, 0, 255));
    map->refresh();

    form.DispMap();

    expectSameImage(map->hdc().image(), mapImageWith({}));
    QImage view(192, 256, QImage::Format_RGB32);
    view.fill(test::White);
    expectSameImage(onScreen(session.box("Holder")->clientArea()), view);
}

TEST(frmMorvaneDrawingTest, DispMapTileChangesOnlyItsCellAndWaitsForARefresh) {
    EditorSession session;
    frmMorvane& form = session.open();
    PictureBoxWidget* map = session.box("Map");
    map->hdc().fill(QColor(0, 0, 255));
    map->refresh();
    const QImage before = map->hdc().image().copy();

    form.DispMapTile(11, 63, 3);

    const QImage& after = map->hdc().image();
    for (int y = 0; y < 1024; ++y) {
        for (int x = 0; x < 192; ++x) {
            const bool inCell = x >= 176 && x <= 191 && y >= 1008 && y <= 1023;
            const QRgb expected =
                inCell ? test::tilePixel(3, x - 176, y - 1008) : before.pixel(x, y);
            ASSERT_EQ(after.pixel(x, y), expected) << "pixel (" << x << ", " << y << ")";
        }
    }

    // A cell in view, drawn without a refresh, is not on the screen yet.
    QWidget* view = session.box("Holder")->clientArea();
    const QImage shownBefore = onScreen(view);
    form.DispMapTile(0, 0, 1);
    expectSameImage(onScreen(view), shownBefore);
    map->refresh();
    EXPECT_EQ(onScreen(view).pixel(0, 0), test::Black);
}

TEST(frmMorvaneDrawingTest, PaletteShowsTilesZeroToSevenWithTheMarkerOnTileZero) {
    EditorSession session;
    session.open();
    PictureBoxWidget* palet = session.box("Palet");

    QImage expected(128, 16, QImage::Format_RGB32);
    for (int tile = 0; tile < 8; ++tile) {
        test::paintTile(expected, 16 * tile, 0, tile);
    }
    expectSameImage(palet->hdc().image(), expected);

    // On the screen the yellow ring of the marker, 3 pixels wide, lies over tile 0.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (x < 3 || x > 12 || y < 3 || y > 12) {
                expected.setPixel(x, y, qRgb(255, 255, 0));
            }
        }
    }
    expectSameImage(onScreen(palet->clientArea()), expected);
}

} // namespace
} // namespace morvane
