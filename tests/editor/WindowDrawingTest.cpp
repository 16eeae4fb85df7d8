// Drawing of the window on every toolkit: the tile sheet, the whole map, one cell, the palette
// and the cursor square, in the backing images and on the screen.
#include "ExpectedMap.h"
#include "WindowDriver.h"
#include "cases/MouseCases.h"
#include "frmMorvane.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using test::expectSameImage;
using test::Image;
using test::mapImageWith;
using test::WindowDriver;

// The 1-bit sheet must come out black and white, not in the colours of a device context.
TEST(WindowDrawingTest, TheTileSheetHoldsEveryPatternInBlackAndWhite) {
    WindowDriver window;
    window.open();
    Image expected(256, 16, test::White);
    for (int tile = 0; tile < 16; ++tile) {
        test::paintTile(expected, 16 * tile, 0, tile);
    }
    expectSameImage(window.backingImage("tiles"), expected);
}

TEST(WindowDrawingTest, DispMapOfAnEmptyGridIsWhiteWhateverWasThere) {
    WindowDriver window;
    frmMorvane& form = window.open();
    window.fill("Map", test::rgb(255, 0, 255));
    window.refresh("Map");

    form.DispMap();

    expectSameImage(window.backingImage("Map"), mapImageWith({}));
    expectSameImage(window.onScreen("Holder"), Image(192, 256, test::White));
}

TEST(WindowDrawingTest, DispMapTileChangesOnlyItsCellAndWaitsForARefresh) {
    WindowDriver window;
    frmMorvane& form = window.open();
    window.fill("Map", test::rgb(0, 0, 255));
    window.refresh("Map");

    form.DispMapTile(11, 63, 3);

    Image expected(192, 1024, test::rgb(0, 0, 255));
    test::paintTile(expected, 176, 1008, 3);
    expectSameImage(window.backingImage("Map"), expected);

    // A cell in view, drawn without a refresh, is not on the screen yet.
    const Image shownBefore = window.onScreen("Holder");
    form.DispMapTile(0, 0, 1);
    expectSameImage(window.onScreen("Holder"), shownBefore);
    window.refresh("Map");
    EXPECT_EQ(window.onScreen("Holder").at(0, 0), test::Black);
}

TEST(WindowDrawingTest, PaletteShowsTilesZeroToSevenWithTheMarkerOnTileZero) {
    WindowDriver window;
    window.open();

    Image expected(128, 16, 0);
    for (int tile = 0; tile < 8; ++tile) {
        test::paintTile(expected, 16 * tile, 0, tile);
    }
    expectSameImage(window.backingImage("Palet"), expected);

    // On the screen the yellow ring of the marker, 3 pixels wide, lies over tile 0.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (x < 3 || x > 12 || y < 3 || y > 12) {
                expected.at(x, y) = test::rgb(255, 255, 0);
            }
        }
    }
    expectSameImage(window.onScreen("Palet"), expected);
}

// The cursor square is drawn over the map on the screen and never into its image.
TEST(WindowDrawingTest, TheCursorIsDrawnOverTheMapNotIntoIt) {
    WindowDriver window;
    window.open();
    window.mouseThroughWindow(test::cases::move(test::cases::Surface::Map, 20, 40, 0));
    window.settle();

    expectSameImage(window.backingImage("Map"), mapImageWith({}));
    Image expected = mapImageWith({}).copy(0, 0, 192, 256);
    for (int y = 32; y < 48; ++y) {
        for (int x = 16; x < 32; ++x) {
            if (x < 19 || x > 28 || y < 35 || y > 44) {
                expected.at(x, y) = test::rgb(255, 0, 0);
            }
        }
    }
    expectSameImage(window.onScreen("Holder"), expected);
}

} // namespace
} // namespace morvane
