// The picture box: its size with and without the sunken frame, its backing image, what refresh
// and repaints put on the screen, and its mouse events.
#include "PictureBox.h"

#include "BitBlit.h"
#include "CaseName.h"
#include "ControlNative.h"
#include "DeviceContext.h"
#include "Form.h"
#include "GuiTestSupport.h"
#include "Picture.h"
#include "TileSheet.h"

#include <QPaintEvent>
#include <QRegion>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace morvane {
namespace {

using test::expectSameImage;
using test::onScreen;
using test::sendToWidget;
using test::sendToWindow;

constexpr Rgb HolderBackground{0, 192, 192};
constexpr Rgb PaletteBackground{255, 0, 0};

QColor colour(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// outerSize counts the frame, clientSize does not: 196 by 260 less 2 pixels on each side is 192 by
// 256. clientGeometry is relative to the client widget's parent, so it starts at (2, 2) inside a
// framed box, but at the box's own place (3, 5) in the window when there is no frame.
struct SizeCase : test::NamedCase {
    QSize outerSize;
    Border border;
    QSize clientSize;
    QRect clientGeometry;
};

class PictureBoxSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureBoxSizeTest, OuterSizeClientAreaAndBackingImage) {
    const SizeCase& c = GetParam();
    Form window("Boxes", 400, 400);
    PictureBox box(window, c.name, {3, 5, c.outerSize.width(), c.outerSize.height()},
                   HolderBackground, c.border);
    EXPECT_EQ(widgetOf(box)->geometry(), QRect(QPoint(3, 5), c.outerSize));
    EXPECT_EQ(widgetOf(box)->parentWidget(), widgetOf(window));
    EXPECT_EQ(widgetOf(box)->objectName(), QString::fromStdString(c.name));
    // A box without a border is its own client area, so that is where the box is.
    EXPECT_EQ(clientOf(box)->geometry(), c.clientGeometry);
    EXPECT_EQ(clientOf(box) == widgetOf(box), c.border == Border::None);
    EXPECT_EQ(box.hdc().image().format(), QImage::Format_RGB32);
    // The background fill of a new box is not recorded as a change; only later drawing is.
    EXPECT_TRUE(box.hdc().changed().isEmpty());

