// check and render over many files: each file read once, every message kept for the caller.
#include "Commands.h"

#include "FileSystem.h"
#include "LevelCheck.h"
#include "LevelFile.h"
#include "LevelImage.h"
#include "LevelLabels.h"
#include "LevelMerge.h"
#include "MapCodec.h"
#include "MapStorage.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <algorithm>
#include <cctype>
#include <sys/stat.h>

namespace morvane::tools {

namespace {

std::string findingLine(const std::string& path, const Finding& finding) {
    return path + ':' + std::to_string(finding.offset) +
           (finding.severity == Severity::Error ? ": error: " : ": warning: ") + finding.message +
           '\n';
}

// programError adds the program's prefix and the line break, so reason is passed without either.
std::string cannotRead(const std::string& path, const std::string& reason) {
    return programError("cannot read " + path + ": " + reason);
}

// On failure this adds one line to output.err, leaves level untouched and returns false, so that a
// caller with several files can go on and report each failure.
bool loadLevel(const std::string& path, TileMap& level, Output& output) {
    // Bytes past MaxLineLength are dropped rather than refused: decodeMap gets only the head, and
    // the file's full size is not looked at.
    const ErrorOr<LevelFile> file = readLevelFile(path, MaxLineLength);
    if (!file) {
        output.err += cannotRead(path, file.error().message);
        return false;
    }
    decodeMap(file->head, level);
    return true;
}

// The format Qt writes under the suffix of `out` ("png", "jpg"...); empty if it writes none.
QByteArray formatFor(const QString& out) {
    // Only the part after the last dot counts, and its case does not: "map.v2.PNG" is looked up as
    // "png".
    const QByteArray suffix = QFileInfo(out).suffix().toLower().toLatin1();
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

// The same file by device and number, however it is named (a link, another spelling).
bool isOneOf(const std::string& out, const std::vector<std::string>& paths) {
    struct stat target {};
    // A target that does not exist yet cannot be one of the files read. stat follows links, so a
    // link to a level yields the level's own device and number.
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
    // This comes before any writing, since replacing the target would destroy a level that was
    // just read.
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
    // The image is encoded in memory first, so that a failure to encode it returns before the
    // target is touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImageWriter writer(&buffer, format);
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(image)) {
        return refuse(writer.errorString().toStdString());
    }
    static const FileSystem files;
    // The view borrows the storage of bytes, which has to stay unchanged until replaceFile
    // returns.
    const ErrorOr<void> written = files.replaceFile(
        name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written) {
        return refuse(written.error().message);
    }
    return AllWell;
}

// Gives one name for each path, in the same order and without directories: "levels/cave.map"
// becomes "cave.map".
std::vector<QString> labelNames(const std::vector<std::string>& paths) {
    std::vector<QString> names;
    for (const std::string& path : paths) {
        names.push_back(QFileInfo(QFile::decodeName(path.c_str())).fileName());
    }
    return names;
}

} // namespace

std::string programError(const std::string& message) {
    return "morvane-map: " + message + '\n';
}

// A file that cannot be read does not end the run: the others are still checked, and the trouble
// is remembered for the status.
ExitStatus checkFiles(const std::vector<std::string>& paths, const CheckOptions& options,
                      Output& output) {
    bool troubled = false;
    bool failed = false;
    for (const std::string& path : paths) {
        // This limit is larger than the one in loadLevel, because the check also has to see the
        // end marker and the CR LF that may follow the longest line.
        const ErrorOr<LevelFile> file = readLevelFile(path, levelCheckLimit());
        if (!file) {
            output.err += cannotRead(path, file.error().message);
            troubled = true;
            continue;
        }
        const std::vector<Finding> findings = checkLevel(*file);
        const std::size_t shown =
            options.all ? findings.size() : std::min(findings.size(), FindingsShown);
        // The loop covers the findings that are not printed too, since an error among them must
        // still set the status. With 8 findings and no options.all, 5 are printed and "3 more" are
        // announced, but all 8 are weighed here.
        for (std::size_t i = 0; i < findings.size(); ++i) {
            if (i < shown) {
                output.out += findingLine(path, findings[i]);
            }
            failed = failed || options.strict || findings[i].severity == Severity::Error;
        }
        if (shown < findings.size()) {
            output.out += path + ": ... and " + std::to_string(findings.size() - shown) +
                          " more like these\n";
        }
        if (findings.empty() && options.verbose) {
            output.out += path + ": ok\n";
        }
    }
    // Trouble outranks FoundErrors: when one file is unreadable and another has errors, the caller
    // gets 2, not 1.
    return troubled ? Trouble : failed ? FoundErrors : AllWell;
}

ExitStatus renderFiles(const std::vector<std::string>& paths, int scale, const QString& png,
                       Output& output, bool labels) {
    std::vector<TileMap> levels(paths.size());
    bool allRead = true;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // loadLevel stands to the left of && so that it runs even after an earlier failure; the
        // other way round, only the first unreadable file would be named.
        allRead = loadLevel(paths[i], levels[i], output) && allRead;
    }
    if (!allRead) {
        return Trouble;
    }
    QImage image = levelsImage(levels, scale);
    if (labels && !image.isNull()) {
        image = labelledImage(image, labelNames(paths), scale);
    }
    // The test comes after the labelling, so that a null image from either step ends here and
    // never reaches writeImage.
    if (image.isNull()) {
        output.err += programError("the image of " + std::to_string(paths.size()) +
                                   " levels at scale " + std::to_string(scale) + " is too large");
        return Trouble;
    }
    return writeImage(image, png, paths, output);
}

