// The Win32 window's commands: the start-up load from the start folder, Load and Save of the
// level typed, Clear with its question, scrolling through the scroll bar's own mouse handling,
// and what the user sees when a file or a level is bad.
#include "Win32TestSupport.h"
#include "cases/CommandCases.h"
#include "cases/LevelFiles.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace morvane {
namespace {

using namespace test::cases;
using test::EditorSession;
using test::folderContents;
using test::writeFile;
using Files = std::map<std::string, std::string>;

// The window open on level 0 of the test's level folder, which holds ThreeFives.
frmMorvane& openOnThreeFives(EditorSession& session) {
    writeFile(session.levelPath("map0.z80"), ThreeFives);
    frmMorvane& form = session.open();
    session.loadLevel("0");
    return form;
}

// ---- Start-up ---------------------------------------------------------------------------------

struct StartCase : test::NamedCase {
    // Prepares the start folder (which does not exist to begin with).
    std::function<void(const std::string& junk)> prepare;
    std::vector<Cell> cells;
    Files filesAfter;
    std::vector<std::string> errors; // each after the start folder's name
};

void makeJunk(const std::string& junk) {
    std::filesystem::create_directories(test::pathOf(junk));
}

const StartCase StartCases[] = {
    {"NoFolder", [](const std::string&) {}, {}, {}, {}},
    {"EmptyFolder", makeJunk, {}, {}, {}},
    {"Level0Present",
     [](const std::string& junk) {
         makeJunk(junk);
         writeFile(junk + "\\map0.z80", ThreeFives);
         writeFile(junk + "\\map1.z80", SixteenOnes);
     },
     ThreeFivesCells,
     {{"map0.z80", ThreeFives}, {"map1.z80", SixteenOnes}},
     {}},
    {"EmptyLevel0IsRemoved",
     [](const std::string& junk) {
         makeJunk(junk);
         writeFile(junk + "\\map0.z80", "");
     },
     {},
     {},
     {}},
    {"UnreadableLevel0IsReported",
     [](const std::string& junk) {
         std::filesystem::create_directories(test::pathOf(junk + "\\map0.z80"));
     },
     {},
     {{"map0.z80/", ""}},
     // The map core tells a folder from a file it may not read, on every system.
     {"\\map0.z80: Is a directory"}},
};

class Win32StartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(Win32StartTest, LoadsLevel0FromTheStartFolder) {
    const StartCase& c = GetParam();
    EditorSession session;
    c.prepare(session.junkFolder());
    frmMorvane& form = session.open();

