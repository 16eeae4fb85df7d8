// Drawing in the Win32 window: the tile sheet's colours, the whole map, one cell and the
// palette, in the backing images and on the screen.
#include "Win32TestSupport.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using test::EditorSession;
using test::expectSameImage;
using test::Image;
using test::mapImageWith;
using test::onScreen;

void fill(PictureBoxNative& box, COLORREF colour) {
    const RECT all{0, 0, box.width, box.height};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(box.memory, &all, brush);
    DeleteObject(brush);
    GdiFlush();
}

void refresh(PictureBoxNative& box) {
    RedrawWindow(box.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The 1-bit sheet must come out black and white, not in the colours of a device context.
TEST(Win32DrawingTest, TheTileSheetHoldsEveryPatternInBlackAndWhite) {
    EditorSession session;
    session.open();
    Image expected(256, 16, test::White);
    for (int tile = 0; tile < 16; ++tile) {
        test::paintTile(expected, 16 * tile, 0, tile);
    }
    expectSameImage(test::backingImage(session.box("tiles")), expected);
}

TEST(Win32DrawingTest, DispMapOfAnEmptyGridIsWhiteWhateverWasThere) {
    EditorSession session;
    frmMorvane& form = session.open();
    PictureBoxNative& map = session.box("Map");
    fill(map, RGB(255, 0, 255));
    refresh(map);

    form.DispMap();

    expectSameImage(test::backingImage(map), mapImageWith({}));
    expectSameImage(onScreen(session.windowOf("Holder")), Image(192, 256, test::White));
}

TEST(Win32DrawingTest, DispMapTileChangesOnlyItsCellAndWaitsForARefresh) {
    EditorSession session;
    frmMorvane& form = session.open();
    PictureBoxNative& map = session.box("Map");
    fill(map, RGB(0, 0, 255));
    refresh(map);
    const Image before = test::backingImage(map);

    form.DispMapTile(11, 63, 3);

    const Image after = test::backingImage(map);
    for (int y = 0; y < 1024; ++y) {
        for (int x = 0; x < 192; ++x) {
            const bool inCell = x >= 176 && x <= 191 && y >= 1008 && y <= 1023;
            const std::uint32_t expected =
                inCell ? test::tilePixel(3, x - 176, y - 1008) : before.at(x, y);
            ASSERT_EQ(after.at(x, y), expected) << "pixel (" << x << ", " << y << ")";
        }
    }

    // A cell in view, drawn without a refresh, is not on the screen yet.
    const HWND view = session.windowOf("Holder");
    const Image shownBefore = onScreen(view);
    form.DispMapTile(0, 0, 1);
    expectSameImage(onScreen(view), shownBefore);
    refresh(map);
    EXPECT_EQ(onScreen(view).at(0, 0), test::Black);
}

TEST(Win32DrawingTest, PaletteShowsTilesZeroToSevenWithTheMarkerOnTileZero) {
    EditorSession session;
    session.open();
    PictureBoxNative& palet = session.box("Palet");

    Image expected(128, 16, 0);
    for (int tile = 0; tile < 8; ++tile) {
        test::paintTile(expected, 16 * tile, 0, tile);
    }
    expectSameImage(test::backingImage(palet), expected);

    // On the screen the yellow ring of the marker, 3 pixels wide, lies over tile 0.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (x < 3 || x > 12 || y < 3 || y > 12) {
                expected.at(x, y) = test::rgb(255, 255, 0);
            }
        }
    }
    expectSameImage(onScreen(palet.window), expected);
}

// The cursor square is drawn over the map on the screen and never into its image.
TEST(Win32DrawingTest, TheCursorIsDrawnOverTheMapNotIntoIt) {
    EditorSession session;
    session.open();
    PictureBoxNative& map = session.box("Map");
    SendMessageW(map.window, WM_MOUSEMOVE, 0, test::pointAt(20, 40));
    session.pumpAll();

    expectSameImage(test::backingImage(map), mapImageWith({}));
    Image expected = mapImageWith({}).copy(0, 0, 192, 256);
    for (int y = 32; y < 48; ++y) {
        for (int x = 16; x < 32; ++x) {
            if (x < 19 || x > 28 || y < 35 || y > 44) {
                expected.at(x, y) = test::rgb(255, 0, 0);
            }
        }
    }
    expectSameImage(onScreen(session.windowOf("Holder")), expected);
}

} // namespace
} // namespace morvane
