// The file name of each level written in a band under its picture.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace morvane::tools {

// The band's height at scale 1; it grows with the scale as the pictures do.
constexpr int LabelHeight = 16;

// `levels` as levelsImage draws them, with a white band under each picture holding its name in
// black, shortened in the middle where it is wider than the picture. Needs a QGuiApplication,
// which gives the fonts.
QImage labelledImage(const QImage& levels, const std::vector<QString>& names, int scale);

} // namespace morvane::tools
