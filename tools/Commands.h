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

struct CheckOptions {
    bool strict = false;  // a warning counts as an error for the status
    bool verbose = false; // "FILE: ok" for a file the editor loads exactly as it is written
    bool all = false;     // every finding, not only the first ones of each file
};

// The findings printed for a file before the rest are only counted.
constexpr std::size_t FindingsShown = 5;

// Each file's findings as FILE:OFFSET: error|warning: ..., at most FindingsShown of them unless
// all are asked for, then "FILE: ... and N more like these".
ExitStatus checkFiles(const std::vector<std::string>& paths, const CheckOptions& options,
                      Output& output);

// One image of the levels side by side, in the format the suffix of `png` names; nothing is
// written unless every file was read, and never over one of them. With `labels` each level's
// file name is written under its picture.
ExitStatus renderFiles(const std::vector<std::string>& paths, int scale, const QString& png,
                       Output& output, bool labels = false);

// The map as the editor loads it: one line a row, one hexadecimal digit a cell.
ExitStatus showFile(const std::string& path, Output& output);

// A three-way merge of levels into `ours`, written as the editor saves. Conflicting cells keep
// our tile and are listed as "NAME: conflict at column C, row R: ...", with status FoundErrors.
ExitStatus mergeFiles(const std::string& base, const std::string& ours, const std::string& theirs,
                      const std::string& name, Output& output);

// How an error of the program itself is shown: "morvane-map: ...".
std::string programError(const std::string& message);

} // namespace morvane::tools
