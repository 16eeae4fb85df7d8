// Starts the editor: its one window, shown until the user closes it. "--help" and "--version"
// only print and end, before Qt starts, so they need no display; Qt reads its own options, and
// any other argument is ignored.
#include "ProgramIcon.h"
#include "frmMorvane.h"

#include <QApplication>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view Usage = R"(Usage: morvane [--help | --version] [Qt options]

Morvane edits the tile maps of a game's levels: 12 x 64 cells, each one of 16
tiles, one map file per level. The file of level N is the directory field's
text, then "map", N and ".z80". At start it loads level 0 from ~/junk/.

  --help       print this help and exit
  --version    print the version and exit

Qt's own options, such as -platform NAME or -style NAME, keep working; any other
argument is ignored. The manual page morvane(1) describes the window and the
map file format.
)";

constexpr std::string_view Version = "morvane " MORVANE_VERSION R"(
Copyright (c) 2026 Morvane developers
This is free software under the MIT licence: you may use, copy, change and pass
it on; it comes with no warranty.
)";

// The text an information option asks for, if any argument is one; the first one counts.
std::optional<std::string_view> informationAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--help") {
            return Usage;
        }
        if (argument == "--version") {
            return Version;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<std::string_view> text = informationAsked(argc, argv)) {
        std::fwrite(text->data(), 1, text->size(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    QApplication app(argc, argv);
    // Desktops that match windows to their desktop entries find it by this name. The icon is
    // drawn here, so the window carries it even where the program is not installed.
    QApplication::setDesktopFileName(QStringLiteral("morvane"));
    QApplication::setWindowIcon(morvane::programIcon());
    morvane::frmMorvane window;
    window.show();
    return app.exec();
}
