// Where an outline shape sits in its picture box, as the window last set it.
#pragma once

namespace morvane {

struct OutlineShapeNative {
    int left = 0;
    int top = 0;
};

} // namespace morvane
