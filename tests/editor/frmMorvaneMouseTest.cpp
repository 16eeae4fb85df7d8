// Mouse editing: painting and picking on the map, choosing on the palette, the cursor square
// and the coordinates label. The shared table of steps goes to the map and palette as Qt mouse
// events, which keep a fraction of a pixel.
#include "WindowTestSupport.h"
#include "cases/MouseCases.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace morvane {
namespace {

using namespace test::cases;
using test::EditorSession;

Qt::MouseButtons qtButtons(int buttons) {
    return ((buttons & Left) ? Qt::LeftButton : Qt::NoButton) |
           ((buttons & Right) ? Qt::RightButton : Qt::NoButton) |
           ((buttons & Middle) ? Qt::MiddleButton : Qt::NoButton);
}

Qt::MouseButton qtButton(int button) {
    return static_cast<Qt::MouseButton>(qtButtons(button).toInt());
}

QEvent::Type eventType(Action action) {
    switch (action) {
    case Action::Press:
        return QEvent::MouseButtonPress;
    case Action::Release:
        return QEvent::MouseButtonRelease;
    case Action::Move:
        break;
    }
    return QEvent::MouseMove;
}

class frmMorvaneMouseTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(frmMorvaneMouseTest, Steps) {
    const MouseCase& c = GetParam();
    EditorSession session;
    frmMorvane& form = session.open();
    PictureBoxNative* map = session.box("Map");
    QWidget* surfaces[] = {map->clientArea(), session.box("Palet")->clientArea()};

    for (const MouseStep& step : c.steps) {
        test::sendToWidget(surfaces[static_cast<int>(step.on)], eventType(step.action),
                           QPointF(step.x, step.y), qtButton(step.button), qtButtons(step.held));
    }

    test::expectCells(form.tileMap(), c.cells);
    test::expectSameImage(map->hdc().image(), test::mapImageWith(c.cells));
    EXPECT_EQ(form.currentTile(), c.currentTile);
    EXPECT_EQ(session.shape("ShapeSel")->pos(), QPoint(c.shapeSelLeft, 0));
    EXPECT_EQ(session.shape("sel")->pos(), QPoint(c.selLeft, c.selTop));
    EXPECT_EQ(session.control<QLabel>("lblCoords")->text(), QString::fromStdString(c.label));
    EXPECT_TRUE(session.dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, frmMorvaneMouseTest, ::testing::ValuesIn(MouseCases),
                         test::caseName<MouseCase>);

// The same editing through the window, as the window system delivers it: a paint shows on the
// screen at once, and a drag keeps painting when the pointer leaves the map.
TEST(frmMorvaneMouseWindowTest, PaintingThroughTheWindowShowsOnTheScreen) {
    EditorSession session;
    frmMorvane& form = session.open();
    QWidget* window = session.windowWidget();
    QWidget* view = session.box("Holder")->clientArea();
    QWidget* palette = session.box("Palet")->clientArea();
    auto inWindow = [&](QWidget* widget, QPoint at) { return QPointF(widget->mapTo(window, at)); };

    test::sendToWindow(window, QEvent::MouseButtonPress, inWindow(palette, {20, 8}), Qt::LeftButton,
                       Qt::LeftButton);
    test::sendToWindow(window, QEvent::MouseButtonRelease, inWindow(palette, {20, 8}),
                       Qt::LeftButton, Qt::NoButton);
    test::sendToWindow(window, QEvent::MouseButtonPress, inWindow(view, {40, 36}), Qt::LeftButton,
                       Qt::LeftButton);
    test::sendToWindow(window, QEvent::MouseMove, inWindow(view, {-10, 100}), Qt::NoButton,
                       Qt::LeftButton);
    test::sendToWindow(window, QEvent::MouseButtonRelease, inWindow(view, {-10, 100}),
                       Qt::LeftButton, Qt::NoButton);

    test::expectCells(form.tileMap(), {{2, 2, 1}, {0, 6, 1}});
    const test::Image expected = test::mapImageWith({{2, 2, 1}, {0, 6, 1}}).copy(0, 0, 192, 256);
    // The cursor square went with the pointer to the left of the map, out of sight.
    test::expectSameImage(test::onScreen(view), expected);
}

} // namespace
} // namespace morvane
