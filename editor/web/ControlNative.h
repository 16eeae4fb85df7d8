// A control in the browser: an element of the page that the page's script knows by a number,
// and the handlers its events reach. Each control uses the handlers of its kind.
#pragma once

#include "Control.h"
#include "Geometry.h"
#include "OutlineShapeNative.h"
#include "PictureBox.h"
#include "PictureBoxNative.h"
#include "VScrollBar.h"
#include "WheelNotches.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane {

struct ControlNative {
    // Makes the element: kind is what the page builds ("box", "button", ...), in the client
    // area of parent, or in the page's window element for a control without one.
    ControlNative(std::string_view kind, const Control* parent, std::string_view name,
                  Bounds bounds);
    ~ControlNative();
    ControlNative(const ControlNative&) = delete;
    ControlNative& operator=(const ControlNative&) = delete;

    const int id;

    BackingImage image;
    OutlineShapeNative shape;
    MouseHandler mouseDown;
    MouseHandler mouseMove;

    std::function<void()> click;

    ScrollRange range{};
    int value = 0;
    std::function<void(int)> change;
    std::function<void(int)> scroll;
    WheelNotches wheel;

    std::function<void()> undo;
    std::function<void()> redo;
    std::vector<std::pair<char, std::function<void()>>> ctrlKeys;
};

// The control whose element raised an event, or null once it is gone.
ControlNative* nativeWithId(int id);

} // namespace morvane