    QImage background(c.clientSize, QImage::Format_RGB32);
    background.fill(colour(HolderBackground));
    expectSameImage(box.hdc().image(), background);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureBoxSizeTest,
    ::testing::Values(
        SizeCase{"Holder", {196, 260}, Border::SunkenSingle, {192, 256}, {2, 2, 192, 256}},
        SizeCase{"Palet", {132, 20}, Border::SunkenSingle, {128, 16}, {2, 2, 128, 16}},
        SizeCase{"Map", {192, 1024}, Border::None, {192, 1024}, {3, 5, 192, 1024}},
        SizeCase{"Tiles", {256, 16}, Border::None, {256, 16}, {3, 5, 256, 16}}),
    test::caseName<SizeCase>);

TEST(PictureBoxTest, SetPictureLoadsTheTileSheetIntoTheBackingImage) {
    Form window("Boxes", 400, 400);
    PictureBox tiles(window, "tiles", {0, 360, TileSheetWidth, TileSize}, {255, 255, 255});
    tiles.setPicture(TileSheetPicture);
    expectSameImage(tiles.hdc().image(), loadPicture(TileSheetPicture));
    EXPECT_EQ(tiles.hdc().image().size(), QSize(256, 16));

    tiles.setVisible(false);
    // The window is never shown in this test, so isVisible() would be false either way.
    // isVisibleTo() asks whether the box would show if its window did.
    EXPECT_FALSE(widgetOf(tiles)->isVisibleTo(widgetOf(window)));
    tiles.setVisible(true);
    EXPECT_TRUE(widgetOf(tiles)->isVisibleTo(widgetOf(window)));
}

TEST(PictureBoxTest, TakesNoFocus) {
    Form window("Boxes", 400, 400);
    PictureBox framed(window, "framed", {0, 0, 132, 20}, PaletteBackground, Border::SunkenSingle);
    PictureBox plain(framed, "plain", {0, 0, 64, 16}, PaletteBackground);
    // A framed box has two widgets, the outer one and its client, and either could take the focus,
    // so both are asked.
    for (const PictureBox* box : {&framed, &plain}) {
        EXPECT_EQ(widgetOf(*box)->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(clientOf(*box)->focusPolicy(), Qt::NoFocus);
    }
}

// Records the paint events a widget receives.
class PaintRecorder : public QObject {
public:
    // A filter sees an event before the widget does. It has to sit on the client widget, where the
    // backing image is painted, and not on the frame around it.
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        // False passes the event on, so the widget still paints while it is being watched.
        return false;
    }
};

// A window with a framed box, a borderless box and a plain widget beside them.
class PictureBoxWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Made before the window is shown, because showing a window shows the children it has by
        // then and not those added later. The window's widget owns it, so nothing here deletes it.
        beside = new QWidget(widgetOf(window));
        beside->setGeometry(250, 8, 100, 100);
        tiles.setImage(loadPicture(TileSheetPicture));
        // A failure here keeps the test body from running, as there would be no screen to compare
        // with.
        ASSERT_TRUE(test::showAndWait(widgetOf(window)));
    }

    void drawTile(PictureBox* box, int tile, int x, int y) {
        // Tiles lie side by side in the sheet, so tile 3 starts at x = 48. This changes only the
        // backing image and its record of changes; the screen follows at the next refresh or
        // repaint.
        BitBlt(box->hdc(), x, y, TileSize, TileSize, tiles, TileSize * tile, 0, SRCCOPY);
    }

    // The order matters: the boxes are built on the window, and members are destroyed in reverse,
    // so the boxes go before the window they lie in.
    Form window{"Boxes", 400, 400};
    PictureBox holderBox{
        window, "holder", {8, 8, 196, 260}, HolderBackground, Border::SunkenSingle};
    PictureBox paletBox{window, "palet", {40, 280, 128, 16}, PaletteBackground};
    // Pointers to the two boxes, so that a test can loop over them and hand either to drawTile.
    PictureBox* holder = &holderBox;
    PictureBox* palet = &paletBox;
    QWidget* beside = nullptr;
    DeviceContext tiles;
};

TEST_F(PictureBoxWindowTest, ShownBoxesShowTheirBackground) {
    // No refresh has been called here, so the background must have come from the first paint of
    // the window.
    expectSameImage(onScreen(clientOf(*holder)), holder->hdc().image());
    expectSameImage(onScreen(clientOf(*palet)), palet->hdc().image());
}

TEST_F(PictureBoxWindowTest, RefreshShowsExactlyTheBackingImage) {
    for (PictureBox* box : {holder, palet}) {
        drawTile(box, 1, 0, 0);
        drawTile(box, 3, 16, 0);
        drawTile(box, 6, 100, 8); // straddles the palette's bottom edge
        box->refresh();
        expectSameImage(onScreen(clientOf(*box)), box->hdc().image());
    }
}

TEST_F(PictureBoxWindowTest, DrawingIsNotOnTheScreenUntilRefresh) {
    // A deep copy, which later drawing into the backing image cannot alter.
    const QImage before = holder->hdc().image().copy();
    drawTile(holder, 5, 32, 48);
    expectSameImage(onScreen(clientOf(*holder)), before);

    holder->refresh();
    const QImage shown = onScreen(clientOf(*holder));
    // Shows that the tile differs from the background at its corner; otherwise the comparison
    // before the refresh would pass even if the drawing had gone straight to the screen.
    EXPECT_NE(shown.pixel(32, 48), before.pixel(32, 48));
    expectSameImage(shown, holder->hdc().image());
}

