// The Win32 window at the DPI the system reports. scripts/windows-tests.sh runs these once in
// the whole run at LogPixels 96, then at 120, 144 and 192 with MORVANE_TEST_DPI naming the DPI
// set. The layout scales by DPI / 96, rounded; the pictures scale by nearest neighbour, every
// pixel of a tile one solid block; the mouse hits the cell it points at.
#include "Win32TestSupport.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace morvane {
namespace {

using test::EditorSession;
using test::Image;

struct Place {
    const char* name;
    int left;
    int top;
    int width;
    int height;
};

// A point on the map or the palette in screen pixels, and what it must hit there.
struct Hit {
    int x;
    int y;
    // The label after a move there, and the cell a left click paints (column -1: none).
    const char* label;
    int column;
    int row;
};

struct DpiCase {
    unsigned dpi;
    int clientWidth;
    int clientHeight;
    // Where each of the 16 pixels of a tile starts, in screen pixels from the tile's left or
    // top edge, and (last) where the next tile starts.
    std::array<int, 17> tilePixelStarts;
    std::array<Place, 6> places;
    std::array<Hit, 5> mapHits;
    // A point on the palette and the tile it chooses.
    int paletteX;
    int paletteTile;
    // The standard controls' font: the dialog font's 11 pixels at 96 DPI, scaled.
    int fontHeight;
};

const DpiCase Cases[] = {
    {96,
     230,
     363,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
     {{{"Holder", 8, 8, 196, 260},
       {"Map", 0, 0, 192, 1024},
       {"ScrollBar", 204, 8, 16, 260},
       {"Palet", 40, 272, 132, 20},
       {"lblCoords", 176, 272, 49, 25},
       {"txtDir", 8, 336, 217, 19}}},
     {{{15, 15, "X:0 Y:0", 0, 0},
       {16, 16, "X:1 Y:1", 1, 1},
       {191, 1023, "X:11 Y:63", 11, 63},
       {192, 40, "X:12 Y:2", -1, 0},
       {-1, 40, "X:0 Y:2", 0, 2}}},
     47,
     2,
     11},
    {120,
     288,
     454,
     {0, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15, 17, 18, 19, 20},
     {{{"Holder", 10, 10, 244, 324},
       {"Map", 0, 0, 240, 1280},
       {"ScrollBar", 255, 10, 20, 325},
       {"Palet", 50, 340, 164, 24},
       {"lblCoords", 220, 340, 61, 31},
       {"txtDir", 10, 420, 271, 24}}},
     {{{19, 19, "X:0 Y:0", 0, 0},
       {20, 20, "X:1 Y:1", 1, 1},
       {239, 1279, "X:11 Y:63", 11, 63},
       {240, 50, "X:12 Y:2", -1, 0},
       {-1, 50, "X:0 Y:2", 0, 2}}},
     59,
     2,
     14},
    {144,
     345,
     545,
     {0, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23, 24},
     {{{"Holder", 12, 12, 292, 388},
       {"Map", 0, 0, 288, 1536},
       {"ScrollBar", 306, 12, 24, 390},
       {"Palet", 60, 408, 196, 28},
       {"lblCoords", 264, 408, 74, 38},
       {"txtDir", 12, 504, 326, 29}}},
     {{{23, 23, "X:0 Y:0", 0, 0},
       {24, 24, "X:1 Y:1", 1, 1},
       {287, 1535, "X:11 Y:63", 11, 63},
       {288, 60, "X:12 Y:2", -1, 0},
       {-1, 60, "X:0 Y:2", 0, 2}}},
     71,
     2,
     17},
    {192,
     460,
     726,
     {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32},
     {{{"Holder", 16, 16, 388, 516},
       {"Map", 0, 0, 384, 2048},
       {"ScrollBar", 408, 16, 32, 520},
       {"Palet", 80, 544, 260, 36},
       {"lblCoords", 352, 544, 98, 50},
       {"txtDir", 16, 672, 434, 38}}},
     {{{31, 31, "X:0 Y:0", 0, 0},
       {32, 32, "X:1 Y:1", 1, 1},
       {383, 2047, "X:11 Y:63", 11, 63},
       {384, 80, "X:12 Y:2", -1, 0},
       {-1, 80, "X:0 Y:2", 0, 2}}},
     95,
     2,
     22},
};

// The DPI the system was set to for this run.
unsigned expectedDpi() {
    const char* set = std::getenv("MORVANE_TEST_DPI");
    return set ? static_cast<unsigned>(std::stoul(set)) : 96;
}

const DpiCase& caseFor(unsigned dpi) {
    for (const DpiCase& c : Cases) {
        if (c.dpi == dpi) {
            return c;
        }
    }
    ADD_FAILURE() << "no expected layout at " << dpi << " DPI";
    return Cases[0];
}

// The picture pixel a screen pixel shows, by the case's table of tile pixels.
int pictureAt(const DpiCase& c, int screen) {
    const int tile = c.tilePixelStarts[16];
    int pixel = 0;
    while (c.tilePixelStarts[static_cast<std::size_t>(pixel) + 1] <= screen % tile) {
        ++pixel;
    }
    return TileSize * (screen / tile) + pixel;
}

Image scaledBy(const DpiCase& c, const Image& picture) {
    const int cell = c.tilePixelStarts[16];
    Image screen(picture.width * cell / TileSize, picture.height * cell / TileSize, 0);
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            screen.at(x, y) = picture.at(pictureAt(c, x), pictureAt(c, y));
        }
    }
    return screen;
}

