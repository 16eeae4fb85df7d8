// The commands of morvane-map over lists of files, with everything they print kept as text.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace morvane::tools {

enum ExitStatus : int {
    AllWell = 0,
    FoundErrors = 1,
    Trouble = 2, // wrong usage, or a file that cannot be read or written
};

struct Output {
    std::string out;
    std::string err;
};

// Each file's findings as FILE:OFFSET: error|warning: ...; with `verbose` "FILE: ok" for a sound
// file. With `strict` a warning counts as an error for the status.
ExitStatus checkFiles(const std::vector<std::string>& paths, bool strict, bool verbose,
                      Output& output);

// One image of the levels side by side, in the format the suffix of `png` names; nothing is
// written unless every file was read, and never over one of them.
ExitStatus renderFiles(const std::vector<std::string>& paths, int scale, const QString& png,
                       Output& output);

// How an error of the program itself is shown: "morvane-map: ...".
std::string programError(const std::string& message);

} // namespace morvane::tools
