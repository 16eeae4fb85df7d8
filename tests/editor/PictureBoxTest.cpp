// The picture box: its size with and without the sunken frame, its backing image, what refresh
// and repaints put on the screen, and its mouse events.
#include "PictureBox.h"

#include "BitBlit.h"
#include "GuiTestSupport.h"
#include "TileSheet.h"

#include <QPaintEvent>
#include <QRegion>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace morvane {
namespace {

using test::onScreen;
using test::sendToWidget;
using test::sendToWindow;

const QColor HolderBackground(0, 192, 192);
const QColor PaletteBackground(255, 0, 0);

void expectSameImage(const QImage& actual, const QImage& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y))
                << "pixel (" << x << ", " << y << ")";
        }
    }
}

struct SizeCase {
    std::string name;
    QSize clientSize;
    bool sunkenBorder;
    QSize outerSize;
    QRect clientGeometry;
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c) {
    return out << c.name;
}

class PictureBoxSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureBoxSizeTest, OuterSizeClientAreaAndBackingImage) {
    const SizeCase& c = GetParam();
    PictureBox box(nullptr, c.clientSize, HolderBackground, c.sunkenBorder);
    EXPECT_EQ(box.size(), c.outerSize);
    EXPECT_EQ(box.clientArea()->geometry(), c.clientGeometry);
    EXPECT_EQ(box.clientArea() == &box, !c.sunkenBorder);
    EXPECT_EQ(box.clientSize(), c.clientSize);
    EXPECT_EQ(box.hdc().image().format(), QImage::Format_RGB32);
    EXPECT_TRUE(box.hdc().changed().isEmpty());

    QImage background(c.clientSize, QImage::Format_RGB32);
    background.fill(HolderBackground);
    expectSameImage(box.hdc().image(), background);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureBoxSizeTest,
    ::testing::Values(SizeCase{"Holder", {192, 256}, true, {196, 260}, {2, 2, 192, 256}},
                      SizeCase{"Palet", {128, 16}, true, {132, 20}, {2, 2, 128, 16}},
                      SizeCase{"Map", {192, 1024}, false, {192, 1024}, {0, 0, 192, 1024}},
                      SizeCase{"Tiles", {256, 16}, false, {256, 16}, {0, 0, 256, 16}}),
    [](const auto& info) { return info.param.name; });

// Records the paint events a widget receives.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }
};

// A window with a framed box, a borderless box and a plain widget beside them.
class PictureBoxWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 400);
        holder = new PictureBox(&window, {192, 256}, HolderBackground, true);
        holder->move(8, 8);
        palet = new PictureBox(&window, {128, 16}, PaletteBackground);
        palet->move(40, 280);
        beside = new QWidget(&window);
        beside->setGeometry(250, 8, 100, 100);
        tiles.setImage(loadTileSheet());
        ASSERT_TRUE(test::showAndWait(&window));
    }

    void drawTile(PictureBox* box, int tile, int x, int y) {
        BitBlt(box->hdc(), x, y, TileSize, TileSize, tiles, TileSize * tile, 0, SRCCOPY);
    }

    QWidget window;
    PictureBox* holder = nullptr;
    PictureBox* palet = nullptr;
    QWidget* beside = nullptr;
    DeviceContext tiles;
};

TEST_F(PictureBoxWindowTest, ShownBoxesShowTheirBackground) {
    expectSameImage(onScreen(holder->clientArea()), holder->hdc().image());
    expectSameImage(onScreen(palet->clientArea()), palet->hdc().image());
}

TEST_F(PictureBoxWindowTest, RefreshShowsExactlyTheBackingImage) {
    for (PictureBox* box : {holder, palet}) {
        drawTile(box, 1, 0, 0);
        drawTile(box, 3, 16, 0);
        drawTile(box, 6, 100, 8); // straddles the palette's bottom edge
        box->refresh();
        expectSameImage(onScreen(box->clientArea()), box->hdc().image());
    }
}

