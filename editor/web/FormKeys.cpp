// The window's own keys in the browser: the page passes on Ctrl and a letter wherever the focus
// is in the window, and the undo keys except in a text field, which undoes its own typing.
#include "ControlNative.h"
#include "Form.h"

#include <emscripten.h>

namespace morvane {

namespace {

EM_JS(void, webKey, (int id, int letter), { Morvane.key(id, letter); });

constexpr int UndoKey = 0;
constexpr int RedoKey = 1;

} // namespace

void Form::onUndoKeys(std::function<void()> undo, std::function<void()> redo) {
    native().undo = std::move(undo);
    native().redo = std::move(redo);
}

void Form::onCtrlKey(char letter, std::function<void()> action) {
    native().ctrlKeys.emplace_back(letter, std::move(action));
    webKey(native().id, letter);
}

} // namespace morvane

// key: 0 undo, 1 redo, or a letter 'A'..'Z' given to onCtrlKey.
extern "C" EMSCRIPTEN_KEEPALIVE void morvane_key(int id, int key) {
    morvane::ControlNative* form = morvane::nativeWithId(id);
    if (!form) {
        return;
    }
    if (key == morvane::UndoKey && form->undo) {
        form->undo();
    } else if (key == morvane::RedoKey && form->redo) {
        form->redo();
    }
    for (const auto& [letter, action] : form->ctrlKeys) {
        if (letter == key) {
            action();
        }
    }
}