    test::expectCells(form.tileMap(), c.cells);
    test::expectSameImage(test::backingImage(session.box("Map")), test::mapImageWith(c.cells));
    test::expectSameImage(test::onScreen(session.windowOf("Holder")),
                          test::mapImageWith(c.cells).copy(0, 0, 192, 256));
    EXPECT_EQ(session.placement("Map").top, 0);
    EXPECT_EQ(form.currentTile(), 0);
    EXPECT_EQ(session.shape("ShapeSel").bounds.left, 0);
    EXPECT_EQ(folderContents(session.junkFolder()), c.filesAfter);
    EXPECT_EQ(std::filesystem::exists(test::pathOf(session.junkFolder())), c.name != "NoFolder");
    std::vector<std::string> errors;
    for (const std::string& error : c.errors) {
        errors.push_back("Could not load " + session.junkFolder() + error);
    }
    EXPECT_EQ(session.dialogs.errors, errors);
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32StartTest, ::testing::ValuesIn(StartCases),
                         test::caseName<StartCase>);

// ---- Load and Save ----------------------------------------------------------------------------

TEST(Win32CommandsTest, LoadAndSaveUseTheLevelInTheFieldsAtThatMoment) {
    EditorSession session;
    writeFile(session.levelPath("map0.z80"), SixteenOnes);
    writeFile(session.levelPath("map2.z80"), ThreeFives);
    frmMorvane& form = session.open();

    session.loadLevel("2");
    test::expectCells(form.tileMap(), ThreeFivesCells);
    test::expectSameImage(test::backingImage(session.box("Map")),
                          test::mapImageWith(ThreeFivesCells));

    session.setText("txtLvl", " 03 ");
    session.click("cmdSave");
    EXPECT_EQ(folderContents(session.levelFolder()),
              (Files{{"map0.z80", SixteenOnes},
                     {"map2.z80", ThreeFives},
                     {"map3.z80", ",$25" + zeroRuns(47) + ",$C0,$FF\r\n"}}));

    // Saving over a file replaces all of it.
    session.setText("txtLvl", "0");
    session.click("cmdSave");
    EXPECT_EQ(folderContents(session.levelFolder())["map0.z80"], ThreeFivesSaved);

    session.loadLevel("7"); // no such file: an empty map, and nothing created
    test::expectCells(form.tileMap(), {});
    EXPECT_FALSE(std::filesystem::exists(test::pathOf(session.levelPath("map7.z80"))));
    EXPECT_TRUE(session.dialogs.errors.empty());
}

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

TEST(Win32CommandsTest, ClosingTheWindowAsksNothingAndWritesNothing) {
    EditorSession session;
    frmMorvane& form = openOnThreeFives(session);
    form.Palet_MouseDown(1, 0, 20, 8);
    SendMessageW(session.windowOf("Map"), WM_LBUTTONDOWN, MK_LBUTTON, test::pointAt(100, 100));
    SendMessageW(session.windowOf("Map"), WM_LBUTTONUP, 0, test::pointAt(100, 100));
    ASSERT_EQ(form.tileMap().get(6, 6), 1);

    SendMessageW(session.formWindow(), WM_CLOSE, 0, 0);
    MSG quit{};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the loop must end";
    EXPECT_FALSE(IsWindowVisible(session.formWindow()));
    EXPECT_EQ(folderContents(session.levelFolder()), (Files{{"map0.z80", ThreeFives}}));
    EXPECT_TRUE(session.dialogs.questions.empty());
}

// ---- Clear -------------------------------------------------------------------------------------

class Win32ClearTest : public ::testing::TestWithParam<ClearCase> {};

TEST_P(Win32ClearTest, AsksThenRedrawsTheMap) {
    const ClearCase& c = GetParam();
    EditorSession session;
    frmMorvane& form = openOnThreeFives(session);
    form.Palet_MouseDown(1, 0, 70, 8);
    ASSERT_EQ(form.currentTile(), 4);
    // Scribble over the map image, so that only a redraw brings the map back.
    PictureBoxNative& map = session.box("Map");
    PatBlt(map.memory, 0, 0, 192, 1024, BLACKNESS);
    session.dialogs.answer = c.answer;

    session.click("cmdClear");

    ASSERT_EQ(session.dialogs.questions.size(), 1u);
    EXPECT_EQ(session.dialogs.questions[0].title, "Warning!");
    EXPECT_EQ(session.dialogs.questions[0].text, "Clear!  Are you sure?");
    test::expectCells(form.tileMap(), c.cellsAfter);
    test::expectSameImage(test::backingImage(map), test::mapImageWith(c.cellsAfter));
    test::expectSameImage(test::onScreen(session.windowOf("Holder")),
                          test::mapImageWith(c.cellsAfter).copy(0, 0, 192, 256));
    EXPECT_EQ(form.currentTile(), 4);
    EXPECT_EQ(folderContents(session.levelFolder()), (Files{{"map0.z80", ThreeFives}}));
    EXPECT_TRUE(session.dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, Win32ClearTest, ::testing::ValuesIn(ClearCases),
                         test::caseName<ClearCase>);

// ---- Scrolling ---------------------------------------------------------------------------------

// The middle of a part of the scroll bar, in its client coordinates.
POINT middleOf(HWND bar, ScrollPart part) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    GetScrollBarInfo(bar, OBJID_CLIENT, &info);
    RECT client{};
    GetClientRect(bar, &client);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    const int x = client.right / 2;
    switch (part) {
    case ScrollPart::DownArrow:
        return {x, client.bottom - arrow / 2};
    case ScrollPart::UpArrow:
        return {x, arrow / 2};
    case ScrollPart::TrackBelowThumb:
        return {x, (info.xyThumbBottom + client.bottom - arrow) / 2};
    case ScrollPart::TrackAboveThumb:
        break;
    }
    return {x, (arrow + info.xyThumbTop) / 2};
}

// A click as the user makes it: the scroll bar's own tracking reads the press and the release.
void clickScrollBar(EditorSession& session, ScrollPart part) {
    const HWND bar = session.windowOf("ScrollBar");
    const POINT at = middleOf(bar, part);
    PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, test::pointAt(at.x, at.y));
    PostMessageW(bar, WM_LBUTTONUP, 0, test::pointAt(at.x, at.y));
    session.pumpAll();
}

