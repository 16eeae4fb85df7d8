// The part every control shares: ownership of its widget.
#include "Control.h"

#include "ControlNative.h"

namespace morvane {

Control::Control(std::unique_ptr<ControlNative> native) : handle(std::move(native)) {}

Control::~Control() = default;

} // namespace morvane
