// Morvane level files (.z80) in Tiled: read and written exactly as the Morvane editor does.
// A level is one line of four-character tokens ",$HL" (H + 1 cells of tile L, in row order from
// the top left) ended by ",$FF", then CR LF.

const Columns = 12;
const Rows = 64;
const Cells = Columns * Rows;
const TileKinds = 16;
const TileSize = 16;
const TokenSize = 4;
const LongestRun = 16;
// A run of 16 cells of tile 15 would be written ",$FF", which is the end marker.
const EndMarkerTile = 15;
// Every token writes at least one cell, so the editor never reads further than this.
const LongestLine = (Cells + 1) * TokenSize;
const EndMarker = ",$FF";
const LineEnd = "\r\n";
// What the check of a file looks at: the longest line, an end marker after it and its CR LF.
const CheckedBytes = LongestLine + EndMarker.length + LineEnd.length;
// The cells of tile 15 an older writer wrote as ",$FF".
const EndMarkerRun = 16;
const SheetName = "tiles.png";
const TilesetName = "Morvane tiles";
const sheetPath = __filename.replace(/[^/\\]*$/, "") + SheetName;

// The editor's reading of a digit: 0..9, A..F and a..f; anything else reads as 0.
function digitValue(code) {
    if (code >= 0x30 && code <= 0x39) return code - 0x30;
    if (code >= 0x41 && code <= 0x46) return code - 0x41 + 10;
    if (code >= 0x61 && code <= 0x66) return code - 0x61 + 10;
    return 0;
}

// The cells in row order, as the editor loads them: it stops at the end marker (upper case
// only), after the last cell, or when the data runs out; a last group of fewer than four bytes
// is no token, and the first two characters of a group are never looked at. Also says why it
// stopped, how many cells it wrote and how many bytes it read, for the check of the file.
const Stop = { EndMarker: "end marker", LastCell: "last cell", EndOfData: "end of data" };

function decodeLevel(bytes) {
    const cells = new Array(Cells).fill(0);
    let written = 0;
    let at = 0;
    let stop = Stop.EndOfData;
    while (written < Cells && at + TokenSize <= bytes.length) {
        const high = bytes[at + 2];
        const low = bytes[at + 3];
        at += TokenSize;
        if (high === 0x46 && low === 0x46) {
            stop = Stop.EndMarker;
            break;
        }
        const tile = digitValue(low);
        for (let n = digitValue(high) + 1; n > 0 && written < Cells; --n) cells[written++] = tile;
    }
    if (written === Cells) stop = Stop.LastCell;
    return { cells: cells, stop: stop, written: written, decoded: at };
}

const HexDigits = "0123456789ABCDEF";

// Two upper-case digits for 0..255.
function hex2(value) {
    return HexDigits[value >> 4] + HexDigits[value & 15];
}

function token(length, tile) {
    return ",$" + HexDigits[length - 1] + HexDigits[tile];
}

// As the editor writes: runs cut greedily at 16 cells, at 15 for tile 15, then the end marker;
// the line without its CR LF.
function encodeLevel(cells) {
    let line = "";
    for (let p = 0; p < Cells;) {
        const tile = cells[p];
        const longest = tile === EndMarkerTile ? LongestRun - 1 : LongestRun;
        let length = 1;
        while (p + length < Cells && length < longest && cells[p + length] === tile) ++length;
        line += token(length, tile);
        p += length;
    }
    return line + EndMarker;
}

// The first of the findings `morvane-map check` prints for a file, in its words: each way the
// file differs from what the editor writes, at the offset of the group concerned.

// Bytes of the file as check shows them on one line: printable ASCII as it is, the rest escaped.
function quoted(bytes) {
    let text = "";
    for (const byte of bytes) {
        if (byte === 0x0d) text += "\\r";
        else if (byte === 0x0a) text += "\\n";
        else if (byte === 0x22 || byte === 0x5c) text += "\\" + String.fromCharCode(byte);
        else if (byte < 0x20 || byte >= 0x7f) text += "\\x" + hex2(byte);
        else text += String.fromCharCode(byte);
    }
    return "\"" + text + "\"";
}

