// The part every control shares: its element on the page and the numbers that lead the page's
// events back to it.
#include "Control.h"

#include "ControlNative.h"

#include <emscripten.h>
#include <string>
#include <vector>

namespace morvane {

namespace {

EM_JS(void, webCreate,
      (int id, const char* kind, int parent, const char* name, int left, int top, int width,
       int height),
      {
          Morvane.create(id, UTF8ToString(kind), parent, UTF8ToString(name), left, top, width,
                         height);
      });

EM_JS(void, webDestroy, (int id), { Morvane.destroy(id); });

// Index 0 stands for "no parent".
std::vector<ControlNative*>& controls() {
    // Built on first use, so it exists whenever a control is made.
    static std::vector<ControlNative*> all{nullptr};
    return all;
}

} // namespace

// The id is the list's length before the push, so it is also the control's index; the first
// control gets 1.
ControlNative::ControlNative(std::string_view kind, const Control* parent, std::string_view name,
                             Bounds bounds)
    : id(static_cast<int>(controls().size())) {
    controls().push_back(this);
    // A string_view may lack a terminating zero, hence the copies, which live until the call
    // returns; UTF8ToString makes the page's own strings.
    webCreate(id, std::string(kind).c_str(), parent ? parent->native().id : 0,
              std::string(name).c_str(), bounds.left, bounds.top, bounds.width, bounds.height);
}

ControlNative::~ControlNative() {
    webDestroy(id);
    // The slot is emptied, not erased: erasing would shift later controls away from their ids. Ids
    // are therefore not reused, and a late event finds null.
    controls()[static_cast<std::size_t>(id)] = nullptr;
}

// Rejects 0, negative and unissued numbers, so an id from the page needs no check beforehand.
ControlNative* nativeWithId(int id) {
    std::vector<ControlNative*>& all = controls();
    return id > 0 && static_cast<std::size_t>(id) < all.size() ? all[static_cast<std::size_t>(id)]
                                                               : nullptr;
}

Control::Control(std::unique_ptr<ControlNative> native) : handle(std::move(native)) {}

Control::~Control() = default;

} // namespace morvane
