// Starts the editor: its one window, shown until the user closes it.
#include "FormNative.h"
#include "frmMorvane.h"

int main() {
    morvane::frmMorvane window;
    window.show();
    return morvane::runMessageLoop(static_cast<morvane::FormNative&>(window.window().native()));
}
