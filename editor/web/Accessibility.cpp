// Accessible names in the browser: the element's aria-label.
#include "Control.h"
#include "ControlNative.h"

#include <emscripten.h>
#include <string>

namespace morvane {

namespace {

EM_JS(void, webName, (int id, const char* name), { Morvane.name(id, UTF8ToString(name)); });

} // namespace

void Control::setAccessibleName(std::string_view name) {
    webName(native().id, std::string(name).c_str());
}

} // namespace morvane
