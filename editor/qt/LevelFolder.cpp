// The level folder the editor starts with on Linux.
#include "LevelFolder.h"

#include "Text.h"

#include <QDir>

namespace morvane {

std::string defaultLevelFolder() {
    // "C:\junk\" names no folder here; the user's own junk folder stands in for it.
    return toUtf8(QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/junk/")));
}

} // namespace morvane
