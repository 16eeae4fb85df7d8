// The vertical scroll bar on Qt. Without tracking, Change comes once a thumb drag ends; Scroll
// comes at each step of the drag.
#include "VScrollBar.h"

#include "ControlNative.h"
#include "QtText.h"
#include "ScrollBarWidget.h"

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

} // namespace morvane
