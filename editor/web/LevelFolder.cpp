// The level folder the editor starts with in the browser: the page's start folder, "junk" at the
// root of the browser's own files, made at the first start.
#include "LevelFolder.h"

#include "Text.h"

#include <emscripten.h>

namespace morvane {

namespace {

EM_JS(char*, webStartFolder, (), { return allocateUTF8(Morvane.files.startFolder()); });

} // namespace

std::string defaultLevelFolder() {
    return takeText(webStartFolder());
}

} // namespace morvane
