// In the browser a device context is a picture box's own RGBA backing image.
#pragma once

namespace morvane {

struct BackingImage;
using Hdc = BackingImage&;

} // namespace morvane
