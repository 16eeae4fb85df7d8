// The checks of one level file, on the decoder's own report of what it met.
#include "LevelCheck.h"

#include "Hex2.h"
#include "MapCodec.h"
#include "TileMap.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

namespace morvane::tools {

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr int EndMarkerRun = 16; // the cells of tile 15 an older writer wrote as ",$FF"

// Text from the file as it can be shown on one line: printable ASCII as it is, the rest escaped.
std::string shown(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        // A plain char may be signed; without the cast, byte 0xEF would be negative and would
        // print as more than two hexadecimal digits.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            text += "\\r";
        } else if (c == '\n') {
            // Quotes and backslashes are escaped below as well, so that a backslash from the file
            // cannot be taken for an escape made here, nor a quote for the end of the quoted text.
            text += "\\n";
        } else if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            // The longest text is four characters, such as \xEF, and the closing zero, so it fits.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text;
}

std::string quoted(std::string_view bytes) {
    return '"' + shown(bytes) + '"';
}

// Cells are numbered from 0 along each row in turn, so position TileMap::Columns is column 0 of
// row 1.
std::string cellName(int position) {
    return "cell " + std::to_string(position) + " (column " +
           std::to_string(position % TileMap::Columns) + ", row " +
           std::to_string(position / TileMap::Columns) + ")";
}

std::string loadsEmptyFrom(int position) {
    return "the map loads as tile 0 from " + cellName(position) + " on";
}

// The number picks both the noun and the verb: 1 gives "1 byte after the last cell is ignored", 3
// gives "3 bytes after the last cell are ignored".
std::string bytesIgnored(std::uint64_t bytes, std::string_view where) {
    return std::to_string(bytes) + (bytes == 1 ? " byte " : " bytes ") + std::string(where) +
           (bytes == 1 ? " is ignored" : " are ignored");
}

// Checks one file, once: run() decodes the head into grid, encodes grid again as line, and the
// check methods compare the two and add to findings. As findings and failed build up, each file
// needs a new Checker.
class Checker {
public:
    // Both file and head refer to the caller's LevelFile, which must outlive the Checker.
    explicit Checker(const LevelFile& file) : file(file), head(file.head) {}

    std::vector<Finding> run();

private:
    void warn(std::uint64_t offset, std::string message) {
        findings.push_back({offset, Severity::Warning, std::move(message)});
    }
    // Besides adding the finding, this sets failed, which makes a named cause an error in run()
    // and turns checkOwnForm off.
    void fail(std::uint64_t offset, std::string message) {
        findings.push_back({offset, Severity::Error, std::move(message)});
        failed = true;
    }
    // Gives fewer bytes than asked, or none, near the end of head. The test is needed because
    // substr throws for an offset past the end.
    std::string_view at(std::uint64_t offset, std::size_t length) const {
        return offset >= head.size() ? std::string_view() : head.substr(offset, length);
    }

    std::optional<std::string> cause() const;
    void checkCharacters();
    void checkDigits(std::size_t group, std::string_view token,
                     const std::vector<OddCharacter>& digits);
    void checkStop();
    void checkEarlyEndMarker();
    void checkEndOfData();
    void checkAfterLastCell();
    void checkLineEnd(std::uint64_t offset);
    void checkOwnForm();

    const LevelFile& file;
    std::string_view head;
    TileMap grid;
    MapDecoder decoder{grid};
    std::string line;
    std::vector<Finding> findings;
    bool failed = false;
};

std::vector<Finding> Checker::run() {
    if (file.size == 0) {
        warn(0, "empty file: the editor loads an empty map and deletes the file");
        return findings;
    }
    // Decoding comes before every check, as they all rely on where and why the decoder stopped.
    decoder.decode(head);
    line = encodeMap(grid);
    // Only a file that is byte for byte the encoded line and CR LF leaves without findings.
    // file.size is compared as well, because head may be only the start of a longer file.
    if (decoder.stop() == DecodeStop::LastCell && file.size == line.size() + LineEnd.size() &&
        head.substr(0, line.size()) == line && head.substr(line.size()) == LineEnd) {
        return findings;
    }
    // checkOwnForm has to come last, since it looks at failed, which the two checks before it may
    // set.
    checkCharacters();
    checkStop();
    checkOwnForm();
    // The file is known to differ by now, so something must be reported: an empty result would
    // tell the caller that it matches exactly.
    if (findings.empty()) {
        warn(0, "not the editor's own form");
    }
    // The sort is stable, so findings at the same offset keep the order in which the checks added
    // them.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
    // The cause is inserted after the sort, so that it stands ahead of other findings at offset 0.
    if (std::optional<std::string> named = cause()) {
        findings.insert(findings.begin(),
                        {0, failed ? Severity::Error : Severity::Warning, std::move(*named)});
    }
    return findings;
}

