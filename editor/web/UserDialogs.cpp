// The browser's message boxes: modal <dialog> elements of the page. The program waits for the
// answer while the page goes on drawing; no other event reaches the window meanwhile.
#include "UserDialogs.h"

#include <emscripten.h>
#include <string>

namespace morvane {

namespace {

EM_ASYNC_JS(int, webAsk, (const char* title, const char* text),
            { return await Morvane.ask(UTF8ToString(title), UTF8ToString(text)); });

EM_ASYNC_JS(void, webError, (const char* text), { await Morvane.error(UTF8ToString(text)); });

class PageDialogs : public UserDialogs {
public:
    bool askYesNo(Form& /*owner*/, std::string_view title, std::string_view text) override {
        return webAsk(std::string(title).c_str(), std::string(text).c_str()) != 0;
    }

    void showError(Form& /*owner*/, std::string_view text) override {
        webError(std::string(text).c_str());
    }
};

} // namespace

UserDialogs& systemDialogs() {
    static PageDialogs dialogs;
    return dialogs;
}

} // namespace morvane
