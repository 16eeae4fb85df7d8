// The mouse wheel over the map and the scroll bar on every toolkit: the shared table of deltas
// goes where the system sends it, and each notch moves the scroll bar once.
#include "CaseName.h"
#include "WindowDriver.h"
#include "cases/WheelCases.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace morvane {
namespace {

using test::WindowDriver;
using test::cases::WheelCase;

class WindowWheelTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WindowWheelTest, EachNotchMovesTheScrollBarOnce) {
    const WheelCase& c = GetParam();
    WindowDriver window;
    if (!window.setWheelLines(c.lines)) {
        GTEST_SKIP() << "this toolkit's wheel setting has no page a notch";
    }
    window.open();
    window.focus(c.focus);
    window.countScrollChanges();

    std::vector<int> values;
    std::vector<int> changes;
    for (int delta : c.deltas) {
        const int before = window.scrollChanges();
        window.wheel(c.pointerOver, delta);
        values.push_back(window.scrollValue());
        changes.push_back(window.scrollChanges() - before);
        EXPECT_EQ(window.placement("Map").top, -values.back());
    }
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(changes, c.changes);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowWheelTest, ::testing::ValuesIn(test::cases::WheelCases),
                         test::caseName<WheelCase>);

} // namespace
} // namespace morvane