// A 16 x 16 outline, 3 pixels wide, drawn inside the square.
void outline(Image& image, int left, int top, std::uint32_t colour) {
    for (int y = 0; y < TileSize; ++y) {
        for (int x = 0; x < TileSize; ++x) {
            if (x < 3 || x >= TileSize - 3 || y < 3 || y >= TileSize - 3) {
                image.at(left + x, top + y) = colour;
            }
        }
    }
}

void expectPlacedAs(EditorSession& session, const Place& place) {
    const RECT placed = session.placement(place.name);
    EXPECT_EQ(placed.left, place.left) << place.name;
    EXPECT_EQ(placed.top, place.top) << place.name;
    EXPECT_EQ(placed.right - placed.left, place.width) << place.name;
    EXPECT_EQ(placed.bottom - placed.top, place.height) << place.name;
}

void expectClientSize(HWND window, int width, int height) {
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, width);
    EXPECT_EQ(client.bottom, height);
}

// Tiles 1..6 in cells of the view, tile 3 chosen, and the pointer over cell (2, 3).
const std::vector<test::Cell> Painted = {{0, 0, 1}, {1, 0, 2}, {11, 0, 3},
                                         {2, 5, 4}, {5, 9, 5}, {11, 15, 6}};

void paint(frmMorvane& form, const std::vector<test::Cell>& cells) {
    for (const test::Cell& cell : cells) {
        form.Palet_MouseDown(1, 0, static_cast<float>(TileSize * cell.tile), 0);
        form.Map_MouseDown(1, 0, static_cast<float>(TileSize * cell.column),
                           static_cast<float>(TileSize * cell.row));
    }
    form.Palet_MouseDown(1, 0, 3 * TileSize, 0);
}

// What the map view and the palette must show at the case's DPI after paint(Painted).
Image expectedView(const DpiCase& c) {
    Image view = test::mapImageWith(Painted).copy(0, 0, 192, 256);
    outline(view, 2 * TileSize, 3 * TileSize, test::rgb(255, 0, 0));
    return scaledBy(c, view);
}

Image expectedPalette(const DpiCase& c) {
    Image palette(128, 16, 0);
    for (int tile = 0; tile < 8; ++tile) {
        test::paintTile(palette, TileSize * tile, 0, tile);
    }
    outline(palette, 3 * TileSize, 0, test::rgb(255, 255, 0));
    return scaledBy(c, palette);
}

// The pointer over cell (2, 3), in screen pixels of the map.
void pointAtCell23(EditorSession& session, const DpiCase& c) {
    const int cell = c.tilePixelStarts[16];
    SendMessageW(session.windowOf("Map"), WM_MOUSEMOVE, 0,
                 test::pointAt(2 * cell + cell / 2, 3 * cell + cell / 2));
    session.pumpAll();
}

TEST(Win32DpiTest, TheSystemReportsTheDpiSetForThisRun) {
    EditorSession session;
    session.open();
    EXPECT_EQ(GetDpiForWindow(session.formWindow()), expectedDpi());
}

TEST(Win32DpiTest, TheWindowAndItsControlsScale) {
    const DpiCase& c = caseFor(expectedDpi());
    EditorSession session;
    session.open();
    expectClientSize(session.formWindow(), c.clientWidth, c.clientHeight);
    for (const Place& place : c.places) {
        expectPlacedAs(session, place);
    }
}

TEST(Win32DpiTest, EveryPixelOfATileIsASolidBlock) {
    const DpiCase& c = caseFor(expectedDpi());
    EditorSession session;
    frmMorvane& form = session.open();
    paint(form, Painted);
    pointAtCell23(session, c);
    // The pictures the window draws into keep the layout's size.
    EXPECT_EQ(session.box("Map").width, 192);
    EXPECT_EQ(session.box("Map").height, 1024);
    test::expectSameImage(test::onScreen(session.windowOf("Holder")), expectedView(c));
    test::expectSameImage(test::onScreen(session.windowOf("Palet")), expectedPalette(c));
}

class Win32DpiHitTest : public ::testing::TestWithParam<int> {};

