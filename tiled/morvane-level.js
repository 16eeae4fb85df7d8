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
const LineEnd = "\r\n";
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
// is no token, and the first two characters of a group are never looked at.
function decodeLevel(bytes) {
    const cells = new Array(Cells).fill(0);
    let written = 0;
    for (let at = 0; written < Cells && at + TokenSize <= bytes.length; at += TokenSize) {
        const high = bytes[at + 2];
        const low = bytes[at + 3];
        if (high === 0x46 && low === 0x46) break;
        const tile = digitValue(low);
        for (let n = digitValue(high) + 1; n > 0 && written < Cells; --n) cells[written++] = tile;
    }
    return cells;
}

const HexDigits = "0123456789ABCDEF";

function token(length, tile) {
    return ",$" + HexDigits[length - 1] + HexDigits[tile];
}

// As the editor writes: runs cut greedily at 16 cells, at 15 for tile 15, then the end marker.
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
    return line + ",$FF" + LineEnd;
}

function levelTileset() {
    const tileset = new Tileset(TilesetName);
    tileset.setTileSize(TileSize, TileSize);
    tileset.image = sheetPath;
    return tileset;
}

function readLevel(fileName) {
    const file = new BinaryFile(fileName, BinaryFile.ReadOnly);
    const bytes = new Uint8Array(file.read(Math.min(file.size, LongestLine)));
    file.close();
    const cells = decodeLevel(bytes);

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
        edit.setTile(p % Columns, Math.floor(p / Columns), tileset.tile(cells[p]));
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

// Nothing is written unless the whole map can be a level; Tiled shows the returned message.
function writeLevel(map, fileName) {
    const level = levelCells(map);
    if (level.error) {
        // Tiled 1.8 shows the returned text in its window, but tiled --export-map prints only
        // "Failed to export map to target file."; the console reaches its standard error.
        console.error(level.error);
        return level.error;
    }
    const line = encodeLevel(level.cells);
    const bytes = new Uint8Array(line.length);
    for (let i = 0; i < line.length; ++i) bytes[i] = line.charCodeAt(i);
    const file = new BinaryFile(fileName, BinaryFile.WriteOnly);
    file.write(bytes.buffer);
    file.commit();
    return undefined;
}

tiled.registerMapFormat("morvane", {
    name: "Morvane level",
    extension: "z80",
    read: readLevel,
    write: writeLevel,
});
