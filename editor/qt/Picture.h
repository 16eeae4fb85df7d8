// The pictures compiled into the program, such as the tile sheet.
#pragma once

#include <QImage>
#include <string_view>

namespace morvane {

// The picture of that name (as "tiles.bmp") as an RGB32 image; a null image if there is none.
QImage loadPicture(std::string_view name);

} // namespace morvane
