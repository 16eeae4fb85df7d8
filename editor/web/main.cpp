// Starts the editor on the page: its one window, which lives as long as the page, and the
// download of the level being edited.
#include "MapCodec.h"
#include "MapFileName.h"
#include "frmMorvane.h"

#include <emscripten.h>
#include <string>

namespace {

EM_JS(void, webStarted, (), { Morvane.started(); });

EM_JS(void, webDownload, (const char* name, const char* bytes, int length),
      { Morvane.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length)); });

// Nothing is torn down when main returns: the page goes on sending the window its events.
morvane::frmMorvane* window = nullptr;

} // namespace

int main() {
    window = new morvane::frmMorvane();
    window->show();
    webStarted();
    return 0;
}

// The level's file as a save writes it, named as the level field names it.
extern "C" EMSCRIPTEN_KEEPALIVE void morvane_download(const char* levelText) {
    const morvane::ErrorOr<std::string> name = morvane::GetFileName("", levelText);
    if (!name) {
        morvane::systemDialogs().showError(window->window(), name.error().message);
        return;
    }
    const std::string bytes = morvane::encodeMap(window->tileMap()) + "\r\n";
    webDownload(name->c_str(), bytes.data(), static_cast<int>(bytes.size()));
}