TEST_F(PictureBoxWindowTest, DrawingIsNotOnTheScreenUntilRefresh) {
    const QImage before = holder->hdc().image().copy();
    drawTile(holder, 5, 32, 48);
    expectSameImage(onScreen(holder->clientArea()), before);

    holder->refresh();
    const QImage shown = onScreen(holder->clientArea());
    EXPECT_NE(shown.pixel(32, 48), before.pixel(32, 48));
    expectSameImage(shown, holder->hdc().image());
}

TEST_F(PictureBoxWindowTest, RefreshRepaintsOnlyTheChangedRectangleAtOnce) {
    PaintRecorder recorder(holder->clientArea());
    drawTile(holder, 2, 32, 48);
    drawTile(holder, 4, 48, 48);
    holder->refresh(); // no event loop runs between here and the check
    ASSERT_EQ(recorder.regions.size(), 1u);
    EXPECT_EQ(recorder.regions[0], QRegion(32, 48, 32, 16));

    holder->refresh();
    EXPECT_EQ(recorder.regions.size(), 1u) << "nothing changed, nothing to repaint";
}

TEST_F(PictureBoxWindowTest, RepaintAskedByTheSystemShowsTheBackingImage) {
    drawTile(palet, 1, 16, 0);
    window.hide();
    ASSERT_TRUE(test::showAndWait(&window));
    QCoreApplication::processEvents(); // the repaint of an exposed window is posted
    expectSameImage(onScreen(palet->clientArea()), palet->hdc().image());
}

TEST_F(PictureBoxWindowTest, BoxInsideAFramedBoxShowsOnlyInItsClientArea) {
    const QImage framedBefore = onScreen(holder);
    auto* map = new PictureBox(holder->clientArea(), {192, 1024}, QColor(0, 128, 128));
    for (int row = 0; row < 64; ++row) {
        drawTile(map, 1 + row % 6, 16 * (row % 12), 16 * row);
    }
    map->move(0, -768);
    map->show();
    map->refresh();
    QCoreApplication::processEvents(); // the repaint of a newly shown child is posted

    expectSameImage(onScreen(holder->clientArea()), map->hdc().image().copy(0, 768, 192, 256));
    const QImage framed = onScreen(holder);
    for (int y = 0; y < framed.height(); ++y) {
        for (int x = 0; x < framed.width(); ++x) {
            if (x < 2 || y < 2 || x >= 194 || y >= 258) {
                ASSERT_EQ(framed.pixel(x, y), framedBefore.pixel(x, y))
                    << "frame pixel (" << x << ", " << y << ")";
            }
        }
    }
}

// Renders the box as a screen with that device pixel ratio would show it.
QImage renderedAtRatio(PictureBox* box, qreal ratio) {
    QImage target((QSizeF(box->size()) * ratio).toSize(), QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    target.fill(Qt::magenta);
    box->render(&target);
    return target;
}

TEST_F(PictureBoxWindowTest, ScaledByTwoEachPixelBecomesASharpTwoByTwoBlock) {
    drawTile(palet, 1, 0, 0);
    drawTile(palet, 3, 16, 0);
    const QImage scaled = renderedAtRatio(palet, 2);
    const QImage& image = palet->hdc().image();
    for (int y = 0; y < 2 * image.height(); ++y) {
        for (int x = 0; x < 2 * image.width(); ++x) {
            ASSERT_EQ(scaled.pixel(x, y), image.pixel(x / 2, y / 2))
                << "device pixel (" << x << ", " << y << ")";
        }
    }
}

TEST_F(PictureBoxWindowTest, ScaledByOneAndAHalfNoColourIsBlended) {
    drawTile(palet, 1, 0, 0);
    const QImage scaled = renderedAtRatio(palet, 1.5);
    const QRgb allowed[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), PaletteBackground.rgb()};
    for (int y = 0; y < scaled.height(); ++y) {
        for (int x = 0; x < scaled.width(); ++x) {
            ASSERT_NE(std::find(std::begin(allowed), std::end(allowed), scaled.pixel(x, y)),
                      std::end(allowed))
                << "device pixel (" << x << ", " << y << ")";
        }
    }
}

