// The program's icon, drawn from the tile sheet: four tiles in a square with the map cursor's
// red outline on the first. The icon theme gets it at build time, the window at start.
#pragma once

#include <QIcon>
#include <QImage>

namespace morvane {

// The icon, size x size pixels, from the 256 x 16 tile sheet.
QImage drawProgramIcon(const QImage& sheet, int size);

// The icon in the sizes window managers and task bars ask a window for; needs a running
// QGuiApplication. Empty if the tile sheet could not be loaded.
QIcon programIcon();

} // namespace morvane
