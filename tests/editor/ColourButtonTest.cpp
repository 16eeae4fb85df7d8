// The graphical push button: its face colour inside a one-pixel raised border that turns sunken
// while the button is held down, and a dotted ring inside the border while it has the focus.
#include "ColourButton.h"

#include "CommandButton.h"
#include "ControlNative.h"
#include "Form.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

const QColor Face(255, 255, 255);
const QColor Light(255, 255, 255);
const QColor Dark(128, 128, 128);
const QColor Dot(0, 0, 0);

TEST(ColourButtonTest, PaintsItsFaceInARaisedBorderThatSinksWhilePressed) {
    struct Case {
        const char* name;
        bool down;
        bool focused;
        QColor topLeftEdge;
        QColor bottomRightEdge;
    };
    const Case cases[] = {{"Raised", false, false, Light, Dark},
                          {"Pressed", true, false, Dark, Light},
                          {"Focused", false, true, Light, Dark}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form window("Buttons", 40, 40);
        CommandButton clear(window, "cmdClear", {8, 8, 9, 13}, Rgb{255, 255, 255});
        auto* button = qobject_cast<ColourButton*>(widgetOf(clear));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->face(), Face);
        EXPECT_EQ(button->text(), QString());
        ASSERT_TRUE(test::showAndWait(widgetOf(window)));
        widgetOf(window)->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(window)));
        if (c.focused) {
            // As after Tab, which makes a window show focus cues.
            widgetOf(window)->setAttribute(Qt::WA_KeyboardFocusChange);
            button->setFocus(Qt::TabFocusReason);
        } else {
            button->clearFocus();
        }
        ASSERT_EQ(button->hasFocus(), c.focused);
        button->setDown(c.down); // after the focus moves, which lets a held button go
        button->repaint();
        const QImage shown = test::onScreen(button);
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 9; ++x) {
                const bool bottomRight = x == 8 || y == 12;
                const bool topLeft = !bottomRight && (x == 0 || y == 0);
                // The ring of the rectangle from (2, 2) to (6, 10), every other pixel.
                const bool onRing = x >= 2 && x <= 6 && y >= 2 && y <= 10 &&
                                    (x == 2 || x == 6 || y == 2 || y == 10);
                const bool dot = c.focused && onRing && (x + y) % 2 == 0;
                const QColor expected = bottomRight
                                            ? c.bottomRightEdge
                                            : (topLeft ? c.topLeftEdge : (dot ? Dot : Face));
                ASSERT_EQ(QColor(shown.pixel(x, y)), expected) << "pixel " << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace morvane
