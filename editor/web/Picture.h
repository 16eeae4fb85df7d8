// The pictures compiled into the program, read into a backing image.
#pragma once

#include <string_view>

namespace morvane {

struct BackingImage;

// Fills image with the named picture (a 1-bit BMP), or leaves it as it is if there is none.
void loadPicture(std::string_view name, BackingImage& image);

} // namespace morvane
