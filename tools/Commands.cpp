// check and render over many files: each file read once, every message kept for the caller.
#include "Commands.h"

#include "FileSystem.h"
#include "LevelCheck.h"
#include "LevelFile.h"
#include "LevelImage.h"
#include "MapCodec.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <algorithm>
#include <sys/stat.h>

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

// The format Qt writes under the suffix of `out` ("png", "jpg"...); empty if it writes none.
QByteArray formatFor(const QString& out) {
    const QByteArray suffix = QFileInfo(out).suffix().toLower().toLatin1();
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

// The same file by device and number, however it is named (a link, another spelling).
bool isOneOf(const std::string& out, const std::vector<std::string>& paths) {
    struct stat target {};
    if (::stat(out.c_str(), &target) != 0) {
        return false;
    }
    return std::any_of(paths.begin(), paths.end(), [&](const std::string& path) {
        struct stat level {};
        return ::stat(path.c_str(), &level) == 0 && level.st_dev == target.st_dev &&
               level.st_ino == target.st_ino;
    });
}

// Written as the editor saves a level: in one step, the old file kept on failure, only a
// regular file replaced, its owner, ACL and attributes kept.
ExitStatus writeImage(const QImage& image, const QString& out,
                      const std::vector<std::string>& levels, Output& output) {
    const std::string name = QFile::encodeName(out).toStdString();
    const auto refuse = [&](const std::string& why) {
        output.err += programError("cannot write " + name + ": " + why);
        return Trouble;
    };
    if (isOneOf(name, levels)) {
        return refuse("it is one of the level files read");
    }
    const QByteArray format = formatFor(out);
    if (format.isEmpty()) {
        QStringList known;
        for (const QByteArray& each : QImageWriter::supportedImageFormats()) {
            known += QString::fromLatin1(each);
        }
        return refuse("no image format is named by its suffix \"" +
                      QFileInfo(out).suffix().toStdString() +
                      "\" (written are: " + known.join(QStringLiteral(", ")).toStdString() + ")");
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImageWriter writer(&buffer, format);
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(image)) {
        return refuse(writer.errorString().toStdString());
    }
    static const FileSystem files;
    if (SystemError error = files.replaceFile(
            name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        return refuse(*error);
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
    return writeImage(image, png, paths, output);
}

} // namespace morvane::tools
