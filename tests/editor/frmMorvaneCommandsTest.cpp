// What Qt adds to the window's commands, tested for every toolkit in WindowCommandsTest.cpp:
// a click in the scroll bar's track pages whatever the style says, and dragging the thumb
// moves the map as it goes.
#include "WindowTestSupport.h"

#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>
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

TEST(frmMorvaneScrollTest, DraggingTheThumbMovesTheMapAsItGoes) {
    EditorSession session;
    session.open();
    auto* bar = session.control<QScrollBar>("ScrollBar");
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.maximum = bar->maximum();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QPoint thumb =
        bar->style()
            ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
            .center();

    test::sendToWidget(bar, QEvent::MouseButtonPress, thumb, Qt::LeftButton, Qt::LeftButton);
    test::sendToWidget(bar, QEvent::MouseMove, thumb + QPoint(0, 60), Qt::NoButton, Qt::LeftButton);
    const int dragged = bar->sliderPosition();
    ASSERT_GT(dragged, 0);
    EXPECT_EQ(bar->value(), 0); // the value itself changes only when the thumb is let go
    EXPECT_EQ(session.control("Map")->pos(), QPoint(0, -dragged));

    test::sendToWidget(bar, QEvent::MouseButtonRelease, thumb + QPoint(0, 60), Qt::LeftButton,
                       Qt::NoButton);
    EXPECT_EQ(bar->value(), dragged);
    EXPECT_EQ(session.control("Map")->pos(), QPoint(0, -dragged));
}

} // namespace
} // namespace morvane