function textOf(bytes) {
    let text = "";
    for (const byte of bytes) text += String.fromCharCode(byte);
    return text;
}

function isUpperDigit(byte) {
    return (byte >= 0x30 && byte <= 0x39) || (byte >= 0x41 && byte <= 0x46);
}

function isLowerDigit(byte) {
    return byte >= 0x61 && byte <= 0x66;
}

function cellAt(position) {
    const place = cellName(position % Columns, Math.floor(position / Columns));
    return "cell " + position + " (" + place + ")";
}

function loadsEmptyFrom(position) {
    return "the map loads as tile 0 from " + cellAt(position) + " on";
}

function bytesIgnored(count, where) {
    return count + (count === 1 ? " byte " : " bytes ") + where +
        (count === 1 ? " is ignored" : " are ignored");
}

function warningAt(offset, message) {
    return { offset: offset, severity: "warning", message: message };
}

function errorAt(offset, message) {
    return { offset: offset, severity: "error", message: message };
}

// The first finding about the characters of a group, or nothing.
function groupFinding(bytes, group) {
    const token = bytes.subarray(group, group + TokenSize);
    if (token[0] !== 0x2c || token[1] !== 0x24) {
        return warningAt(group, "group " + quoted(token) +
            " does not begin with \",$\": the editor ignores its first two characters");
    }
    const odd = [token[2], token[3]].filter((digit) => !isUpperDigit(digit));
    if (odd.length === 0) return undefined;
    const isF = (digit) => digit === 0x46 || digit === 0x66;
    if (isF(token[2]) && isF(token[3])) {
        return warningAt(group, quoted(token) +
            " is no end marker, as its digits are not upper case: it loads as 16 cells of tile 15");
    }
    const character = quoted([odd[0]]);
    if (isLowerDigit(odd[0])) {
        return warningAt(group, "lower-case digit " + character + " in " + quoted(token) +
            ": it loads as its upper-case digit");
    }
    return errorAt(group,
        character + " in " + quoted(token) + " is no hexadecimal digit: it loads as 0");
}

function isLineFeedAt(bytes, size, offset) {
    return offset + 1 === size && bytes[offset] === 0x0a;
}

// What follows the end marker or the last cell.
function lineEndFinding(bytes, size, offset) {
    if (offset >= size) return warningAt(size, "no CR LF at the end of the line");
    if (isLineFeedAt(bytes, size, offset)) {
        return warningAt(offset, "the line ends in LF without CR: the editor ignores the LF");
    }
    if (textOf(bytes.subarray(offset, offset + LineEnd.length)) !== LineEnd) {
        return warningAt(offset, bytesIgnored(size - offset, "after the end marker"));
    }
    const after = offset + LineEnd.length;
    if (after < size) return warningAt(after, bytesIgnored(size - after, "after the line end"));
    return undefined;
}

// The first finding about where decoding stopped, or nothing.
function stopFinding(bytes, size, level) {
    const end = level.decoded;
    const rest = bytes.subarray(end);
    if (level.stop === Stop.EndMarker) {
        const first = level.written;
        const marker = end - TokenSize;
        if (first + EndMarkerRun > Cells || textOf(rest.subarray(0, TokenSize)) !== EndMarker) {
            return errorAt(marker, "end marker before the last cell: " + loadsEmptyFrom(first));
        }
        return errorAt(marker, "\",$FF,$FF\" before the last cell, as an older writer ended a " +
            "run of 16 cells of tile 15: " + cellAt(first) + " to " +
            cellAt(first + EndMarkerRun - 1) +
            " were tile 15 and the cells after them were never stored; " + loadsEmptyFrom(first));
    }
    if (level.stop === Stop.EndOfData) {
        const loads = loadsEmptyFrom(level.written);
        const early = " before the last cell without an end marker: " + loads;
        if (rest.length === 0) return errorAt(end, "the file ends" + early);
        if (textOf(rest) === LineEnd) return errorAt(end, "the line ends" + early);
        return errorAt(end, "the file ends inside a group, " + quoted(rest) + ": " + loads);
    }
    if (textOf(rest.subarray(0, TokenSize)) === EndMarker) {
        return lineEndFinding(bytes, size, end + TokenSize);
    }
    if (end === size || textOf(rest.subarray(0, LineEnd.length)) === LineEnd ||
        isLineFeedAt(bytes, size, end)) {
        return warningAt(end, "no end marker after the last cell");
    }
    return warningAt(end, bytesIgnored(size - end, "after the last cell"));
}

