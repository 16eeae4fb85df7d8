// What Qt adds to the window's commands, tested for every toolkit in WindowCommandsTest.cpp:
// a click in the scroll bar's track pages whatever the style says.
#include "WindowTestSupport.h"

#include <QProxyStyle>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace morvane {
namespace {

using test::EditorSession;

// A style that makes a click in the track jump there, as some desktop themes do.
class JumpingTrackStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ScrollBar_LeftClickAbsolutePosition) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

TEST(frmMorvaneScrollTest, ATrackClickPagesWhateverTheStyleUnderneathSays) {
    EditorSession session;
    session.open();
    auto* bar = session.control<QScrollBar>("ScrollBar");
    EXPECT_EQ(bar->style()->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition, nullptr, bar),
              0);
    auto* style = qobject_cast<QProxyStyle*>(bar->style());
    ASSERT_NE(style, nullptr);
    style->setBaseStyle(new JumpingTrackStyle);
    ASSERT_EQ(style->baseStyle()->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition), 1);

    // Near the bottom of the track, where a jump would land close to the end.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, bar->height() - 24));
    EXPECT_EQ(bar->value(), 256);
    EXPECT_EQ(session.control("Map")->pos(), QPoint(0, -256));
}

} // namespace
} // namespace morvane