ExitStatus showFile(const std::string& path, Output& output) {
    TileMap level;
    if (!loadLevel(path, level, output)) {
        return Trouble;
    }
    constexpr char Digits[] = "0123456789ABCDEF";
    for (int row = 0; row < TileMap::Rows; ++row) {
        for (int column = 0; column < TileMap::Columns; ++column) {
            // The remainder keeps the tile below TileKinds, so that each cell takes exactly one
            // digit: tile 11 prints as B.
            output.out += Digits[level.get(column, row) % TileMap::TileKinds];
        }
        output.out += '\n';
    }
    return AllWell;
}

ExitStatus mergeFiles(const std::string& base, const std::string& ours, const std::string& theirs,
                      const std::string& name, Output& output) {
    TileMap original;
    // Loaded from ours, then changed in place by mergeLevels, and finally saved over ours.
    TileMap merged;
    TileMap their;
    // Every file is read, so that each one that cannot be is named.
    bool allRead = loadLevel(base, original, output);
    allRead = loadLevel(ours, merged, output) && allRead;
    allRead = loadLevel(theirs, their, output) && allRead;
    if (!allRead) {
        return Trouble;
    }
    const std::vector<CellConflict> conflicts = mergeLevels(original, merged, their);
    // The merge is saved before any conflict is listed, so a failed save returns Trouble with
    // nothing added to output.out.
    if (const ErrorOr<void> saved = MapStorage().SaveMap(ours, merged); !saved) {
        std::string message = saved.error().message;
        // The message follows "morvane-map: " on the same line, so its first letter is made small.
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, which a plain char may hold.
        message.front() =
            static_cast<char>(std::tolower(static_cast<unsigned char>(message.front())));
        output.err += programError(message);
        return Trouble;
    }
    for (const CellConflict& cell : conflicts) {
        // The conflicts are listed under name, which may differ from ours, the path actually
        // written.
        output.out += name + ": conflict at column " + std::to_string(cell.column) + ", row " +
                      std::to_string(cell.row) + ": ours " + std::to_string(cell.ours) +
                      ", theirs " + std::to_string(cell.theirs) + ", base " +
                      std::to_string(cell.base) + '\n';
    }
    // FoundErrors here does not mean that nothing was written: the merged level is already saved,
    // with our tile in each conflicting cell.
    return conflicts.empty() ? AllWell : FoundErrors;
}

} // namespace morvane::tools
