// The Win32 side of an outline shape: windowless, drawn by its picture box over the backing
// image whenever the box paints, so it never takes the box's mouse input.
#pragma once

#include "ControlNative.h"

namespace morvane {

struct PictureBoxNative;

struct OutlineShapeNative : ControlNative {
    OutlineShapeNative(PictureBoxNative& box, std::string_view name, Bounds bounds, Rgb colour,
                       int borderWidth);
    ~OutlineShapeNative() override;

    RECT rect() const;
    void moveTo(int left, int top);
    void draw(HDC dc) const;

    PictureBoxNative& box;
    Bounds bounds;
    COLORREF colour;
    int borderWidth;
    HBRUSH brush;
};

} // namespace morvane
