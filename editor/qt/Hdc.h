// On Qt a device context is our own image with its changed rectangle.
#pragma once

namespace morvane {

class DeviceContext;
using Hdc = DeviceContext&;

} // namespace morvane