// What went wrong with the whole file, where one cause explains the findings that follow.
std::optional<std::string> Checker::cause() const {
    if (head.find_first_not_of('\0') == std::string_view::npos) {
        return "only zero bytes" +
               std::string(file.size > head.size() ? " as far as the editor reads" : "") +
               ": this is not a level, and the map loads empty";
    }
    // Tested before the shifted tokens below: the mark is three bytes long, so such a file would
    // otherwise be described only as shifted by 3 bytes.
    if (head.starts_with(ByteOrderMark)) {
        return "the file begins with a byte-order mark (\\xEF\\xBB\\xBF), as some text editors "
               "write: the editor reads it as map data, so every token after it is shifted by 3 "
               "bytes";
    }
    const std::size_t firstToken = head.find(",$");
    if (firstToken == std::string_view::npos) {
        return "this is not a level: nothing in it begins with \",$\" as a level's tokens do";
    }
    // One stray ",$" is not enough; a second must follow exactly one token later. With tokens of 4
    // bytes, a first ",$" at byte 3 and another at byte 7 mean a shift by 3, while a first one at
    // byte 4 is in step and is not named here.
    if (firstToken % TokenSize != 0 && at(firstToken + TokenSize, 2) == ",$") {
        const std::string bytes = std::to_string(firstToken);
        return "tokens shifted by " + bytes + (firstToken == 1 ? " byte" : " bytes") +
               ": the first \",$\" is at byte " + bytes +
               ", so the editor reads every group out of step";
    }
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto isLowerDigit = [](char c) { return c >= 'a' && c <= 'f'; };
    // Both tests are needed: a file whose digits are all 0 to 9 has no upper-case letters either,
    // but is not in lower case.
    if (std::none_of(head.begin(), head.end(), isUpper) &&
        std::any_of(head.begin(), head.end(), isLowerDigit)) {
        return std::string("the file is all in lower case: the editor reads lower-case digits as "
                           "upper-case ones, but not \",$ff\" as the end marker");
    }
    return std::nullopt;
}

void Checker::checkCharacters() {
    // Only the bytes the decoder used are examined; what lies after them is left to checkStop.
    const std::vector<OddCharacter> odd = oddCharacters(head.substr(0, decoder.bytesDecoded()));
    for (std::size_t i = 0; i < odd.size();) {
        // The division rounds down to the start of the group: with tokens of 4 bytes, offset 10
        // belongs to the group at 8.
        const std::size_t group = odd[i].offset / TokenSize * TokenSize;
        const std::string_view token = head.substr(group, TokenSize);
        std::vector<OddCharacter> digits;
        // This loop alone advances i. It takes at least one character each time, as odd[i] lies in
        // its own group, so the outer loop ends.
        for (; i < odd.size() && odd[i].offset / TokenSize * TokenSize == group; ++i) {
            if (odd[i].oddity == Oddity::NotTokenStart) {
                warn(group, "group " + quoted(token) +
                                " does not begin with \",$\": the editor ignores its first two "
                                "characters");
            } else {
                digits.push_back(odd[i]);
            }
        }
        checkDigits(group, token, digits);
    }
}

// token must be a whole group, as its third and fourth characters are read without a length test.
void Checker::checkDigits(std::size_t group, std::string_view token,
                          const std::vector<OddCharacter>& digits) {
    const bool looksLikeEndMarker =
        (token[2] == 'f' || token[2] == 'F') && (token[3] == 'f' || token[3] == 'F');
    // An odd digit in such a group can only be a lower-case f, as in ",$ff" or ",$Ff". One warning
    // about the lost end marker replaces one for each digit.
    if (looksLikeEndMarker && !digits.empty()) {
        warn(group, quoted(token) + " is no end marker, as its digits are not upper case: it " +
                        "loads as 16 cells of tile 15");
        return;
    }
    for (const OddCharacter& digit : digits) {
        const std::string character = quoted(std::string_view(&digit.character, 1));
        // A lower-case digit keeps its value and is a warning; any other odd character changes the
        // cells loaded and is an error.
        if (digit.oddity == Oddity::LowerCaseDigit) {
            warn(group, "lower-case digit " + character + " in " + quoted(token) +
                            ": it loads as its upper-case digit");
        } else {
            fail(group,
                 character + " in " + quoted(token) + " is no hexadecimal digit: it loads as 0");
        }
    }
}

void Checker::checkStop() {
    switch (decoder.stop()) {
    case DecodeStop::EndMarker:
        checkEarlyEndMarker();
        break;
    case DecodeStop::EndOfData:
        checkEndOfData();
        break;
    case DecodeStop::LastCell:
        checkAfterLastCell();
        break;
    }
}

