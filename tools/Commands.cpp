// check and render over many files: each file read once, every message kept for the caller.
#include "Commands.h"

#include "LevelCheck.h"
#include "LevelFile.h"
#include "LevelImage.h"
#include "MapCodec.h"

#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>

namespace morvane::tools {

namespace {

std::string findingLine(const std::string& path, const Finding& finding) {
    return path + ':' + std::to_string(finding.offset) +
           (finding.severity == Severity::Error ? ": error: " : ": warning: ") + finding.message +
           '\n';
}

std::string cannotRead(const std::string& path, const std::string& reason) {
    return programError("cannot read " + path + ": " + reason);
}

bool loadLevel(const std::string& path, TileMap& level, Output& output) {
    LevelFile file;
    if (ReadError error = readLevelFile(path, MaxLineLength, file)) {
        output.err += cannotRead(path, *error);
        return false;
    }
    decodeMap(file.head, level);
    return true;
}

ExitStatus writePng(const QImage& image, const QString& png, Output& output) {
    QSaveFile file(png);
    QImageWriter writer(&file, "png");
    if (!file.open(QIODevice::WriteOnly) || !writer.write(image) || !file.commit()) {
        const QString reason = writer.error() != QImageWriter::UnknownError ? writer.errorString()
                                                                            : file.errorString();
        output.err +=
            programError("cannot write " + png.toStdString() + ": " + reason.toStdString());
        return Trouble;
    }
    return AllWell;
}

} // namespace

std::string programError(const std::string& message) {
    return "morvane-map: " + message + '\n';
}

ExitStatus checkFiles(const std::vector<std::string>& paths, bool strict, bool verbose,
                      Output& output) {
    bool troubled = false;
    bool failed = false;
    LevelFile file;
    for (const std::string& path : paths) {
        if (ReadError error = readLevelFile(path, levelCheckLimit(), file)) {
            output.err += cannotRead(path, *error);
            troubled = true;
            continue;
        }
        const std::vector<Finding> findings = checkLevel(file);
        for (const Finding& finding : findings) {
            output.out += findingLine(path, finding);
            failed = failed || strict || finding.severity == Severity::Error;
        }
        if (findings.empty() && verbose) {
            output.out += path + ": ok\n";
        }
    }
    return troubled ? Trouble : failed ? FoundErrors : AllWell;
}

ExitStatus renderFiles(const std::vector<std::string>& paths, int scale, const QString& png,
                       Output& output) {
    std::vector<TileMap> levels(paths.size());
    bool allRead = true;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        allRead = loadLevel(paths[i], levels[i], output) && allRead;
    }
    if (!allRead) {
        return Trouble;
    }
    const QImage image = levelsImage(levels, scale);
    if (image.isNull()) {
        output.err += programError("the image of " + std::to_string(paths.size()) +
                                   " levels at scale " + std::to_string(scale) + " is too large");
        return Trouble;
    }
    return writePng(image, png, output);
}

} // namespace morvane::tools
