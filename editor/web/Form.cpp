// The top-level window in the browser: the page's element with id "morvane", of the client
// area's size, holding the controls in their tab order.
#include "Form.h"

#include "ControlNative.h"

#include <emscripten.h>
#include <string>

namespace morvane {

namespace {

EM_JS(void, webForm, (int id, const char* caption), { Morvane.form(id, UTF8ToString(caption)); });

EM_JS(void, webTabNext, (int id), { Morvane.tabNext(id); });

EM_JS(void, webShowForm, (int id), { Morvane.showForm(id); });

std::unique_ptr<ControlNative> makeWindow(std::string_view caption, int width, int height) {
    auto native =
        std::make_unique<ControlNative>("form", nullptr, caption, Bounds{0, 0, width, height});
    webForm(native->id, std::string(caption).c_str());
    return native;
}

} // namespace

Form::Form(std::string_view caption, int clientWidth, int clientHeight)
    : Control(makeWindow(caption, clientWidth, clientHeight)) {}

Form::~Form() = default;

// Tab follows the order of the elements on the page, so each control is put after the one before.
void Form::setTabOrder(std::initializer_list<const Control*> order) {
    for (const Control* control : order) {
        webTabNext(control->native().id);
    }
}

// The page shows each control as it is made; the window then gets the keyboard's focus.
void Form::show() {
    webShowForm(native().id);
}

} // namespace morvane