// The first group that the editor writes otherwise for the map the file loads as, or nothing.
function ownFormFinding(bytes, line, level) {
    for (let group = 0; group < level.decoded && group < line.length; group += TokenSize) {
        const read = ",$" + hex2(digitValue(bytes[group + 2]) * TileKinds +
            digitValue(bytes[group + 3]));
        const written = line.substr(group, TokenSize);
        if (read !== written) {
            return warningAt(group, "not the editor's own form: for the same map it writes " +
                quoted(Array.from(written, (c) => c.charCodeAt(0))) + " here");
        }
    }
    return undefined;
}

// What went wrong with the whole file, where one cause explains the findings that follow, or
// nothing.
function cause(bytes, size) {
    if (bytes.every((byte) => byte === 0)) {
        return "only zero bytes" + (size > bytes.length ? " as far as the editor reads" : "") +
            ": this is not a level, and the map loads empty";
    }
    const text = textOf(bytes);
    if (text.startsWith("\xEF\xBB\xBF")) {
        return "the file begins with a byte-order mark (\\xEF\\xBB\\xBF), as some text editors " +
            "write: the editor reads it as map data, so every token after it is shifted by 3 bytes";
    }
    const first = text.indexOf(",$");
    if (first < 0) {
        return "this is not a level: nothing in it begins with \",$\" as a level's tokens do";
    }
    if (first % TokenSize !== 0 && text.substr(first + TokenSize, 2) === ",$") {
        return "tokens shifted by " + first + (first === 1 ? " byte" : " bytes") +
            ": the first \",$\" is at byte " + first +
            ", so the editor reads every group out of step";
    }
    if (!/[A-Z]/.test(text) && /[a-f]/.test(text)) {
        return "the file is all in lower case: the editor reads lower-case digits as upper-case " +
            "ones, but not \",$ff\" as the end marker";
    }
    return undefined;
}

// The first finding of check for a file of `size` bytes beginning with `bytes`, or nothing for
// a file exactly as the editor writes it.
function firstFinding(bytes, size, level) {
    if (size === 0) {
        return warningAt(0, "empty file: the editor loads an empty map and deletes the file");
    }
    const line = encodeLevel(level.cells);
    if (level.stop === Stop.LastCell && size === line.length + LineEnd.length &&
        textOf(bytes) === line + LineEnd) {
        return undefined;
    }
    const isDigit = (byte) => isUpperDigit(byte) || isLowerDigit(byte);
    let characters;
    // Any character that is no digit is an error, and check then looks no further at the form.
    let failed = level.stop !== Stop.LastCell;
    for (let group = 0; group < level.decoded; group += TokenSize) {
        characters = characters || groupFinding(bytes, group);
        failed = failed || !isDigit(bytes[group + 2]) || !isDigit(bytes[group + 3]);
    }
    // Check puts the cause before all else, an error if anything in the file is one.
    const named = cause(bytes, size);
    if (named) return (failed ? errorAt : warningAt)(0, named);
    const stop = stopFinding(bytes, size, level);
    const ownForm = failed ? undefined : ownFormFinding(bytes, line, level);
    // At one offset check names the characters first, then the stop, then the form.
    const found = [characters, stop, ownForm].filter((f) => f);
    if (found.length === 0) return warningAt(0, "not the editor's own form");
    return found.reduce((first, f) => (f.offset < first.offset ? f : first));
}

