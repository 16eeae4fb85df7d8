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
    PictureBoxNative* map = session.box("Map");
    map->hdc().fill(QColor(255, 0, 255));
    map->refresh();

    form.DispMap();

    expectSameImage(map->hdc().image(), mapImageWith({}));
    expectSameImage(onScreen(session.box("Holder")->clientArea()),
                    test::Image(192, 256, test::White));
}

TEST(frmMorvaneDrawingTest, DispMapTileChangesOnlyItsCellAndWaitsForARefresh) {
    EditorSession session;
    frmMorvane& form = session.open();
    PictureBoxNative* map = session.box("Map");
    map->hdc().fill(QColor(0, 0, 255));
    map->refresh();
    test::Image expected = test::imageOf(map->hdc().image());

    form.DispMapTile(11, 63, 3);

    test::paintTile(expected, 176, 1008, 3);
    expectSameImage(map->hdc().image(), expected);

    // A cell in view, drawn without a refresh, is not on the screen yet.
    QWidget* view = session.box("Holder")->clientArea();
    const QImage shownBefore = onScreen(view);
    form.DispMapTile(0, 0, 1);
    expectSameImage(onScreen(view), shownBefore);
    map->refresh();
    EXPECT_EQ(test::imageOf(onScreen(view)).at(0, 0), test::Black);
}

TEST(frmMorvaneDrawingTest, PaletteShowsTilesZeroToSevenWithTheMarkerOnTileZero) {
    EditorSession session;
    session.open();
    PictureBoxNative* palet = session.box("Palet");

    test::Image expected(128, 16, test::White);
    for (int tile = 0; tile < 8; ++tile) {
        test::paintTile(expected, 16 * tile, 0, tile);
    }
    expectSameImage(palet->hdc().image(), expected);

    // On the screen the yellow ring of the marker, 3 pixels wide, lies over tile 0.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (x < 3 || x > 12 || y < 3 || y > 12) {
                expected.at(x, y) = test::rgb(255, 255, 0);
            }
        }
    }
    expectSameImage(onScreen(palet->clientArea()), expected);
}

} // namespace
} // namespace morvane