TEST_F(PictureBoxWindowTest, RefreshRepaintsOnlyTheChangedRectangleAtOnce) {
    // Installed after the window has been shown, so the paints of the first exposure are not
    // counted.
    PaintRecorder recorder(clientOf(*holder));
    drawTile(holder, 2, 32, 48);
    drawTile(holder, 4, 48, 48);
    // The tiles at x = 32 and x = 48 touch, so their changes join into one rectangle 32 wide and
    // 16 high, painted by a single event. The paint must happen inside this call.
    holder->refresh(); // no event loop runs between here and the check
    ASSERT_EQ(recorder.regions.size(), 1u);
    EXPECT_EQ(recorder.regions[0], QRegion(32, 48, 32, 16));

    // The refresh above has used up the recorded change, so this one must not paint again.
    holder->refresh();
    EXPECT_EQ(recorder.regions.size(), 1u) << "nothing changed, nothing to repaint";
}

TEST_F(PictureBoxWindowTest, RepaintAskedByTheSystemShowsTheBackingImage) {
    drawTile(palet, 1, 16, 0);
    // No refresh is called on purpose: the tile can reach the screen only through the paint that
    // follows showing the window again.
    widgetOf(window)->hide();
    ASSERT_TRUE(test::showAndWait(widgetOf(window)));
    QCoreApplication::processEvents(); // the repaint of an exposed window is posted
    expectSameImage(onScreen(clientOf(*palet)), palet->hdc().image());
}

TEST_F(PictureBoxWindowTest, BoxInsideAFramedBoxShowsOnlyInItsClientArea) {
    // Taken before the inner box exists, to show later that the frame has not been painted over.
    const QImage framedBefore = onScreen(widgetOf(*holder));
    PictureBox map(*holder, "map", {0, 0, 192, 1024}, {0, 128, 128});
    for (int row = 0; row < 64; ++row) {
        // The remainders keep the tiles at 1 to 6 and the columns at 0 to 11, so a tile ends at x
        // = 192 at most; 64 rows of 16 fill the height of 1024.
        drawTile(&map, 1 + row % 6, 16 * (row % 12), 16 * row);
    }
    // The box is 1024 high and the client area 256, so -768 is the lowest scroll position: rows
    // 768 to 1023 of the image show.
    map.move(0, -768);
    // Qt does not show a child by itself when it is added to a window that is already visible.
    map.setVisible(true);
    map.refresh();
    QCoreApplication::processEvents(); // the repaint of a newly shown child is posted

    EXPECT_EQ(widgetOf(map)->parentWidget(), clientOf(*holder));
    expectSameImage(onScreen(clientOf(*holder)), map.hdc().image().copy(0, 768, 192, 256));
    const QImage framed = onScreen(widgetOf(*holder));
    for (int y = 0; y < framed.height(); ++y) {
        for (int x = 0; x < framed.width(); ++x) {
            // Outside the client area, which covers x from 2 to 193 and y from 2 to 257 of the 196
            // by 260 box.
            if (x < 2 || y < 2 || x >= 194 || y >= 258) {
                ASSERT_EQ(framed.pixel(x, y), framedBefore.pixel(x, y))
                    << "frame pixel (" << x << ", " << y << ")";
            }
        }
    }
}

