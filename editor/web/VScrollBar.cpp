// The vertical scroll bar in the browser, drawn by the page as on the desktop: arrows at both
// ends, a thumb and a track. The page asks for steps and thumb positions; the value and its
// Change and Scroll events are kept here.
#include "VScrollBar.h"

#include "ControlNative.h"

#include <algorithm>
#include <emscripten.h>

namespace morvane {

namespace {

// The system's lines a wheel notch scrolls, which the browser does not say.
constexpr int WheelScrollLines = 3;

EM_JS(void, webBar, (int id, int minimum, int maximum, int smallChange, int largeChange),
      { Morvane.scrollBar(id, minimum, maximum, smallChange, largeChange); });

EM_JS(void, webBarValue, (int id, int value), { Morvane.scrollValue(id, value); });

EM_JS(void, webWheelOver, (int id, int area), { Morvane.wheelOver(id, area); });

std::unique_ptr<ControlNative> makeBar(Control& parent, std::string_view name, Bounds bounds,
                                       ScrollRange range) {
    auto native = std::make_unique<ControlNative>("bar", &parent, name, bounds);
    native->range = range;
    native->value = range.minimum;
    webBar(native->id, range.minimum, range.maximum, range.smallChange, range.largeChange);
    return native;
}

int clamped(const ControlNative& bar, int value) {
    return std::clamp(value, bar.range.minimum, bar.range.maximum);
}

// Sets the value, within the range, and raises Change if it changed.
void moveTo(ControlNative& bar, int value) {
    value = clamped(bar, value);
    webBarValue(bar.id, value);
    if (value != bar.value) {
        bar.value = value;
        if (bar.change) {
            bar.change(value);
        }
    }
}

} // namespace

VScrollBar::VScrollBar(Control& parent, std::string_view name, Bounds bounds, ScrollRange range)
    : Control(makeBar(parent, name, bounds, range)) {}

VScrollBar::~VScrollBar() = default;

int VScrollBar::value() const {
    return native().value;
}

void VScrollBar::setValue(int value) {
    moveTo(native(), value);
}

void VScrollBar::onChange(std::function<void(int value)> handler) {
    native().change = std::move(handler);
}

void VScrollBar::onScroll(std::function<void(int value)> handler) {
    native().scroll = std::move(handler);
}

void VScrollBar::scrollWithWheelOver(Control& area) {
    webWheelOver(native().id, area.native().id);
}

} // namespace morvane

// An arrow, a click in the track or a key: the value moves by delta.
extern "C" EMSCRIPTEN_KEEPALIVE void morvane_scroll_by(int id, int delta) {
    if (morvane::ControlNative* bar = morvane::nativeWithId(id)) {
        morvane::moveTo(*bar, bar->value + delta);
    }
}

// The thumb dragged to value: Scroll while it moves, Change where it is let go.
extern "C" EMSCRIPTEN_KEEPALIVE void morvane_scroll_drag(int id, int value, int released) {
    morvane::ControlNative* bar = morvane::nativeWithId(id);
    if (!bar) {
        return;
    }
    if (released) {
        morvane::moveTo(*bar, value);
    } else if (bar->scroll) {
        bar->scroll(morvane::clamped(*bar, value));
    }
}

// A wheel over the bar or its area, in 120ths of a notch, positive away from the user.
extern "C" EMSCRIPTEN_KEEPALIVE void morvane_wheel(int id, int delta) {
    morvane::ControlNative* bar = morvane::nativeWithId(id);
    if (!bar) {
        return;
    }
    const int notches = bar->wheel.add(delta);
    const int step = morvane::notchStep(morvane::WheelScrollLines, bar->range);
    for (int i = 0; i < notches; ++i) {
        morvane::moveTo(*bar, bar->value - step);
    }
    for (int i = 0; i > notches; --i) {
        morvane::moveTo(*bar, bar->value + step);
    }
}
