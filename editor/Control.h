// What every control of the window has: a native object of the toolkit in use, which the
// toolkit's own code reaches through native(). A control sits in the client area of its parent.
#pragma once

#include <memory>
#include <string_view>

namespace morvane {

// Defined by each toolkit.
struct ControlNative;

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlNative& native() const { return *handle; }

    // What a screen reader calls the control, where its caption or text does not say.
    void setAccessibleName(std::string_view name);

protected:
    explicit Control(std::unique_ptr<ControlNative> native);

private:
    std::unique_ptr<ControlNative> handle;
};

} // namespace morvane