// Moving a box inside another, as scrolling does, shows on the container's refresh at once.
TEST_F(PictureBoxWindowTest, MovingABoxInsideAnotherShowsOnTheContainersRefresh) {
    PictureBox map(*holder, "map", {0, 0, 192, 1024}, {0, 128, 128});
    for (int row = 0; row < 64; ++row) {
        drawTile(&map, 1 + row % 6, 16 * (row % 12), 16 * row);
    }
    map.setVisible(true);
    map.refresh();
    // Finishes the paints still posted for the new child, so that what shows after the moves below
    // is due to the container's refresh alone.
    QCoreApplication::processEvents();
    expectSameImage(onScreen(clientOf(*holder)), map.hdc().image().copy(0, 0, 192, 256));

    // Down, down to the end, and back up near the start, so the box is moved in both directions.
    for (const int top : {-256, -768, -32}) {
        map.move(0, top);
        EXPECT_EQ(widgetOf(map)->pos(), QPoint(0, top));
        // Nothing has been drawn into the holder's own image, so the refresh must show the child's
        // move even when it has no change of its own to paint.
        holder->refresh(); // no event loop runs between here and the check
        // With the box at top, its row -top lies at the upper edge of the client area; -256 shows
        // rows 256 to 511.
        expectSameImage(onScreen(clientOf(*holder)), map.hdc().image().copy(0, -top, 192, 256));
    }
}

