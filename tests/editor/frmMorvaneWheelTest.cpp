// The mouse wheel over the map and the scroll bar: the shared table of deltas goes to the
// control under the pointer as Qt wheel events, and each notch moves the scroll bar once.
#include "WindowTestSupport.h"
#include "cases/WheelCases.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace morvane {
namespace {

using test::EditorSession;
using test::cases::WheelCase;

class frmMorvaneWheelTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(frmMorvaneWheelTest, EachNotchMovesTheScrollBarOnce) {
    const WheelCase& c = GetParam();
    if (c.lines < 0) {
        GTEST_SKIP() << "Qt's wheel setting has no page a notch";
    }
    const int savedLines = QApplication::wheelScrollLines();
    QApplication::setWheelScrollLines(c.lines);
    EditorSession session;
    session.open();
    auto* bar = session.control<QScrollBar>("ScrollBar");
    QWidget* map = session.control("Map");
    // Qt passes only the system's own wheel events on to a parent, so the ones over the map go
    // to its frame here; the real-input test sends them to the map itself.
    QWidget* under =
        session.control(c.pointerOver == std::string("Map") ? "Holder" : c.pointerOver);
    QSignalSpy changes(bar, &QScrollBar::valueChanged);

    std::vector<int> values;
    std::vector<int> changed;
    for (int delta : c.deltas) {
        const qsizetype before = changes.count();
        const QPointF at(8, 8);
        QWheelEvent event(at, under->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &event);
        values.push_back(bar->value());
        changed.push_back(static_cast<int>(changes.count() - before));
        EXPECT_EQ(map->y(), -values.back());
    }
    QApplication::setWheelScrollLines(savedLines);
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(changed, c.changes);
}

INSTANTIATE_TEST_SUITE_P(Cases, frmMorvaneWheelTest, ::testing::ValuesIn(test::cases::WheelCases),
                         test::caseName<WheelCase>);

} // namespace
} // namespace morvane
