// A vertical scroll bar. Change reports a new value once it is reached (an arrow, a click in the
// track, the end of a thumb drag, a key); Scroll reports each value while the thumb is dragged.
#pragma once

#include "Control.h"
#include "Geometry.h"

#include <functional>
#include <string_view>

namespace morvane {

struct ScrollRange {
    int minimum;
    int maximum;
    int smallChange;
    int largeChange;
};

class VScrollBar : public Control {
public:
    VScrollBar(Control& parent, std::string_view name, Bounds bounds, ScrollRange range);
    ~VScrollBar() override;

    int value() const;
    void setValue(int value);

    void onChange(std::function<void(int value)> handler);
    void onScroll(std::function<void(int value)> handler);

    // The mouse wheel over the bar or over area: each notch moves the value by the system's
    // wheel-scroll lines times the small change and raises Change once; smaller steps of a
    // fine-grained wheel add up to notches.
    void scrollWithWheelOver(Control& area);
};

} // namespace morvane