// Renders the box as a screen with that device pixel ratio would show it.
QImage renderedAtRatio(PictureBox* box, qreal ratio) {
    QWidget* widget = widgetOf(*box);
    // The size in device pixels: 128 by 16 becomes 192 by 24 at a ratio of 1.5. With the ratio set
    // on the image, render() goes on working in the widget's own coordinates and the painter
    // scales them.
    QImage target((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    // A colour the boxes do not use, so a pixel left unpainted fails the comparison.
    target.fill(Qt::magenta);
    widget->render(&target);
    return target;
}

TEST_F(PictureBoxWindowTest, ScaledByTwoEachPixelBecomesASharpTwoByTwoBlock) {
    drawTile(palet, 1, 0, 0);
    drawTile(palet, 3, 16, 0);
    const QImage scaled = renderedAtRatio(palet, 2);
    const QImage& image = palet->hdc().image();
    for (int y = 0; y < 2 * image.height(); ++y) {
        for (int x = 0; x < 2 * image.width(); ++x) {
            // Device pixels 2n and 2n + 1 must both show image pixel n: columns 32 and 33 are both
            // column 16.
            ASSERT_EQ(scaled.pixel(x, y), image.pixel(x / 2, y / 2))
                << "device pixel (" << x << ", " << y << ")";
        }
    }
}

TEST_F(PictureBoxWindowTest, ScaledByOneAndAHalfNoColourIsBlended) {
    drawTile(palet, 1, 0, 0);
    const QImage scaled = renderedAtRatio(palet, 1.5);
    // The two colours of tile 1 and the background. At 1.5 some image pixels take two device
    // pixels and others one, and smoothing would give shades in between, such as a grey, that are
    // not in this list.
    const QRgb allowed[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), colour(PaletteBackground).rgb()};
    for (int y = 0; y < scaled.height(); ++y) {
        for (int x = 0; x < scaled.width(); ++x) {
            ASSERT_NE(std::find(std::begin(allowed), std::end(allowed), scaled.pixel(x, y)),
                      std::end(allowed))
                << "device pixel (" << x << ", " << y << ")";
        }
    }
}

// One event as Qt delivers it and what the box should raise. The position is in client
// coordinates. As in Qt, buttons is the state after the event: it includes a button just pressed
// and no longer a button just released.
struct MouseCase : test::NamedCase {
    QEvent::Type type;
    QPointF position;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    // Expected event: none, or mouse-down / mouse-move with these arguments.
    std::optional<bool> down;
    // For a press, the code of the button that went down, whatever else is held: 1 left, 2 right,
    // 4 middle. For a move, the sum of those held, so left and right together give 3.
    int expectedButton;
    // The modifier keys as a sum: Shift with Control gives 3, Alt gives 4.
    int expectedShift;
};

// Sets of held buttons, as against the single button that caused an event. They stand before the
// table because its rows are initialised from them.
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

// One event as (button, shift, x, y).
struct Raised {
    int button;
    int shift;
    float x;
    float y;
    // Floats are compared exactly. That works because the positions used are whole numbers or have
    // fractions such as .25 and .125, which a float holds without rounding.
    bool operator==(const Raised&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Raised& r) {
    return out << "(" << r.button << ", " << r.shift << ", " << r.x << ", " << r.y << ")";
}

// Keeps the mouse-down and mouse-move events a box raises.
struct MouseRecorder {
    // The handlers keep a pointer to this recorder, so it must stay where it is, neither copied
    // nor moved, for as long as the box may raise events.
    explicit MouseRecorder(PictureBox& box) {
        box.onMouseDown([this](int b, int s, float x, float y) { downs.push_back({b, s, x, y}); });
        box.onMouseMove([this](int b, int s, float x, float y) { moves.push_back({b, s, x, y}); });
    }
    std::vector<Raised> downs;
    std::vector<Raised> moves;
};

class PictureBoxMouseTest : public ::testing::TestWithParam<std::tuple<Border, MouseCase>> {};

TEST_P(PictureBoxMouseTest, RaisesTheEventWithButtonShiftAndClientPosition) {
    const auto& [border, c] = GetParam();
    Form window("Boxes", 400, 400);
    // Two pixels on each side, so the client area is 128 by 16 with either border and the same
    // positions fit both.
    const int frame = border == Border::SunkenSingle ? 4 : 0;
    PictureBox box(window, "box", {0, 0, 128 + frame, 16 + frame}, PaletteBackground, border);
    MouseRecorder recorder(box);

    // Sent straight to the client widget, since the routing through the window would round away
    // the fractions that the rows check.
    sendToWidget(clientOf(box), c.type, c.position, c.button, c.buttons, c.modifiers);

    // Asks whether an event is expected at all, not which one: a move holds false here and still
    // has a value.
    if (!c.down) {
        EXPECT_EQ(recorder.downs.size() + recorder.moves.size(), 0u);
        return;
    }
    const Raised expected{c.expectedButton, c.expectedShift, static_cast<float>(c.position.x()),
                          static_cast<float>(c.position.y())};
    // Exactly one event of the expected kind, and none of the other.
    EXPECT_EQ(*c.down ? recorder.downs : recorder.moves, std::vector<Raised>{expected});
    EXPECT_TRUE((*c.down ? recorder.moves : recorder.downs).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureBoxMouseTest,
                         ::testing::Combine(::testing::Values(Border::SunkenSingle, Border::None),
                                            ::testing::ValuesIn(MouseCases)),
                         [](const auto& info) {
                             // The prefix keeps the names apart, as every row runs once with each
                             // border: FramedLeftDown and PlainLeftDown.
                             const bool framed = std::get<0>(info.param) == Border::SunkenSingle;
                             return (framed ? "Framed" : "Plain") + std::get<1>(info.param).name;
                         });

// The (button, x, y) of each event, which it forgets.
std::vector<std::tuple<int, float, float>> taken(std::vector<Raised>& events) {
    std::vector<std::tuple<int, float, float>> raised;
    for (const Raised& event : events) {
        raised.emplace_back(event.button, event.x, event.y);
    }
    // Emptied so that a later check sees only the events that came after this one.
    events.clear();
    return raised;
}

using Events = std::vector<std::tuple<int, float, float>>;

TEST_F(PictureBoxWindowTest, MovesKeepComingWhileAButtonPressedOnTheBoxIsHeld) {
    MouseRecorder recorder(*holder);
    // The holder's client area starts at (10, 10) of the window.
    sendToWindow(widgetOf(window), QEvent::MouseButtonPress, {30, 50}, Qt::LeftButton, Left);
    // From here to the last release, the widget that took the press gets the moves wherever the
    // pointer is, still in its own coordinates: window (260, 20) less (10, 10) is (250, 10), and
    // left of or above the client area they turn negative.
    sendToWindow(widgetOf(window), QEvent::MouseMove, {5, 50}, Qt::NoButton, Left); // on the frame
    sendToWindow(widgetOf(window), QEvent::MouseMove, {260, 20}, Qt::NoButton, Left); // on `beside`
    sendToWindow(widgetOf(window), QEvent::MouseMove, {-20, 450}, Qt::NoButton,
                 Left); // off the window
    sendToWindow(widgetOf(window), QEvent::MouseMove, {60, 300}, Qt::NoButton,
                 Left); // on the palette
    sendToWindow(widgetOf(window), QEvent::MouseMove, {61, 301}, Qt::NoButton, Both); // right added
    // The right button is still held, so the grab lasts until the next release.
    sendToWindow(widgetOf(window), QEvent::MouseButtonRelease, {61, 301}, Qt::LeftButton, Right);
    sendToWindow(widgetOf(window), QEvent::MouseButtonRelease, {61, 301}, Qt::RightButton, {});
    sendToWindow(widgetOf(window), QEvent::MouseMove, {62, 302}, Qt::NoButton,
                 {}); // released: not ours

    EXPECT_EQ(taken(recorder.downs), (Events{{1, 20, 40}}));
    // The move at (62, 302) is missing because the last button was up by then and the pointer was
    // over the palette.
    EXPECT_EQ(taken(recorder.moves),
              (Events{{1, -5, 40}, {1, 250, 10}, {1, -30, 440}, {1, 50, 290}, {3, 51, 291}}));
}

TEST_F(PictureBoxWindowTest, ButtonPressedElsewhereBringsNoEvents) {
    MouseRecorder recorder(*holder);
    sendToWindow(widgetOf(window), QEvent::MouseButtonPress, {260, 20}, Qt::LeftButton,
                 Left); // beside
    // The pointer is over the holder, but the press went to the widget beside it, which therefore
    // gets this move.
    sendToWindow(widgetOf(window), QEvent::MouseMove, {30, 50}, Qt::NoButton, Left);
    sendToWindow(widgetOf(window), QEvent::MouseButtonRelease, {30, 50}, Qt::LeftButton, {});
    // The holder starts at (8, 8) and its frame is two pixels wide, so (9, 9) is on the box but
    // outside its client area.
    sendToWindow(widgetOf(window), QEvent::MouseButtonPress, {9, 9}, Qt::LeftButton,
                 Left); // the frame
    sendToWindow(widgetOf(window), QEvent::MouseButtonRelease, {9, 9}, Qt::LeftButton, {});
    EXPECT_TRUE(recorder.downs.empty());
    EXPECT_TRUE(recorder.moves.empty());
}

TEST_F(PictureBoxWindowTest, MovesWithNoButtonArriveOverTheClientAreaOnly) {
    // Brings the pointer over the client area before the recorder exists, so this move is not
    // among those counted.
    sendToWindow(widgetOf(window), QEvent::MouseMove, {30, 50}, Qt::NoButton, {});
    MouseRecorder recorder(*holder);
    // Without mouse tracking Qt sends a widget moves only while a button is held.
    EXPECT_TRUE(clientOf(*holder)->hasMouseTracking());
    sendToWindow(widgetOf(window), QEvent::MouseMove, {31, 52}, Qt::NoButton, {});
    sendToWindow(widgetOf(window), QEvent::MouseMove, {300, 52}, Qt::NoButton, {}); // beside
    sendToWindow(widgetOf(window), QEvent::MouseMove, {9, 52}, Qt::NoButton, {});   // the frame
    sendToWindow(widgetOf(window), QEvent::MouseMove, {12, 11}, Qt::NoButton, {});
    // Of the four moves only the first and last are over the client area: (31, 52) and (12, 11)
    // less its corner (10, 10).
    EXPECT_EQ(taken(recorder.moves), (Events{{0, 21, 42}, {0, 2, 1}}));
    EXPECT_TRUE(recorder.downs.empty());
}

} // namespace
} // namespace morvane
