// The graphical push button: its face colour inside a one-pixel raised border that turns sunken
// while the button is held down.
#include "ColourButton.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

const QColor Face(255, 255, 255);
const QColor Light(255, 255, 255);
const QColor Dark(128, 128, 128);

TEST(ColourButtonTest, PaintsItsFaceInARaisedBorderThatSinksWhilePressed) {
    struct Case {
        const char* name;
        bool down;
        QColor topLeftEdge;
        QColor bottomRightEdge;
    };
    const Case cases[] = {{"Raised", false, Light, Dark}, {"Pressed", true, Dark, Light}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(40, 40);
        auto* button = new ColourButton(&window, Face);
        button->setGeometry(8, 8, 9, 13);
        ASSERT_TRUE(test::showAndWait(&window));
        button->setDown(c.down);
        button->repaint();
        const QImage shown = test::onScreen(button);
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 9; ++x) {
                const bool bottomRight = x == 8 || y == 12;
                const bool topLeft = !bottomRight && (x == 0 || y == 0);
                const QColor expected =
                    bottomRight ? c.bottomRightEdge : (topLeft ? c.topLeftEdge : Face);
                ASSERT_EQ(QColor(shown.pixel(x, y)), expected) << "pixel " << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace morvane
