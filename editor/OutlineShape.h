// A square outline shape: a border of one colour drawn inside its square over the picture box
// it sits on, no fill. It never changes the box's backing image and never takes its mouse input.
#pragma once

#include "Control.h"
#include "Geometry.h"

#include <string_view>

namespace morvane {

class PictureBox;

class OutlineShape : public Control {
public:
    OutlineShape(PictureBox& parent, std::string_view name, Bounds bounds, Rgb colour,
                 int borderWidth);
    ~OutlineShape() override;

    int left() const;
    int top() const;
    void setLeft(int left);
    void setTop(int top);
};

} // namespace morvane
