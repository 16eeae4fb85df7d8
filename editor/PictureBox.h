// A picture box: a control with a persistent backing image that all drawing goes into. The
// screen shows that image when refresh() is called and whenever the system asks for a repaint.
#pragma once

#include "Control.h"
#include "Geometry.h"
#include "Hdc.h"

#include <functional>
#include <string_view>

namespace morvane {

enum class Border {
    None,
    // A sunken 2-pixel edge inside the bounds; the client area is 4 pixels smaller each way.
    SunkenSingle,
};

// Button: bit 0 left, bit 1 right, bit 2 middle; on a press the button pressed, on a move all
// buttons held. Shift: bit 0 Shift, bit 1 Ctrl, bit 2 Alt. X, Y: the pointer in client
// coordinates, which may be negative or beyond the client area while a button is held.
using MouseHandler = std::function<void(int Button, int Shift, float X, float Y)>;

class PictureBox : public Control {
public:
    // The backing image is the size of the client area, filled with the background colour.
    PictureBox(Control& parent, std::string_view name, Bounds bounds, Rgb background,
               Border border = Border::None);
    ~PictureBox() override;

    // The device context of the backing image, for block copies.
    Hdc hdc();

    // Puts what was drawn since the last refresh, and any move of a box inside this one, on
    // the screen before returning.
    void refresh();
    // Moves the box inside its parent's client area.
    void move(int left, int top);
    void setVisible(bool visible);
    // Replaces the backing image with a picture compiled into the program ("tiles.bmp").
    void setPicture(std::string_view resourceName);

    // Moves are reported with or without a button held; while a button pressed on the box is
    // held, presses and moves keep coming to it wherever the pointer is.
    void onMouseDown(MouseHandler handler);
    void onMouseMove(MouseHandler handler);
};

} // namespace morvane
