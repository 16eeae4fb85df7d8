// A one-line text field. Its text is UTF-8.
#pragma once

#include "Control.h"
#include "Geometry.h"

#include <string>
#include <string_view>

namespace morvane {

class TextBox : public Control {
public:
    TextBox(Control& parent, std::string_view name, Bounds bounds, std::string_view text);
    ~TextBox() override;

    std::string text() const;
    void setText(std::string_view text);
};

} // namespace morvane
