// The outline shape: an even ring of its colour inside its square with nothing filled, moved by
// left and top, and never in the way of the mouse events of the picture box under it.
#include "OutlineShape.h"

#include "CaseName.h"
#include "ControlNative.h"
#include "Form.h"
#include "GuiTestSupport.h"
#include "PictureBox.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace morvane {
namespace {

constexpr Rgb Background{0, 0, 255};
constexpr Rgb Red{255, 0, 0};

QColor colour(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

class OutlineShapeFixture {
public:
    // Checks every pixel of the box: the ring of a square at (left, top), background elsewhere.
    void expectRing(int left, int top, int size, int width, Rgb ring) {
        QCoreApplication::processEvents(); // a moved widget's repaint is posted
        const QImage shown = test::onScreen(widgetOf(box));
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const int dx = x - left;
                const int dy = y - top;
                const bool inSquare = dx >= 0 && dx < size && dy >= 0 && dy < size;
                const bool onRing = inSquare && (dx < width || dx >= size - width || dy < width ||
                                                 dy >= size - width);
                ASSERT_EQ(QColor(shown.pixel(x, y)), colour(onRing ? ring : Background))
                    << "pixel (" << x << ", " << y << ")";
            }
        }
    }

    Form window{"Shapes", 100, 60};
    PictureBox box{window, "box", {10, 5, 64, 48}, Background};
};

struct RingCase : test::NamedCase {
    Rgb colour;
    int width;
    int size;
};

class OutlineShapeRingTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(OutlineShapeRingTest, DrawsOnlyTheRingInsideItsSquare) {
    const RingCase& c = GetParam();
    OutlineShapeFixture fixture;
    OutlineShape shape(fixture.box, "shape", {16, 8, c.size, c.size}, c.colour, c.width);
    ASSERT_TRUE(test::showAndWait(widgetOf(fixture.window)));
    EXPECT_EQ(widgetOf(shape)->geometry(), QRect(16, 8, c.size, c.size));
    EXPECT_EQ(widgetOf(shape)->parentWidget(), clientOf(fixture.box));
    EXPECT_EQ(widgetOf(shape)->objectName(), QStringLiteral("shape"));
    fixture.expectRing(16, 8, c.size, c.width, c.colour);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutlineShapeRingTest,
                         ::testing::Values(RingCase{"RedThreeWide", Red, 3, 16},
                                           RingCase{"YellowThreeWide", {255, 255, 0}, 3, 16},
                                           RingCase{"OneWide", Red, 1, 16},
                                           RingCase{"FiveWideOf20", {0, 255, 0}, 5, 20}),
                         test::caseName<RingCase>);

TEST(OutlineShapeTest, LeftAndTopMoveItEachAlone) {
    OutlineShapeFixture fixture;
    OutlineShape shape(fixture.box, "shape", {-16, 16, 16, 16}, Red, 3);
    ASSERT_TRUE(test::showAndWait(widgetOf(fixture.window)));
    EXPECT_EQ(shape.left(), -16);
    EXPECT_EQ(shape.top(), 16);
    fixture.expectRing(-16, 16, 16, 3, Red); // off the left edge: nothing shows

    shape.setLeft(32);
    EXPECT_EQ(shape.left(), 32);
    EXPECT_EQ(shape.top(), 16);
    fixture.expectRing(32, 16, 16, 3, Red);

    shape.setTop(0);
    EXPECT_EQ(shape.left(), 32);
    EXPECT_EQ(shape.top(), 0);
    fixture.expectRing(32, 0, 16, 3, Red);
}

// One event as (button, x, y).
struct Raised {
    int button;
    float x;
    float y;
    bool operator==(const Raised&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Raised& r) {
    return out << "(" << r.button << ", " << r.x << ", " << r.y << ")";
}

TEST(OutlineShapeTest, PressesAndMovesOnItReachThePictureBoxUnderIt) {
    OutlineShapeFixture fixture;
    OutlineShape shape(fixture.box, "shape", {16, 8, 16, 16}, Red, 3);
    ASSERT_TRUE(test::showAndWait(widgetOf(fixture.window)));
    std::vector<Raised> downs;
    std::vector<Raised> moves;
    fixture.box.onMouseDown([&](int b, int, float x, float y) { downs.push_back({b, x, y}); });
    fixture.box.onMouseMove([&](int b, int, float x, float y) { moves.push_back({b, x, y}); });

    // The box is at (10, 5) of the window, the shape at (16, 8) of the box.
    QWidget* window = widgetOf(fixture.window);
    test::sendToWindow(window, QEvent::MouseMove, {27, 14}, Qt::NoButton, {}); // ring
    test::sendToWindow(window, QEvent::MouseButtonPress, {33, 20}, Qt::LeftButton,
                       Qt::LeftButton); // inside
    test::sendToWindow(window, QEvent::MouseMove, {40, 27}, Qt::NoButton,
                       Qt::LeftButton); // ring, bottom right
    test::sendToWindow(window, QEvent::MouseButtonRelease, {40, 27}, Qt::LeftButton, {});

    EXPECT_EQ(downs, (std::vector<Raised>{{1, 23, 15}}));
    EXPECT_EQ(moves, (std::vector<Raised>{{0, 17, 9}, {1, 30, 22}}));
}

} // namespace
} // namespace morvane
