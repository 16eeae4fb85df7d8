// What Win32 adds to the window's layout, tested for every toolkit in WindowLayoutTest.cpp: the
// frame and title buttons, the icon, the start folder, the coordinates' fit, the Clear button's
// drawing and the scroll bar's range.
#include "LevelFolder.h"
#include "Win32TestSupport.h"
#include "cases/LayoutCases.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace morvane {
namespace {

using test::EditorSession;

// The caption and the client area are tested with the other toolkits' in WindowLayoutTest.cpp.
TEST(Win32WindowTest, FixedFrameAndTitleButtons) {
    EditorSession session;
    session.open();
    const HWND form = session.formWindow();
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME) << "the border must not resize";
}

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

TEST(Win32WindowTest, StartsInTheJunkFolder) {
    EXPECT_EQ(defaultLevelFolder(), "C:\\junk\\");
}

TEST(Win32WindowTest, CoordinatesFitTheLabelOnOneLine) {
    EditorSession session;
    session.open();
    const HWND label = session.windowOf("lblCoords");
    HDC dc = GetDC(label);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    EXPECT_LE(metrics.tmHeight, 25);
    for (const char* text : test::cases::CoordinateCaptions) {
        const std::wstring wide = wideOf(text);
        SIZE extent{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
        EXPECT_LE(extent.cx, 49) << text;
    }
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
}

// The Clear button's white face is drawn by the window itself.
TEST(Win32WindowTest, TheClearButtonIsOwnerDrawn) {
    EditorSession session;
    session.open();
    EXPECT_EQ(GetWindowLongW(session.windowOf("cmdClear"), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
}

TEST(Win32WindowTest, ScrollBarSettings) {
    EditorSession session;
    session.open();
    const HWND bar = session.windowOf("ScrollBar");
    EXPECT_TRUE(GetWindowLongW(bar, GWL_STYLE) & SBS_VERT);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 768);
    EXPECT_EQ(info.nPage, 0u);
    EXPECT_EQ(info.nPos, 0);
}

} // namespace
} // namespace morvane
