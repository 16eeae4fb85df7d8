// The Win32 window's layout: every control's parent and place, the window itself, captions,
// colours, the scroll bar's range and the tab order.
#include "LevelFolder.h"
#include "Win32TestSupport.h"
#include "cases/LayoutCases.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace morvane {
namespace {

using test::EditorSession;
using test::cases::Placement;

class Win32LayoutTest : public ::testing::TestWithParam<Placement> {};

TEST_P(Win32LayoutTest, ParentPositionAndSize) {
    const Placement& p = GetParam();
    EditorSession session;
    session.open();
    ControlNative* control = session.control(p.name);
    ASSERT_NE(control, nullptr);
    ControlNative* parent =
        std::string(p.parent) == "window" ? &session.formNative() : session.control(p.parent);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(control->parent, parent);

    RECT placed{};
    bool visible = false;
    if (control->window) {
        EXPECT_EQ(GetParent(control->window), parent->window);
        placed = session.placement(p.name);
        visible = (GetWindowLongW(control->window, GWL_STYLE) & WS_VISIBLE) != 0;
    } else {
        placed = dynamic_cast<OutlineShapeNative&>(*control).rect();
        visible = true; // windowless: drawn whenever its box paints
    }
    EXPECT_EQ(placed.left, p.left);
    EXPECT_EQ(placed.top, p.top);
    EXPECT_EQ(placed.right - placed.left, p.width);
    EXPECT_EQ(placed.bottom - placed.top, p.height);
    EXPECT_EQ(visible, p.visible);
}

INSTANTIATE_TEST_SUITE_P(EveryControl, Win32LayoutTest,
                         ::testing::ValuesIn(test::cases::Placements), test::caseName<Placement>);

TEST(Win32WindowTest, CaptionFixedClientAreaAndTitleButtons) {
    EditorSession session;
    session.open();
    const HWND form = session.formWindow();
    wchar_t caption[32] = {};
    GetWindowTextW(form, caption, 32);
    EXPECT_EQ(std::wstring(caption), L"Morvane");
    RECT client{};
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, 230);
    EXPECT_EQ(client.bottom, 363);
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

TEST(Win32WindowTest, CaptionsAndInitialTexts) {
    EditorSession session;
    session.open();
    for (const test::cases::InitialText& expected : test::cases::InitialTexts) {
        EXPECT_EQ(session.text(expected.name), expected.text) << expected.name;
    }
    EXPECT_EQ(session.text("txtDir"), session.junkFolder() + "\\");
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

TEST(Win32WindowTest, Colours) {
    EditorSession session;
    session.open();
    const test::Image holder = test::backingImage(session.box("Holder"));
    EXPECT_EQ(holder.width, 192);
    EXPECT_EQ(holder.height, 256);
    EXPECT_EQ(holder.at(0, 0), test::rgb(0, 192, 192));
    EXPECT_EQ(holder.at(191, 255), test::rgb(0, 192, 192));

    const OutlineShapeNative& sel = session.shape("sel");
    EXPECT_EQ(sel.colour, RGB(255, 0, 0));
    EXPECT_EQ(sel.borderWidth, 3);
    const OutlineShapeNative& shapeSel = session.shape("ShapeSel");
    EXPECT_EQ(shapeSel.colour, RGB(255, 255, 0));
    EXPECT_EQ(shapeSel.borderWidth, 3);

    // The Clear button shows a white face inside its edge, and no caption.
    const test::Image face = test::onScreen(session.windowOf("cmdClear"));
    for (int y = 1; y < 12; ++y) {
        for (int x = 1; x < 8; ++x) {
            EXPECT_EQ(face.at(x, y), test::White) << "pixel (" << x << ", " << y << ")";
        }
    }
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

// The form's child windows follow the tab index order; the dialog keys go by that order.
TEST(Win32WindowTest, ChildWindowsFollowTheTabIndexOrder) {
    EditorSession session;
    session.open();
    std::vector<std::string> expected;
    for (const char* name : test::cases::TabIndexOrder) {
        if (GetParent(session.windowOf(name)) == session.formWindow()) {
            expected.emplace_back(name);
        }
    }
    std::vector<std::string> seen;
    for (HWND child = GetWindow(session.formWindow(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        seen.push_back(controlOf(child)->name);
    }
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace morvane
