// The widget of the vertical scroll bar: a click in the track always pages, whatever the
// desktop's style says, and a dotted ring shows that it has the focus.
#pragma once

#include <QScrollBar>

class QPaintEvent;

namespace morvane {

class ScrollBarWidget : public QScrollBar {
    Q_OBJECT

public:
    explicit ScrollBarWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace morvane
