// A label: a caption the user cannot edit, in a font small enough that the widest caption it
// will show fits its width.
#pragma once

#include "Control.h"
#include "Geometry.h"

#include <string>
#include <string_view>

namespace morvane {

class Label : public Control {
public:
    Label(Control& parent, std::string_view name, Bounds bounds, std::string_view caption,
          std::string_view widestCaption);
    ~Label() override;

    std::string caption() const;
    void setCaption(std::string_view caption);
};

} // namespace morvane