struct MouseCase {
    std::string name;
    QEvent::Type type;
    QPointF position;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    // Expected signal: none, or mouseDown / mouseMove with these arguments.
    std::optional<bool> down;
    int expectedButton;
    int expectedShift;
};

std::ostream& operator<<(std::ostream& out, const MouseCase& c) {
    return out << c.name;
}

const Qt::MouseButtons Left = Qt::LeftButton;
const Qt::MouseButtons Right = Qt::RightButton;
const Qt::MouseButtons Both = Qt::LeftButton | Qt::RightButton;

const MouseCase MouseCases[] = {
    {"LeftDown", QEvent::MouseButtonPress, {20.5, 40.25}, Qt::LeftButton, Left, {}, true, 1, 0},
    {"RightDown", QEvent::MouseButtonPress, {0, 0}, Qt::RightButton, Right, {}, true, 2, 0},
    {"MiddleDown",
     QEvent::MouseButtonPress,
     {7.75, 3},
     Qt::MiddleButton,
     Qt::MiddleButton,
     {},
     true,
     4,
     0},
    {"RightDownWhileLeftHeld",
     QEvent::MouseButtonPress,
     {15.5, 15.5},
     Qt::RightButton,
     Both,
     {},
     true,
     2,
     0},
    {"ShiftControlDown",
     QEvent::MouseButtonPress,
     {1, 2},
     Qt::LeftButton,
     Left,
     Qt::ShiftModifier | Qt::ControlModifier,
     true,
     1,
     3},
    {"AltDown",
     QEvent::MouseButtonPress,
     {1, 2},
     Qt::LeftButton,
     Left,
     Qt::AltModifier,
     true,
     1,
     4},
    {"MoveLeftHeld", QEvent::MouseMove, {100.75, 3.5}, Qt::NoButton, Left, {}, false, 1, 0},
    {"MoveRightHeld", QEvent::MouseMove, {5, 6}, Qt::NoButton, Right, {}, false, 2, 0},
    {"MoveBothHeld", QEvent::MouseMove, {127.5, 15.25}, Qt::NoButton, Both, {}, false, 3, 0},
    {"MoveNoButton", QEvent::MouseMove, {64.125, 8}, Qt::NoButton, {}, {}, false, 0, 0},
    {"MoveOutsideLeftHeld", QEvent::MouseMove, {-3, 250}, Qt::NoButton, Left, {}, false, 1, 0},
    {"Release", QEvent::MouseButtonRelease, {3, 4}, Qt::LeftButton, {}, {}, std::nullopt, 0, 0},
};

class PictureBoxMouseTest : public ::testing::TestWithParam<std::tuple<bool, MouseCase>> {};

TEST_P(PictureBoxMouseTest, RaisesTheEventWithButtonShiftAndClientPosition) {
    const auto& [sunkenBorder, c] = GetParam();
    PictureBox box(nullptr, {128, 16}, PaletteBackground, sunkenBorder);
    box.setMouseTracking(true);
    QSignalSpy downs(&box, &PictureBox::mouseDown);
    QSignalSpy moves(&box, &PictureBox::mouseMove);

    sendToWidget(box.clientArea(), c.type, c.position, c.button, c.buttons, c.modifiers);

    if (!c.down) {
        EXPECT_EQ(downs.count() + moves.count(), 0);
        return;
    }
    QSignalSpy& raised = *c.down ? downs : moves;
    EXPECT_EQ((*c.down ? moves : downs).count(), 0);
    ASSERT_EQ(raised.count(), 1);
    const QList<QVariant> arguments = raised.takeFirst();
    EXPECT_EQ(arguments[0].toInt(), c.expectedButton);
    EXPECT_EQ(arguments[1].toInt(), c.expectedShift);
    EXPECT_EQ(arguments[2].toFloat(), static_cast<float>(c.position.x()));
    EXPECT_EQ(arguments[3].toFloat(), static_cast<float>(c.position.y()));
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureBoxMouseTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(MouseCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Framed" : "Plain") +
                                    std::get<1>(info.param).name;
                         });