function levelTileset() {
    const tileset = new Tileset(TilesetName);
    tileset.setTileSize(TileSize, TileSize);
    tileset.image = sheetPath;
    return tileset;
}

// Why the name is no file to read or replace, or nothing for a regular file, a missing one (left
// to Tiled's own message on reading, a new file on writing) and one in a folder Tiled cannot
// list. Tiled opens files without a look at what they are, so a FIFO would block it, and it
// would replace a FIFO or a device with a regular file. Its File API cannot tell a file's kind,
// but it lists a folder's regular files (those it lists without File.System) apart from the
// rest; a link is judged by the file it leads to.
function notAFile(fileName) {
    const target = FileInfo.canonicalPath(fileName);
    const entry = target || fileName;
    const folder = FileInfo.path(entry);
    const name = FileInfo.fileName(entry);
    const all = File.AllEntries | File.System | File.Hidden | File.NoDotAndDotDot;
    if (File.directoryEntries(folder, all).indexOf(name) < 0) return undefined;
    if (!target) return "it is a link that leads to no file";
    const regular = File.Files | File.Hidden | File.NoSymLinks | File.NoDotAndDotDot;
    if (File.directoryEntries(folder, regular).indexOf(name) < 0) return "it is not a regular file";
    return undefined;
}

function refusal(fileName, action) {
    const reason = notAFile(fileName);
    return reason ? "Could not " + action + " " + fileName + ": " + reason : undefined;
}

// Tiled 1.8 shows a refusal in its window, but tiled --export-map prints only "Failed to export
// map to target file."; the console reaches its standard error.
function refuse(message) {
    console.error(message);
    return message;
}

function readLevel(fileName) {
    const refused = refusal(fileName, "load");
    // Tiled shows the message of what is thrown, in its window and on its standard error.
    if (refused) throw new Error(refused);
    const file = new BinaryFile(fileName, BinaryFile.ReadOnly);
    const size = file.size;
    const bytes = new Uint8Array(file.read(Math.min(size, CheckedBytes)));
    file.close();
    const level = decodeLevel(bytes.subarray(0, LongestLine));
    const found = firstFinding(bytes, size, level);
    if (found) {
        // As morvane-map check prints it; Tiled lists it among its issues, the console prints it
        // where Tiled runs without a window.
        const line = fileName + ":" + found.offset + ": " + found.severity + ": " + found.message;
        tiled.warn(line);
        console.warn(line);
    }

    const map = new TileMap();
    map.setSize(Columns, Rows);
    map.setTileSize(TileSize, TileSize);
    map.orientation = TileMap.Orthogonal;
    const tileset = levelTileset();
    map.addTileset(tileset);
    const layer = new TileLayer("Level");
    layer.width = Columns;
    layer.height = Rows;
    const edit = layer.edit();
    for (let p = 0; p < Cells; ++p) {
        edit.setTile(p % Columns, Math.floor(p / Columns), tileset.tile(level.cells[p]));
    }
    edit.apply();
    map.addLayer(layer);
    return map;
}

// The level tile sheet's pixels, read once.
let sheetImage;

function samePixels(a, b) {
    if (a.width === 0 || a.width !== b.width || a.height !== b.height) return false;
    for (let y = 0; y < a.height; ++y) {
        for (let x = 0; x < a.width; ++x) {
            if (a.pixel(x, y) !== b.pixel(x, y)) return false;
        }
    }
    return true;
}

// A tileset of the level tiles: 16 x 16 tiles cut without margin or spacing from an image with
// the tile sheet's pixels, whatever the tileset and the image are called and wherever the image
// is. Tiled's default name for a tileset made from tiles.png is "tiles"; a copy of the sheet
// under another name is the sheet too, and another image called tiles.png is not.
function isLevelTileset(tileset, known) {
    if (tileset.tileWidth !== TileSize || tileset.tileHeight !== TileSize ||
        tileset.margin !== 0 || tileset.tileSpacing !== 0 || !tileset.image) {
        return false;
    }
    if (!known.has(tileset.image)) {
        sheetImage = sheetImage || new Image(sheetPath);
        known.set(tileset.image, samePixels(new Image(tileset.image), sheetImage));
    }
    return known.get(tileset.image);
}

