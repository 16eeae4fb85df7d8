// The outline shape: an even ring of its colour inside its square with nothing filled, moved by
// left and top, and never in the way of the mouse events of the picture box under it.
#include "OutlineShape.h"

#include "GuiTestSupport.h"
#include "PictureBox.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace morvane {
namespace {

const QColor Background(0, 0, 255);

class OutlineShapeFixture {
public:
    OutlineShapeFixture() {
        window.resize(100, 60);
        box = new PictureBox(&window, {64, 48}, Background);
        box->move(10, 5);
        box->setMouseTracking(true);
    }

    // Checks every pixel of the box: the ring of a square at (left, top), background elsewhere.
    void expectRing(int left, int top, int size, int width, QColor colour) {
        QCoreApplication::processEvents(); // a moved widget's repaint is posted
        const QImage shown = test::onScreen(box);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const int dx = x - left;
                const int dy = y - top;
                const bool inSquare = dx >= 0 && dx < size && dy >= 0 && dy < size;
                const bool onRing = inSquare && (dx < width || dx >= size - width || dy < width ||
                                                 dy >= size - width);
                ASSERT_EQ(QColor(shown.pixel(x, y)), onRing ? colour : Background)
                    << "pixel (" << x << ", " << y << ")";
            }
        }
    }

    QWidget window;
    PictureBox* box = nullptr;
};

struct RingCase {
    std::string name;
    QColor colour;
    int width;
    int size;
};

std::ostream& operator<<(std::ostream& out, const RingCase& c) {
    return out << c.name;
}

class OutlineShapeRingTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(OutlineShapeRingTest, DrawsOnlyTheRingInsideItsSquare) {
    const RingCase& c = GetParam();
    OutlineShapeFixture fixture;
    OutlineShape shape(fixture.box->clientArea(), c.colour, c.width, 16, 8, c.size);
    ASSERT_TRUE(test::showAndWait(&fixture.window));
    EXPECT_EQ(shape.geometry(), QRect(16, 8, c.size, c.size));
    fixture.expectRing(16, 8, c.size, c.width, c.colour);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutlineShapeRingTest,
                         ::testing::Values(RingCase{"RedThreeWide", QColor(255, 0, 0), 3, 16},
                                           RingCase{"YellowThreeWide", QColor(255, 255, 0), 3, 16},
                                           RingCase{"OneWide", QColor(255, 0, 0), 1, 16},
                                           RingCase{"FiveWideOf20", QColor(0, 255, 0), 5, 20}),
                         [](const auto& info) { return info.param.name; });

TEST(OutlineShapeTest, LeftAndTopMoveItEachAlone) {
    OutlineShapeFixture fixture;
    const QColor red(255, 0, 0);
    OutlineShape shape(fixture.box->clientArea(), red, 3, -16, 16);
    ASSERT_TRUE(test::showAndWait(&fixture.window));
    EXPECT_EQ(shape.left(), -16);
    EXPECT_EQ(shape.top(), 16);
    fixture.expectRing(-16, 16, 16, 3, red); // off the left edge: nothing shows

    shape.setLeft(32);
    EXPECT_EQ(shape.left(), 32);
    EXPECT_EQ(shape.top(), 16);
    fixture.expectRing(32, 16, 16, 3, red);

    shape.setTop(0);
    EXPECT_EQ(shape.left(), 32);
    EXPECT_EQ(shape.top(), 0);
    fixture.expectRing(32, 0, 16, 3, red);
}

TEST(OutlineShapeTest, PressesAndMovesOnItReachThePictureBoxUnderIt) {
    OutlineShapeFixture fixture;
    OutlineShape shape(fixture.box->clientArea(), QColor(255, 0, 0), 3, 16, 8);
    ASSERT_TRUE(test::showAndWait(&fixture.window));
    QSignalSpy downs(fixture.box, &PictureBox::mouseDown);
    QSignalSpy moves(fixture.box, &PictureBox::mouseMove);

    // The box is at (10, 5) of the window, the shape at (16, 8) of the box.
    test::sendToWindow(&fixture.window, QEvent::MouseMove, {27, 14}, Qt::NoButton, {}); // ring
    test::sendToWindow(&fixture.window, QEvent::MouseButtonPress, {33, 20}, Qt::LeftButton,
                       Qt::LeftButton); // inside
    test::sendToWindow(&fixture.window, QEvent::MouseMove, {40, 27}, Qt::NoButton,
                       Qt::LeftButton); // ring, bottom right
    test::sendToWindow(&fixture.window, QEvent::MouseButtonRelease, {40, 27}, Qt::LeftButton, {});

    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs[0][2].toFloat(), 23.0f);
    EXPECT_EQ(downs[0][3].toFloat(), 15.0f);
    ASSERT_EQ(moves.count(), 2);
    EXPECT_EQ(moves[0][0].toInt(), 0);
    EXPECT_EQ(moves[0][2].toFloat(), 17.0f);
    EXPECT_EQ(moves[0][3].toFloat(), 9.0f);
    EXPECT_EQ(moves[1][0].toInt(), 1);
    EXPECT_EQ(moves[1][2].toFloat(), 30.0f);
    EXPECT_EQ(moves[1][3].toFloat(), 22.0f);
}

} // namespace
} // namespace morvane
