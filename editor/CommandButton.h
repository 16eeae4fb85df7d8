// A push button: a caption, or in the graphical style a plain face of one colour and no caption.
#pragma once

#include "Control.h"
#include "Geometry.h"

#include <functional>
#include <string_view>

namespace morvane {

class CommandButton : public Control {
public:
    CommandButton(Control& parent, std::string_view name, Bounds bounds, std::string_view caption);
    CommandButton(Control& parent, std::string_view name, Bounds bounds, Rgb face);
    ~CommandButton() override;

    void onClick(std::function<void()> handler);
};

} // namespace morvane
