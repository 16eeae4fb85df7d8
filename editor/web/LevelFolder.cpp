// The level folder the editor starts with in the browser: "junk" at the root of the browser's
// own files, made at the first start.
#include "LevelFolder.h"

#include <emscripten.h>

namespace morvane {

namespace {

constexpr const char* StartFolder = "/junk/";

EM_ASYNC_JS(void, webMakeFolder, (const char* path),
            { await Morvane.files.makeFolder(UTF8ToString(path)); });

} // namespace

std::string defaultLevelFolder() {
    webMakeFolder(StartFolder);
    return StartFolder;
}

} // namespace morvane