TEST_P(Win32DpiHitTest, TheMouseHitsTheCellUnderThePointer) {
    const DpiCase& c = caseFor(expectedDpi());
    const Hit& hit = c.mapHits[static_cast<std::size_t>(GetParam())];
    EditorSession session;
    frmMorvane& form = session.open();
    const HWND palette = session.windowOf("Palet");
    SendMessageW(palette, WM_LBUTTONDOWN, MK_LBUTTON, test::pointAt(c.paletteX, 1));
    SendMessageW(palette, WM_LBUTTONUP, 0, test::pointAt(c.paletteX, 1));
    EXPECT_EQ(form.currentTile(), c.paletteTile);

    const HWND map = session.windowOf("Map");
    SendMessageW(map, WM_MOUSEMOVE, 0, test::pointAt(hit.x, hit.y));
    EXPECT_EQ(session.text("lblCoords"), hit.label);
    SendMessageW(map, WM_LBUTTONDOWN, MK_LBUTTON, test::pointAt(hit.x, hit.y));
    SendMessageW(map, WM_LBUTTONUP, 0, test::pointAt(hit.x, hit.y));
    session.pumpAll();
    std::vector<test::Cell> painted;
    if (hit.column >= 0) {
        painted.push_back({hit.column, hit.row, c.paletteTile});
    }
    test::expectCells(form.tileMap(), painted);
}

INSTANTIATE_TEST_SUITE_P(Points, Win32DpiHitTest, ::testing::Range(0, 5));

// The pointer moving within one pixel of the map's picture moves nothing there: with the palette's
// choice changed in between, such a move would paint the new tile. Checked at 192 DPI, where a
// picture pixel is 2 x 2 screen pixels, whatever the run's DPI.
TEST(Win32DpiTest, AMoveWithinOnePixelOfThePictureIsNone) {
    EditorSession session;
    frmMorvane& form = session.open();
    const HWND window = session.formWindow();
    RECT suggested{};
    GetWindowRect(window, &suggested);
    suggested.right = suggested.left + 600;
    suggested.bottom = suggested.top + 800;
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    const HWND map = session.windowOf("Map");
    SendMessageW(map, WM_MOUSEMOVE, MK_LBUTTON, test::pointAt(40, 40));
    ASSERT_EQ(form.tileMap().get(1, 1), 0);
    form.Palet_MouseDown(1, 0, 40, 8);
    SendMessageW(map, WM_MOUSEMOVE, MK_LBUTTON, test::pointAt(41, 41));
    EXPECT_EQ(form.tileMap().get(1, 1), 0);
    SendMessageW(map, WM_MOUSEMOVE, MK_LBUTTON, test::pointAt(42, 41));
    EXPECT_EQ(form.tileMap().get(1, 1), 2);
}

// Every text the window shows fits its control, as at 96 DPI.
TEST(Win32DpiTest, TextsFitTheirControls) {
    const DpiCase& c = caseFor(expectedDpi());
    EditorSession session;
    session.open();
    const struct {
        const char* name;
        std::vector<std::string> texts;
    } controls[] = {{"lblCoords", {"lblcoords", "X:11 Y:63", "X:10 Y:48"}},
                    {"cmdLoad", {"Load"}},
                    {"cmdSave", {"Save"}},
                    {"txtLvl", {"999"}},
                    {"txtDir", {"C:\\junk\\levels\\"}}};
    for (const auto& control : controls) {
        for (const std::string& text : control.texts) {
            EXPECT_EQ(test::cutOff(session.windowOf(control.name), text), "")
                << control.name << ": " << text;
        }
    }
    for (const char* name : {"cmdLoad", "cmdSave", "txtLvl", "txtDir"}) {
        LOGFONTW font{};
        GetObjectW(
            reinterpret_cast<HGDIOBJ>(SendMessageW(session.windowOf(name), WM_GETFONT, 0, 0)),
            sizeof font, &font);
        EXPECT_EQ(font.lfHeight, -c.fontHeight) << name;
    }
}

// Moved to a monitor of another DPI, the window takes the size the system suggests, scales its
// layout and pictures to that DPI, and, back again, shows what it showed before.
TEST(Win32DpiTest, FollowsAMoveToAMonitorOfAnotherDpi) {
    const DpiCase& here = caseFor(expectedDpi());
    const DpiCase& there = caseFor(here.dpi == 144 ? 96 : 144);
    EditorSession session;
    frmMorvane& form = session.open();
    const HWND window = session.formWindow();
    // All of the window on the screen, so that all of it can be read back.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    paint(form, Painted);
    pointAtCell23(session, here);
    const Image before = test::onScreen(window);

    const auto moveTo = [&](const DpiCase& c) {
        RECT suggested{0, 0, c.clientWidth, c.clientHeight};
        AdjustWindowRectEx(&suggested, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
        OffsetRect(&suggested, -suggested.left, -suggested.top);
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        session.pumpAll();
        RECT placed{};
        GetWindowRect(window, &placed);
        EXPECT_EQ(placed.left, suggested.left);
        EXPECT_EQ(placed.top, suggested.top);
    };
    moveTo(there);
    expectClientSize(window, there.clientWidth, there.clientHeight);
    for (const Place& place : there.places) {
        expectPlacedAs(session, place);
    }
    pointAtCell23(session, there);
    test::expectSameImage(test::onScreen(session.windowOf("Holder")), expectedView(there));

    moveTo(here);
    pointAtCell23(session, here);
    test::expectSameImage(test::onScreen(window), before);
}

} // namespace
} // namespace morvane
