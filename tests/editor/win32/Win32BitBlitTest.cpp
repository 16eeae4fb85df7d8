// The window's own declaration of gdi32's BitBlt is the system's: this file sees both, which
// would not compile if they differed, and the block copy it calls is the real one.
#include <windows.h>

constexpr DWORD SystemSrcCopy = SRCCOPY;
#undef SRCCOPY // a macro of <windows.h>; BitBlit.h names the same value as a constant

#include "BitBlit.h"
#include "Win32TestSupport.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace morvane {
namespace {

static_assert(SRCCOPY == SystemSrcCopy);
static_assert(std::is_same_v<decltype(&::BitBlt),
                             BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, DWORD)>);

TEST(Win32BitBlitTest, CopiesATileOfTheSheetExactly) {
    test::EditorSession session;
    session.open();
    PictureBoxNative& map = session.box("Map");
    PictureBoxNative& tiles = session.box("tiles");

    EXPECT_NE(BitBlt(map.memory, 32, 48, 16, 16, tiles.memory, 16 * 6, 0, SRCCOPY), 0);
    GdiFlush();

    test::Image expected(16, 16, 0);
    test::paintTile(expected, 0, 0, 6);
    test::expectSameImage(test::backingImage(map).copy(32, 48, 16, 16), expected);
}

} // namespace
} // namespace morvane
