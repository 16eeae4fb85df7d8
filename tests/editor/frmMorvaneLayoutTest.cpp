// What Qt adds to the window's layout, tested for every toolkit in WindowLayoutTest.cpp: the
// window's size limits and title buttons, the start folder, the coordinates' fit and the scroll
// bar's settings.
#include "LevelFolder.h"
#include "TextInk.h"
#include "WindowTestSupport.h"
#include "cases/LayoutCases.h"

#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <gtest/gtest.h>
#include <string>

namespace morvane {
namespace {

using test::EditorSession;

// The caption and the client area are tested with the other toolkits' in WindowLayoutTest.cpp.
TEST(frmMorvaneWindowTest, FixedSizeAndTitleButtons) {
    EditorSession session;
    session.open();
    const QWidget* form = session.windowWidget();
    EXPECT_EQ(form->minimumSize(), QSize(230, 363));
    EXPECT_EQ(form->maximumSize(), QSize(230, 363));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

// "C:\junk\" names no folder here; the program starts in the junk folder of the user's home.
TEST(frmMorvaneWindowTest, StartsInTheJunkFolderOfTheHome) {
    EXPECT_EQ(defaultLevelFolder(), QDir::homePath().toStdString() + "/junk/");
}

// The label is narrow; the widest coordinates of the map must not wrap or be cut off.
TEST(frmMorvaneWindowTest, CoordinatesFitTheLabelOnOneLine) {
    EditorSession session;
    session.open();
    auto* label = session.control<QLabel>("lblCoords");
    for (const char* text : test::cases::CoordinateCaptions) {
        test::expectWholeInk(label, QString::fromLatin1(text));
    }
}

TEST(frmMorvaneWindowTest, ScrollBarSettings) {
    EditorSession session;
    session.open();
    auto* bar = session.control<QScrollBar>("ScrollBar");
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 768);
    EXPECT_EQ(bar->singleStep(), 32);
    EXPECT_EQ(bar->pageStep(), 256);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(bar->hasTracking());
    EXPECT_EQ(bar->style()->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition, nullptr, bar),
              0);
}

} // namespace
} // namespace morvane