// One signal as (button, x, y).
struct Raised {
    int button;
    float x;
    float y;
    bool operator==(const Raised&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Raised& r) {
    return out << "(" << r.button << ", " << r.x << ", " << r.y << ")";
}

std::vector<Raised> taken(QSignalSpy& spy) {
    std::vector<Raised> raised;
    for (const QList<QVariant>& arguments : spy) {
        raised.push_back({arguments[0].toInt(), arguments[2].toFloat(), arguments[3].toFloat()});
    }
    spy.clear();
    return raised;
}

TEST_F(PictureBoxWindowTest, MovesKeepComingWhileAButtonPressedOnTheBoxIsHeld) {
    QSignalSpy downs(holder, &PictureBox::mouseDown);
    QSignalSpy moves(holder, &PictureBox::mouseMove);
    // The holder's client area starts at (10, 10) of the window.
    sendToWindow(&window, QEvent::MouseButtonPress, {30, 50}, Qt::LeftButton, Left);
    sendToWindow(&window, QEvent::MouseMove, {5, 50}, Qt::NoButton, Left);    // on the frame
    sendToWindow(&window, QEvent::MouseMove, {260, 20}, Qt::NoButton, Left);  // on `beside`
    sendToWindow(&window, QEvent::MouseMove, {-20, 450}, Qt::NoButton, Left); // off the window
    sendToWindow(&window, QEvent::MouseMove, {60, 300}, Qt::NoButton, Left);  // on the palette
    sendToWindow(&window, QEvent::MouseMove, {61, 301}, Qt::NoButton, Both);  // right added
    sendToWindow(&window, QEvent::MouseButtonRelease, {61, 301}, Qt::LeftButton, Right);
    sendToWindow(&window, QEvent::MouseButtonRelease, {61, 301}, Qt::RightButton, {});
    sendToWindow(&window, QEvent::MouseMove, {62, 302}, Qt::NoButton, {}); // released: not ours

    EXPECT_EQ(taken(downs), (std::vector<Raised>{{1, 20, 40}}));
    EXPECT_EQ(taken(moves),
              (std::vector<Raised>{
                  {1, -5, 40}, {1, 250, 10}, {1, -30, 440}, {1, 50, 290}, {3, 51, 291}}));
}

TEST_F(PictureBoxWindowTest, ButtonPressedElsewhereBringsNoEvents) {
    QSignalSpy downs(holder, &PictureBox::mouseDown);
    QSignalSpy moves(holder, &PictureBox::mouseMove);
    sendToWindow(&window, QEvent::MouseButtonPress, {260, 20}, Qt::LeftButton, Left); // beside
    sendToWindow(&window, QEvent::MouseMove, {30, 50}, Qt::NoButton, Left);
    sendToWindow(&window, QEvent::MouseButtonRelease, {30, 50}, Qt::LeftButton, {});
    sendToWindow(&window, QEvent::MouseButtonPress, {9, 9}, Qt::LeftButton, Left); // the frame
    sendToWindow(&window, QEvent::MouseButtonRelease, {9, 9}, Qt::LeftButton, {});
    EXPECT_EQ(downs.count(), 0);
    EXPECT_EQ(moves.count(), 0);
}

TEST_F(PictureBoxWindowTest, MovesWithNoButtonArriveOnlyWithMouseTracking) {
    QSignalSpy moves(holder, &PictureBox::mouseMove);
    sendToWindow(&window, QEvent::MouseMove, {30, 50}, Qt::NoButton, {});
    EXPECT_EQ(moves.count(), 0);

    holder->setMouseTracking(true);
    EXPECT_TRUE(holder->clientArea()->hasMouseTracking());
    sendToWindow(&window, QEvent::MouseMove, {31, 52}, Qt::NoButton, {});
    sendToWindow(&window, QEvent::MouseMove, {300, 52}, Qt::NoButton, {}); // beside: not ours
    EXPECT_EQ(taken(moves), (std::vector<Raised>{{0, 21, 42}}));
}

} // namespace
} // namespace morvane
