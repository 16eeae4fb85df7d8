// The notches of a mouse wheel, from the deltas both systems report in 120ths of a notch, and
// how far a notch moves a scroll bar. A fine-grained wheel sends smaller deltas; they add up
// until they make a notch, so every notch moves the bar once, by the same amount.
#pragma once

#include "VScrollBar.h"

namespace morvane {

class WheelNotches {
public:
    static constexpr int DeltaPerNotch = 120;

    // The whole notches the delta completes: positive away from the user, which scrolls up.
    // Turning the other way drops what was left of the other direction.
    int add(int delta) {
        if ((delta > 0 && pending < 0) || (delta < 0 && pending > 0)) {
            pending = 0;
        }
        pending += delta;
        const int notches = pending / DeltaPerNotch;
        pending -= notches * DeltaPerNotch;
        return notches;
    }

private:
    int pending = 0;
};

// How far one notch moves the value: the system's wheel-scroll lines, each a small change, or a
// large change where the system asks for a page a notch (a negative count of lines).
inline int notchStep(int lines, const ScrollRange& range) {
    return lines < 0 ? range.largeChange : lines * range.smallChange;
}

} // namespace morvane
