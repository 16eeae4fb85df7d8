// What Win32 adds to the window's layout, tested for every toolkit in WindowLayoutTest.cpp: the
// icon and the Clear button's drawing.
#include "Win32TestSupport.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace morvane {
namespace {

using test::EditorSession;

// The program's icon, drawn from the tile sheet when the program is built: tiles 1, 3, 5 and 6 in
// a square, the cursor's red outline on the first.
TEST(Win32WindowTest, TheWindowCarriesTheIconDrawnFromTheTileSheet) {
    EditorSession session;
    session.open();
    const auto icon =
        reinterpret_cast<HICON>(SendMessageW(session.formWindow(), WM_GETICON, ICON_BIG, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = 32;
    format.bmiHeader.biHeight = -32;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    test::Image shown(32, 32, 0);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDIBits(screen, info.hbmColor, 0, 32, shown.pixels.data(), &format, DIB_RGB_COLORS),
              32);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    for (std::uint32_t& pixel : shown.pixels) {
        pixel &= 0xFFFFFF;
    }

    test::Image expected(32, 32, 0);
    test::paintTile(expected, 0, 0, 1);
    test::paintTile(expected, 16, 0, 3);
    test::paintTile(expected, 0, 16, 5);
    test::paintTile(expected, 16, 16, 6);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (x < 3 || x > 12 || y < 3 || y > 12) {
                expected.at(x, y) = test::rgb(255, 0, 0);
            }
        }
    }
    test::expectSameImage(shown, expected);
}

// The Clear button's white face is drawn by the window itself.
TEST(Win32WindowTest, TheClearButtonIsOwnerDrawn) {
    EditorSession session;
    session.open();
    EXPECT_EQ(GetWindowLongW(session.windowOf("cmdClear"), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
}

} // namespace
} // namespace morvane