class Win32ScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(Win32ScrollTest, ClicksMoveTheMapInsideTheHolder) {
    const ScrollCase& c = GetParam();
    EditorSession session;
    session.open();
    for (ScrollPart part : c.clicks) {
        clickScrollBar(session, part);
    }
    EXPECT_EQ(GetScrollPos(session.windowOf("ScrollBar"), SB_CTL), c.value);
    EXPECT_EQ(session.placement("Map").top, -c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32ScrollTest, ::testing::ValuesIn(ScrollCases),
                         test::caseName<ScrollCase>);

TEST(Win32ScrollTest, KeysMoveTheViewWhileTheScrollBarHasTheFocus) {
    EditorSession session;
    session.open();
    const HWND bar = session.windowOf("ScrollBar");
    SetFocus(bar);
    for (const UINT key : {VK_NEXT, VK_DOWN, VK_END, VK_PRIOR}) {
        PostMessageW(bar, WM_KEYDOWN, key, 0);
        PostMessageW(bar, WM_KEYUP, key, 0);
    }
    session.pumpAll();
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 512);
    EXPECT_EQ(session.placement("Map").top, -512);
}

TEST(Win32ScrollTest, AtTheEndTheViewShowsRows48To63AndAClickPaintsThere) {
    EditorSession session;
    writeFile(session.levelPath("map0.z80"), TwoFarDown);
    frmMorvane& form = session.open();
    session.loadLevel("0");
    for (int i = 0; i < 3; ++i) {
        clickScrollBar(session, ScrollPart::TrackBelowThumb);
    }

    const HWND view = session.windowOf("Holder");
    EXPECT_EQ(session.placement("Map").top, -768);
    test::expectSameImage(test::onScreen(view),
                          test::mapImageWith(TwoFarDownCells).copy(0, 768, 192, 256));

    // Choose tile 2, then click 250 pixels down the view: the map under it is at 768 + 250.
    form.Palet_MouseDown(1, 0, 40, 8);
    const HWND map = session.windowOf("Map");
    POINT at{100, 250};
    MapWindowPoints(view, map, &at, 1);
    SendMessageW(map, WM_LBUTTONDOWN, MK_LBUTTON, test::pointAt(at.x, at.y));
    SendMessageW(map, WM_LBUTTONUP, 0, test::pointAt(at.x, at.y));
    session.pumpAll();
    const std::vector<Cell> after = {{0, 48, 1}, {11, 63, 3}, {6, 63, 2}};
    test::expectCells(form.tileMap(), after);
    test::expectSameImage(test::onScreen(view), test::mapImageWith(after).copy(0, 768, 192, 256));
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

// ---- Errors -------------------------------------------------------------------------------------

TEST(Win32ErrorTest, AFailedSaveIsShownAndChangesNothing) {
    EditorSession session;
    frmMorvane& form = openOnThreeFives(session);
    const Files before = folderContents(session.levelFolder());

    session.setText("txtDir", session.levelPath("missing\\"));
    session.click("cmdSave");

    // The reason is the system's own words for a folder that is not there.
    ASSERT_EQ(session.dialogs.errors.size(), 1u);
    const std::string& error = session.dialogs.errors[0];
    const std::string named = "Could not save " + session.levelPath("missing\\map0.z80") + ": ";
    EXPECT_EQ(error.rfind(named, 0), 0u) << error;
    EXPECT_GT(error.size(), named.size()) << error;
    test::expectCells(form.tileMap(), ThreeFivesCells);
    EXPECT_EQ(folderContents(session.levelFolder()), before);
}

TEST(Win32ErrorTest, AFailedLoadIsShownWithTheMapCleared) {
    EditorSession session;
    std::filesystem::create_directory(test::pathOf(session.levelPath("map1.z80")));
    frmMorvane& form = openOnThreeFives(session);

    session.loadLevel("1");

    EXPECT_EQ(session.dialogs.errors,
              std::vector<std::string>{"Could not load " + session.levelPath("map1.z80") +
                                       ": Is a directory"});
    test::expectCells(form.tileMap(), {});
    test::expectSameImage(test::backingImage(session.box("Map")), test::mapImageWith({}));
}

class Win32BadLevelTest : public ::testing::TestWithParam<BadLevelCase> {};

TEST_P(Win32BadLevelTest, IsShownAndNothingElseHappens) {
    const BadLevelCase& c = GetParam();
    EditorSession session;
    frmMorvane& form = openOnThreeFives(session);
    PictureBoxNative& map = session.box("Map");
    PatBlt(map.memory, 0, 0, 192, 1024, BLACKNESS); // a redraw would paint over this
    const Files before = folderContents(session.levelFolder());

    session.setText("txtLvl", c.level);
    session.click(c.command);

    EXPECT_EQ(session.dialogs.errors, std::vector<std::string>{c.message});
    test::expectCells(form.tileMap(), ThreeFivesCells);
    EXPECT_EQ(map.pixel(0, 0) & 0xFFFFFF, test::Black);
    EXPECT_EQ(folderContents(session.levelFolder()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32BadLevelTest, ::testing::ValuesIn(BadLevelCases),
                         test::caseName<BadLevelCase>);

} // namespace
} // namespace morvane
