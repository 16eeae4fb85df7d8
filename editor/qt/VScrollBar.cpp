// The vertical scroll bar on Qt. Without tracking, Change comes once a thumb drag ends; Scroll
// comes at each step of the drag.
#include "VScrollBar.h"

#include "ControlNative.h"
#include "ScrollBarWidget.h"
#include "Text.h"
#include "WheelNotches.h"

#include <QApplication>
#include <QWheelEvent>

namespace morvane {

namespace {

std::unique_ptr<ControlNative> makeBar(Control& parent, std::string_view name, Bounds bounds,
                                       ScrollRange range) {
    auto* bar = new ScrollBarWidget(clientOf(parent));
    place(bar, name, bounds);
    bar->setRange(range.minimum, range.maximum);
    bar->setSingleStep(range.smallChange);
    bar->setPageStep(range.largeChange);
    bar->setTracking(false);
    return std::make_unique<ControlNative>(bar);
}

QScrollBar* barOf(const VScrollBar& bar) {
    return static_cast<QScrollBar*>(widgetOf(bar));
}

// Takes the wheel over the bar and the widgets it watches, before the bar's own handling, which
// would scroll part of a notch at a time.
class WheelScrolling : public QObject {
public:
    explicit WheelScrolling(QScrollBar* bar) : QObject(bar), bar(bar) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::Wheel) {
            return false;
        }
        const ScrollRange range{bar->minimum(), bar->maximum(), bar->singleStep(), bar->pageStep()};
        const int step = notchStep(QApplication::wheelScrollLines(), range);
        const int notches = turns.add(static_cast<QWheelEvent*>(event)->angleDelta().y());
        for (int i = 0; i < notches; ++i) {
            bar->setValue(bar->value() - step);
        }
        for (int i = 0; i > notches; --i) {
            bar->setValue(bar->value() + step);
        }
        event->accept();
        return true;
    }

private:
    QScrollBar* bar;
    WheelNotches turns;
};

} // namespace

VScrollBar::VScrollBar(Control& parent, std::string_view name, Bounds bounds, ScrollRange range)
    : Control(makeBar(parent, name, bounds, range)) {}

VScrollBar::~VScrollBar() = default;

int VScrollBar::value() const {
    return barOf(*this)->value();
}

void VScrollBar::setValue(int value) {
    barOf(*this)->setValue(value);
}

void VScrollBar::onChange(std::function<void(int value)> handler) {
    QScrollBar* bar = barOf(*this);
    QObject::connect(bar, &QScrollBar::valueChanged, bar, std::move(handler));
}

void VScrollBar::onScroll(std::function<void(int value)> handler) {
    QScrollBar* bar = barOf(*this);
    QObject::connect(bar, &QScrollBar::sliderMoved, bar, std::move(handler));
}

void VScrollBar::scrollWithWheelOver(Control& area) {
    QScrollBar* bar = barOf(*this);
    auto* wheel = new WheelScrolling(bar);
    bar->installEventFilter(wheel);
    widgetOf(area)->installEventFilter(wheel);
}

} // namespace morvane
