// The window's layout on every toolkit: each control's parent, place and size, the captions and
// texts it starts with, its colours, the tab order and the window itself.
#include "CaseName.h"
#include "LevelFolder.h"
#include "WindowDriver.h"
#include "cases/LayoutCases.h"
#include "frmMorvane.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace morvane {
namespace {

using test::WindowDriver;
using test::cases::Placement;

class WindowLayoutTest : public ::testing::TestWithParam<Placement> {};

TEST_P(WindowLayoutTest, ParentPositionAndSize) {
    const Placement& p = GetParam();
    WindowDriver window;
    window.open();
    EXPECT_EQ(window.parentOf(p.name), p.parent);
    const Bounds placed = window.placement(p.name);
    EXPECT_EQ(placed.left, p.left);
    EXPECT_EQ(placed.top, p.top);
    EXPECT_EQ(placed.width, p.width);
    EXPECT_EQ(placed.height, p.height);
    EXPECT_EQ(window.visible(p.name), p.visible);
}

INSTANTIATE_TEST_SUITE_P(EveryControl, WindowLayoutTest,
                         ::testing::ValuesIn(test::cases::Placements), test::caseName<Placement>);

TEST(WindowTest, CaptionAndClientArea) {
    WindowDriver window;
    window.open();
    EXPECT_EQ(window.caption(), "Morvane");
    const Bounds client = window.clientArea();
    EXPECT_EQ(client.width, 230);
    EXPECT_EQ(client.height, 363);
}

// It cannot be resized or maximized; minimizing it is left to the user.
TEST(WindowTest, FixedFrameAndTitleButtons) {
    WindowDriver window;
    window.open();
    const WindowDriver::Frame frame = window.frame();
    EXPECT_TRUE(frame.titleBar);
    EXPECT_TRUE(frame.closeButton);
    EXPECT_TRUE(frame.minimizeButton);
    EXPECT_FALSE(frame.maximizeButton);
    EXPECT_FALSE(frame.resizable) << "the border must not resize";
    EXPECT_EQ(window.clientArea().width, 230);
    EXPECT_EQ(window.clientArea().height, 363);
}

TEST(WindowTest, StartsInTheUsersJunkFolder) {
    const WindowDriver window;
    EXPECT_EQ(defaultLevelFolder(), window.usersJunkFolder());
}

// No page of the system's own: the thumb reaches the maximum itself. The steps of its arrows,
// track and keys are tested with clicks and keys.
TEST(WindowTest, ScrollBarSettings) {
    WindowDriver window;
    window.open();
    const WindowDriver::ScrollBarSettings bar = window.scrollBarSettings();
    EXPECT_TRUE(bar.vertical);
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, 768);
    EXPECT_EQ(bar.highestValue, 768);
    EXPECT_EQ(bar.value, 0);
}

// The label is narrow; the widest coordinates of the map must not wrap or be cut off.
TEST(WindowTest, CoordinatesFitTheLabelOnOneLine) {
    WindowDriver window;
    window.open();
    for (const char* text : test::cases::CoordinateCaptions) {
        EXPECT_EQ(window.whatIsCut("lblCoords", text), "") << text;
    }
}

// As a screen reader names them.
TEST(WindowTest, EveryControlHasAnAccessibleName) {
    WindowDriver window;
    window.open();
    std::vector<std::pair<std::string, std::string>> names;
    for (const char* control : {"frmMorvane", "Map", "ScrollBar", "cmdClear", "Palet", "lblCoords",
                                "cmdLoad", "cmdSave", "txtLvl", "txtDir"}) {
        names.emplace_back(control, window.accessibleName(control));
    }
    EXPECT_EQ(names, (std::vector<std::pair<std::string, std::string>>{
                         {"frmMorvane", "Morvane"},
                         {"Map", "Map"},
                         {"ScrollBar", "Scroll map"},
                         {"cmdClear", "Clear"},
                         {"Palet", "Palette"},
                         {"lblCoords", "lblcoords"},
                         {"cmdLoad", "Load"},
                         {"cmdSave", "Save"},
                         {"txtLvl", "Level"},
                         {"txtDir", "Folder"},
                     }));
}

TEST(WindowTest, CaptionsAndInitialTexts) {
    WindowDriver window;
    window.open();
    for (const test::cases::InitialText& expected : test::cases::InitialTexts) {
        EXPECT_EQ(window.text(expected.name), expected.text) << expected.name;
    }
    EXPECT_EQ(window.text("txtDir"), window.startFolder());
}

TEST(WindowTest, Colours) {
    WindowDriver window;
    window.open();
    const test::Image holder = window.backingImage("Holder");
    EXPECT_EQ(holder.width, 192);
    EXPECT_EQ(holder.height, 256);
    EXPECT_EQ(holder.at(0, 0), test::rgb(0, 192, 192));
    EXPECT_EQ(holder.at(191, 255), test::rgb(0, 192, 192));

    EXPECT_EQ(window.shapeColour("sel"), test::rgb(255, 0, 0));
    EXPECT_EQ(window.shapeBorder("sel"), 3);
    EXPECT_EQ(window.shapeColour("ShapeSel"), test::rgb(255, 255, 0));
    EXPECT_EQ(window.shapeBorder("ShapeSel"), 3);

    // The Clear button shows a white face inside its edge, and no caption.
    const test::Image face = window.onScreen("cmdClear");
    ASSERT_EQ(face.width, 9);
    ASSERT_EQ(face.height, 13);
    for (int y = 1; y < 12; ++y) {
        for (int x = 1; x < 8; ++x) {
            EXPECT_EQ(face.at(x, y), test::White) << "pixel (" << x << ", " << y << ")";
        }
    }
}

// Tab goes through the controls in their tab index order.
TEST(WindowTest, TabOrder) {
    WindowDriver window;
    window.open();
    const std::vector<std::string> names(test::cases::TabIndexOrder.begin(),
                                         test::cases::TabIndexOrder.end());
    std::vector<std::string> expected;
    for (const std::string& name : names) {
        if (window.inTabOrder(name.c_str())) {
            expected.push_back(name);
        }
    }
    EXPECT_EQ(window.tabOrder(names), expected);
}

} // namespace
} // namespace morvane