// The file's end marker comes before the last cell: the rest of the map loads as tile 0.
void Checker::checkEarlyEndMarker() {
    // The count of cells written is also the number of the first cell that was not.
    const int first = decoder.cellsWritten();
    // bytesDecoded already includes the marker, so one token is taken off: 12 bytes decoded put a
    // 4-byte marker at 8.
    const std::uint64_t marker = decoder.bytesDecoded() - TokenSize;
    // Two markers in a row count as the older form only if 16 more cells fit in the map. With 32
    // cells written, cells 32 to 47 are the lost run.
    const bool olderWriter = first + EndMarkerRun <= TileMap::Cells &&
                             at(decoder.bytesDecoded(), TokenSize) == EndMarker;
    if (!olderWriter) {
        fail(marker, "end marker before the last cell: " + loadsEmptyFrom(first));
        checkLineEnd(decoder.bytesDecoded());
        return;
    }
    fail(marker, "\",$FF,$FF\" before the last cell, as an older writer ended a run of 16 cells "
                 "of tile 15: " +
                     cellName(first) + " to " + cellName(first + EndMarkerRun - 1) +
                     " were tile 15 and the cells after them were never stored; " +
                     loadsEmptyFrom(first));
    // The second marker belongs to the older form, so the line end is looked for one token further
    // on.
    checkLineEnd(decoder.bytesDecoded() + TokenSize);
}

void Checker::checkEndOfData() {
    const std::uint64_t end = decoder.bytesDecoded();
    const std::string_view rest = head.substr(end);
    const std::string loads = loadsEmptyFrom(decoder.cellsWritten());
    if (rest.empty()) {
        fail(end, "the file ends before the last cell without an end marker: " + loads);
    } else if (rest == LineEnd) {
        fail(end, "the line ends before the last cell without an end marker: " + loads);
    } else {
        fail(end, "the file ends inside a group, " + quoted(rest) + ": " + loads);
    }
}

void Checker::checkAfterLastCell() {
    const std::uint64_t end = decoder.bytesDecoded();
    if (at(end, TokenSize) == EndMarker) {
        checkLineEnd(end + TokenSize);
        return;
    }
    const std::string_view rest = at(end, LineEnd.size());
    // These are the endings with nothing but a line end, or nothing at all, after the cells. A
    // lone LF counts only as the file's last byte; anything else is reported below as ignored
    // bytes.
    if (end == file.size || rest == LineEnd || (end + 1 == file.size && rest == "\n")) {
        warn(end, "no end marker after the last cell");
        // This may add a second finding at the same offset: a file that stops right after its last
        // cell lacks both the end marker and the CR LF.
        checkLineEnd(end);
        return;
    }
    // The count uses file.size, not head.size(), so that it includes bytes beyond the part that
    // was read.
    warn(end, bytesIgnored(file.size - end, "after the last cell"));
}

// offset is where the CR LF should begin. The cases exclude each other, so at most one finding is
// added, and none when CR LF is exactly the end of the file.
void Checker::checkLineEnd(std::uint64_t offset) {
    if (offset >= file.size) {
        warn(file.size, "no CR LF at the end of the line");
    } else if (offset + 1 == file.size && at(offset, 1) == "\n") {
        warn(offset, "the line ends in LF without CR: the editor ignores the LF");
    } else if (at(offset, LineEnd.size()) != LineEnd) {
        warn(offset, bytesIgnored(file.size - offset, "after the end marker"));
    } else if (offset + LineEnd.size() < file.size) {
        const std::uint64_t after = offset + LineEnd.size();
        warn(after, bytesIgnored(file.size - after, "after the line end"));
    }
}

// A whole map that the editor writes with other tokens: the first group that differs, read as
// the decoder reads it, with what the editor writes in its place.
void Checker::checkOwnForm() {
    // After an error or an early stop the grid is not the map the file was meant to hold, so
    // comparing tokens would only repeat the damage already reported.
    if (failed || decoder.stop() != DecodeStop::LastCell) {
        return;
    }
    for (std::size_t group = 0; group < decoder.bytesDecoded() && group < line.size();
         group += TokenSize) {
        // The group is rebuilt from its digit values, so that one differing only in letter case or
        // in its first two characters, which checkCharacters has reported, is not reported again:
        // ",$3a" is compared as ",$3A".
        const std::string read = ",$" + hex2(digitValue(head[group + 2]) * TileMap::TileKinds +
                                             digitValue(head[group + 3]));
        const std::string_view written = std::string_view(line).substr(group, TokenSize);
        if (read != written) {
            warn(group, "not the editor's own form: for the same map it writes " + quoted(written) +
                            " here");
            // Only the first difference is reported, since after it the same offset in the two
            // lines may stand for different cells.
            return;
        }
    }
}

} // namespace

std::size_t levelCheckLimit() {
    return MaxLineLength + EndMarker.size() + LineEnd.size();
}

std::vector<Finding> checkLevel(const LevelFile& file) {
    // The temporary Checker lives until run() has returned its findings, and these own their text,
    // so nothing in the result refers back to file.
    return Checker(file).run();
}

} // namespace morvane::tools
