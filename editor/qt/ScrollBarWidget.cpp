#include "ScrollBarWidget.h"

#include "FocusRing.h"

#include <QPainter>
#include <QProxyStyle>

namespace morvane {

namespace {

// A desktop theme may make a click in the track jump to the pointer; here it always pages.
class TrackClickPagesStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ScrollBar_LeftClickAbsolutePosition) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The ring lies just inside the bar's edge.
constexpr int FocusInset = 1;

} // namespace

ScrollBarWidget::ScrollBarWidget(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    auto* style = new TrackClickPagesStyle;
    style->setParent(this);
    setStyle(style);
    setFocusPolicy(Qt::StrongFocus);
}

void ScrollBarWidget::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (showsFocus(this)) {
        QPainter painter(this);
        paintFocusRing(painter, rect().adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset));
    }
}

} // namespace morvane