function cellName(x, y) {
    return "column " + x + ", row " + y;
}

// Why the map's size or layers cannot be a level's, or nothing.
function shapeError(map) {
    const size = "A level is 12 x 64 tiles; ";
    if (map.infinite) return size + "this map is infinite.";
    if (map.width !== Columns || map.height !== Rows) {
        return size + "this map is " + map.width + " x " + map.height + ".";
    }
    const layers = "A level has exactly one tile layer; ";
    if (map.layerCount !== 1) return layers + "this map has " + map.layerCount + " layers.";
    const layer = map.layerAt(0);
    if (!layer.isTileLayer) return layers + "the layer \"" + layer.name + "\" is none.";
    if (layer.width !== Columns || layer.height !== Rows) {
        return size + "the layer \"" + layer.name + "\" is " + layer.width + " x " +
            layer.height + ".";
    }
    return undefined;
}

// Why the cell at (x, y) cannot be a level's cell, or nothing. `known` keeps which tileset
// images are the tile sheet.
function cellError(layer, x, y, known) {
    const cell = layer.cellAt(x, y);
    if (cell.empty) return undefined;
    const tile = layer.tileAt(x, y);
    if (!tile || !isLevelTileset(tile.tileset, known) || tile.id >= TileKinds) {
        const tileset = tile ? tile.tileset.name : "?";
        return "The tile at " + cellName(x, y) + " is from the tileset \"" + tileset +
            "\"; a level's tiles come from " + SheetName + ".";
    }
    if (cell.flippedHorizontally || cell.flippedVertically || cell.flippedAntiDiagonally) {
        return "The tile at " + cellName(x, y) + " is flipped or rotated; level tiles cannot be.";
    }
    return undefined;
}

// The tile index of every cell in row order, or the reason the map cannot be a level. An
// erased cell is tile 0.
function levelCells(map) {
    const error = shapeError(map);
    if (error) return { error: error };
    const layer = map.layerAt(0);
    const cells = new Array(Cells).fill(0);
    const known = new Map();
    for (let y = 0; y < Rows; ++y) {
        for (let x = 0; x < Columns; ++x) {
            const wrong = cellError(layer, x, y, known);
            if (wrong) return { error: wrong };
            const tile = layer.tileAt(x, y);
            if (tile) cells[y * Columns + x] = tile.id;
        }
    }
    return { cells: cells };
}

// Nothing is written unless the whole map can be a level and the name is a regular file or a
// new one; Tiled shows the returned message.
function writeLevel(map, fileName) {
    const level = levelCells(map);
    if (level.error) return refuse(level.error);
    const refused = refusal(fileName, "save");
    if (refused) return refuse(refused);
    const line = encodeLevel(level.cells) + LineEnd;
    const bytes = new Uint8Array(line.length);
    for (let i = 0; i < line.length; ++i) bytes[i] = line.charCodeAt(i);
    // With Tiled's safe writing of files (its default) the bytes go to a new file beside the
    // target, which replaces it only once complete; closing without commit() removes that file.
    let file;
    try {
        file = new BinaryFile(fileName, BinaryFile.WriteOnly);
        file.write(bytes.buffer);
        file.commit();
    } catch (failure) {
        if (file) {
            try {
                file.close();
            } catch (closed) {
                // commit() closes the file even when it fails.
            }
        }
        // Tiled's message names the file and the system's reason.
        return refuse(failure.message);
    }
    return undefined;
}

tiled.registerMapFormat("morvane", {
    name: "Morvane level",
    extension: "z80",
    read: readLevel,
    write: writeLevel,
});
