// The top-level window: a caption, a fixed client area, a single border that cannot be resized,
// a minimize button and a disabled maximize button.
#pragma once

#include "Control.h"

#include <initializer_list>
#include <string_view>

namespace morvane {

class Form : public Control {
public:
    Form(std::string_view caption, int clientWidth, int clientHeight);
    ~Form() override;

    // Tab moves through these controls in this order.
    void setTabOrder(std::initializer_list<const Control*> order);
    void show();
};

} // namespace morvane
