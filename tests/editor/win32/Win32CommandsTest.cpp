// What Win32 adds to the window's commands, tested for every toolkit in WindowCommandsTest.cpp:
// a directory named beyond ASCII, and dragging the scroll bar's thumb through its own tracking.
#include "Win32TestSupport.h"
#include "cases/LevelFiles.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using namespace test::cases;
using test::EditorSession;
using test::folderContents;
using test::writeFile;
using Files = std::map<std::string, std::string>;

// The fields' text reaches the files as UTF-8 and back as the system's own names.
TEST(Win32CommandsTest, ADirectoryWithLettersBeyondAsciiSavesAndLoads) {
    EditorSession session;
    frmMorvane& form = session.open();
    const std::string folder = session.levelPath("Gr\xC3\xBC\xC3\x9F"
                                                 "e \xE6\x97\xA5\xE6\x9C\xAC\\");
    ASSERT_TRUE(std::filesystem::create_directory(test::pathOf(folder)));
    writeFile(folder + "map4.z80", ThreeFives);

    session.setText("txtDir", folder);
    EXPECT_EQ(session.text("txtDir"), folder);
    session.setText("txtLvl", "4");
    session.click("cmdLoad");
    test::expectCells(form.tileMap(), ThreeFivesCells);
    session.setText("txtLvl", "5");
    session.click("cmdSave");

    EXPECT_TRUE(session.dialogs.errors.empty());
    EXPECT_EQ(folderContents(folder),
              (Files{{"map4.z80", ThreeFives}, {"map5.z80", ThreeFivesSaved}}));
    // The name the system holds is the one typed, letter for letter.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(session.levelFolder().c_str()) /
                                        std::filesystem::path(L"Gr\u00FC\u00DFe \u65E5\u672C") /
                                        L"map5.z80"));
}

// Sees the scroll bar while its thumb is dragged: a message posted between the drag's moves
// and its release reaches this window from inside the scroll bar's own tracking.
class DragProbe {
public:
    explicit DragProbe(EditorSession& session) : session(session) {
        WNDCLASSW probeClass{};
        probeClass.lpfnWndProc = procedure;
        probeClass.hInstance = GetModuleHandleW(nullptr);
        probeClass.lpszClassName = L"MorvaneDragProbe";
        RegisterClassW(&probeClass);
        window = CreateWindowExW(0, L"MorvaneDragProbe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~DragProbe() { DestroyWindow(window); }

    void post() { PostMessageW(window, WM_APP, 0, 0); }

    int valueSeen = -1;
    int mapTopSeen = 1;
    int trackSeen = -1;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* probe = reinterpret_cast<DragProbe*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_APP && probe) {
            const HWND bar = probe->session.windowOf("ScrollBar");
            probe->valueSeen = GetScrollPos(bar, SB_CTL);
            probe->mapTopSeen = probe->session.placement("Map").top;
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(bar, SB_CTL, &info);
            probe->trackSeen = info.nTrackPos;
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    EditorSession& session;
    HWND window;
};

TEST(Win32ScrollTest, DraggingTheThumbMovesTheMapAsItGoes) {
    EditorSession session;
    session.open();
    const HWND bar = session.windowOf("ScrollBar");
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    GetScrollBarInfo(bar, OBJID_CLIENT, &info);
    const int x = 8;
    const int thumb = (info.xyThumbTop + info.xyThumbBottom) / 2;

    DragProbe probe(session);
    PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, test::pointAt(x, thumb));
    PostMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, test::pointAt(x, thumb + 60));
    probe.post();
    PostMessageW(bar, WM_LBUTTONUP, 0, test::pointAt(x, thumb + 60));
    session.pumpAll();

    ASSERT_GT(probe.trackSeen, 0);
    EXPECT_EQ(probe.valueSeen, 0) << "the value itself changes only when the thumb is let go";
    EXPECT_EQ(probe.mapTopSeen, -probe.trackSeen);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), probe.trackSeen);
    EXPECT_EQ(session.placement("Map").top, -probe.trackSeen);
}

} // namespace
} // namespace morvane
