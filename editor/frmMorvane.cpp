// The main window: its controls, the start-up load, the Load, Save and Clear commands, the
// scrolling of the map view, the mouse editing of the map and palette, undo and redo with the
// window's keys, and the tile drawing.
#include "frmMorvane.h"

#include "BitBlit.h"
#include "MapFileName.h"
#include "MapStorage.h"
#include "MessageText.h"
#include "TileSheet.h"

#include <cmath>

namespace morvane {

namespace {

constexpr int ClientWidth = 230;
constexpr int ClientHeight = 363;
constexpr int VisibleRows = 16;
constexpr int MapWidth = TileMap::Columns * TileSize;
constexpr int MapHeight = TileMap::Rows * TileSize;
// 16 rows of 16 pixels make 256, which is Holder's height of 260 less the 4 pixels its sunken edge
// takes.
constexpr int ViewHeight = VisibleRows * TileSize;
// Eight tiles of 16 pixels fill the 128 pixels left of Palet's width of 132 inside its sunken
// edge.
constexpr int PaletteTiles = 8;
constexpr int OutlineWidth = 3;
// Keeps the pointer's pixel to the corner of its 16-pixel grid square, for 0..4095.
constexpr int CursorGridMask = 0xFF0;

constexpr int LeftButton = 1;
constexpr int RightButton = 2;

// Where each control sits in its parent's client area.
namespace Layout {
constexpr Bounds tiles{0, 360, TileSheetWidth, TileSize};
constexpr Bounds Holder{8, 8, 196, 260};
constexpr Bounds Map{0, 0, MapWidth, MapHeight};
// Starts one tile to the left of the map, so no outline shows until the first mouse move places
// it.
constexpr Bounds sel{-TileSize, 224, TileSize, TileSize};
constexpr Bounds ScrollBar{204, 8, 16, 260};
constexpr Bounds cmdClear{8, 272, 9, 13};
constexpr Bounds Palet{40, 272, 132, 20};
constexpr Bounds ShapeSel{0, 0, TileSize, TileSize};
constexpr Bounds lblCoords{176, 272, 49, 25};
constexpr Bounds cmdLoad{8, 304, 81, 25};
constexpr Bounds cmdSave{96, 304, 81, 25};
constexpr Bounds txtLvl{184, 304, 41, 25};
constexpr Bounds txtDir{8, 336, 217, 19};
} // namespace Layout

// The scroll value is the map pixel shown at the top of the view, so the maximum puts the last row
// at the bottom. A small change is two rows, 32 pixels; a wheel set to 3 lines moves 96 pixels a
// notch.
constexpr ScrollRange MapScrolling{0, MapHeight - ViewHeight, 2 * TileSize, ViewHeight};

constexpr Rgb White{255, 255, 255};
constexpr Rgb HolderBackground{0, 192, 192};
constexpr Rgb MapBackground{0, 128, 128};
constexpr Rgb PaletteBackground{255, 0, 0};
constexpr Rgb CursorColour{255, 0, 0};
constexpr Rgb MarkerColour{255, 255, 0};

constexpr std::string_view ClearTitle = "Warning!";
constexpr std::string_view ClearQuestion = "Clear!  Are you sure?";

// The nearest whole pixel, ties to even, as the mouse handlers need it.
int wholePixel(float coordinate) {
    // In the default rounding mode 14.5 gives 14 but 15.5 gives 16, which already belongs to the
    // next tile.
    return static_cast<int>(std::lrint(coordinate));
}

} // namespace

// Members are built in the order of their declaration, not of this list, and each control needs
// its parent built first. The window keeps only a reference to dialogs, which must outlive it.
frmMorvane::frmMorvane(const std::string& levelFolder, UserDialogs& dialogs, MapStorage storage)
    : dialogs(dialogs), storage(storage), form("Morvane", ClientWidth, ClientHeight),
      tiles(form, "tiles", Layout::tiles, White),
      Holder(form, "Holder", Layout::Holder, HolderBackground, Border::SunkenSingle),
      Map(Holder, "Map", Layout::Map, MapBackground),
      sel(Map, "sel", Layout::sel, CursorColour, OutlineWidth),
      ScrollBar(form, "ScrollBar", Layout::ScrollBar, MapScrolling),
      cmdClear(form, "cmdClear", Layout::cmdClear, White),
      Palet(form, "Palet", Layout::Palet, PaletteBackground, Border::SunkenSingle),
      ShapeSel(Palet, "ShapeSel", Layout::ShapeSel, MarkerColour, OutlineWidth),
      lblCoords(form, "lblCoords", Layout::lblCoords, "lblcoords", "X:11 Y:63"),
      cmdLoad(form, "cmdLoad", Layout::cmdLoad, "Load"),
      cmdSave(form, "cmdSave", Layout::cmdSave, "Save"),
      txtLvl(form, "txtLvl", Layout::txtLvl, "0"),
      txtDir(form, "txtDir", Layout::txtDir, levelFolder) {
    // The sheet must be loaded before Form_Load, because drawing the palette and the map copies
    // from it. The box itself stays hidden and serves only as the source of those copies.
    tiles.setPicture(TileSheetPicture);
    tiles.setVisible(false);
    orderTabs();
    nameForScreenReaders();
    connectEvents();
    connectKeys();
    Form_Load();
}

void frmMorvane::orderTabs() {
    form.setTabOrder({&tiles, &Holder, &Map, &ScrollBar, &Palet, &cmdLoad, &cmdSave, &txtLvl,
                      &txtDir, &cmdClear, &lblCoords});
}

// What a screen reader calls each control; the label is named by its own caption.
void frmMorvane::nameForScreenReaders() {
    form.setAccessibleName("Morvane");
    Map.setAccessibleName("Map");
    ScrollBar.setAccessibleName("Scroll map");
    cmdClear.setAccessibleName("Clear");
    Palet.setAccessibleName("Palette");
    cmdLoad.setAccessibleName("Load");
    cmdSave.setAccessibleName("Save");
    txtLvl.setAccessibleName("Level");
    txtDir.setAccessibleName("Folder");
}

// The handlers capture this, so the window must stay at the same address while its controls can
// raise events. The map's mouse events go through mapPressed and mapMoved, which mark where
// strokes begin and end, and not straight to Map_MouseDown and Map_MouseMove.
void frmMorvane::connectEvents() {
    cmdLoad.onClick([this] { cmdLoad_Click(); });
    cmdSave.onClick([this] { cmdSave_Click(); });
    cmdClear.onClick([this] { cmdClear_Click(); });
    ScrollBar.onChange([this](int value) { ScrollBar_Change(value); });
    ScrollBar.onScroll([this](int value) { ScrollBar_Scroll(value); });
    ScrollBar.scrollWithWheelOver(Holder);
    Map.onMouseDown([this](int b, int s, float x, float y) { mapPressed(b, s, x, y); });
    Map.onMouseMove([this](int b, int s, float x, float y) { mapMoved(b, s, x, y); });
    Palet.onMouseDown([this](int b, int s, float x, float y) { Palet_MouseDown(b, s, x, y); });
    Palet.onMouseMove([this](int b, int s, float x, float y) { Palet_MouseMove(b, s, x, y); });
}

void frmMorvane::connectKeys() {
    form.onUndoKeys([this] { UndoMap(); }, [this] { RedoMap(); });
    form.onCtrlKey('S', [this] { cmdSave_Click(); });
    form.onCtrlKey('O', [this] { cmdLoad_Click(); });
}

// ---- Start-up and commands -------------------------------------------------------------------

void frmMorvane::Form_Load() {
    // The map is drawn at the end even when no file name could be made or the load failed, so the
    // view shows what TileMap holds. The load is not recorded in the history, so undo cannot go
    // back beyond it.
    drawPalette();
    if (const ErrorOr<std::string> name = GetFileName()) {
        LoadMap(*name);
    } else {
        report(name.error());
    }
    DispMap();
}

void frmMorvane::cmdLoad_Click() {
    const ErrorOr<std::string> name = GetFileName();
    if (!name) {
        return report(name.error());
    }
    // The copy must be taken before LoadMap writes into TileMap. The type is qualified because the
    // member of the same name hides it inside the class. A load that changes no cell adds no undo
    // step, though it still ends an open stroke.
    const morvane::TileMap before = TileMap;
    LoadMap(*name);
    history.changed(before, TileMap);
    DispMap();
}

void frmMorvane::cmdSave_Click() {
    if (const ErrorOr<std::string> name = GetFileName()) {
        SaveMap(*name);
    } else {
        report(name.error());
    }
}

void frmMorvane::cmdClear_Click() {
    if (dialogs.askYesNo(form, ClearTitle, ClearQuestion)) {
        const morvane::TileMap before = TileMap;
        TileMap.clear();
        history.changed(before, TileMap);
    }
    DispMap();
}

void frmMorvane::ScrollBar_Change(int value) {
    Map.move(0, -value);
    Holder.refresh();
}

void frmMorvane::ScrollBar_Scroll(int value) {
    Map.move(0, -value);
}

// ---- Map files -------------------------------------------------------------------------------

ErrorOr<std::string> frmMorvane::GetFileName() {
    // Qualified to reach the free function; the bare name would find this method again. The fields
    // are read on each call, so Load and Save use what they hold at that moment.
    return morvane::GetFileName(txtDir.text(), txtLvl.text());
}

void frmMorvane::LoadMap(const std::string& Filename) {
    // Neither redraws nor records the change: callers do that. The file name is passed on so that
    // report can shorten it within the message.
    report(storage.LoadMap(Filename, TileMap), Filename);
}

void frmMorvane::SaveMap(const std::string& Filename) {
    report(storage.SaveMap(Filename, TileMap), Filename);
}

void frmMorvane::report(const ErrorOr<void>& done, std::string_view name) {
    if (!done) {
        // Without a name the message is shown as it is, since messageAbout leaves it alone for an
        // empty name.
        dialogs.showError(form, messageAbout(done.error().message, name));
    }
}

// ---- Mouse editing ---------------------------------------------------------------------------

void frmMorvane::Map_MouseDown(int Button, int /*Shift*/, float X, float Y) {
    const int column = wholePixel(X) / TileSize;
    const int row = wholePixel(Y) / TileSize;
    // Coordinates can lie outside the map while a button is held: a pointer at x -16 gives column
    // -1 and is dropped here.
    if (column < 0 || column >= TileMap::Columns || row < 0 || row >= TileMap::Rows) {
        return;
    }
    if (Button & LeftButton) {
        // The history needs the map as it was before the cell is set. Painting a cell with the
        // tile it already has opens no step, so it also leaves the redo steps in place.
        if (TileMap.get(column, row) != CurrentTile) {
            history.changing(TileMap);
        }
        TileMap.set(column, row, CurrentTile);
        DispMapTile(column, row, TileMap.get(column, row));
        Map.refresh();
    }
    if (Button & RightButton) {
        CurrentTile = TileMap.get(column, row);
        ShapeSel.setLeft(CurrentTile * TileSize);
    }
}

void frmMorvane::Map_MouseMove(int Button, int Shift, float X, float Y) {
    const int x = wholePixel(X);
    const int y = wholePixel(Y);
    // A pointer at x 37 puts the outline at 32, the left edge of column 2.
    sel.setLeft(x & CursorGridMask);
    sel.setTop(y & CursorGridMask);
    lblCoords.setCaption("X:" + std::to_string(x / TileSize) +
                         " Y:" + std::to_string(y / TileSize));
    // On a move Button holds the buttons still down, so dragging with the left one paints cell
    // after cell, dragging with the right one picks tiles, and a plain move does neither.
    Map_MouseDown(Button, Shift, X, Y);
}

void frmMorvane::Palet_MouseDown(int Button, int /*Shift*/, float X, float /*Y*/) {
    const int tile = wholePixel(X) / TileSize;
    // X 37 chooses tile 2 and puts the marker at 32. Y is ignored, so a drag that strays above or
    // below the palette still chooses by column.
    if (tile >= 0 && tile < TileMap::TileKinds && (Button & (LeftButton | RightButton))) {
        CurrentTile = static_cast<std::uint8_t>(tile);
        ShapeSel.setLeft(tile * TileSize);
    }
}

void frmMorvane::Palet_MouseMove(int Button, int Shift, float X, float Y) {
    Palet_MouseDown(Button, Shift, X, Y);
}

// A stroke is one step of undo: the left button's press starts it, and moves add the cells they
// paint while the button is held. Without a handler for the release, the first move without the
// button ends it; so does any other change of the map, and so does undo or redo.
void frmMorvane::mapPressed(int Button, int Shift, float X, float Y) {
    // A right press leaves an open step alone, so picking a tile while the left button is held
    // does not split the stroke.
    if (Button & LeftButton) {
        history.closeStep();
    }
    Map_MouseDown(Button, Shift, X, Y);
}

void frmMorvane::mapMoved(int Button, int Shift, float X, float Y) {
    if (!(Button & LeftButton)) {
        history.closeStep();
    }
    Map_MouseMove(Button, Shift, X, Y);
}

// ---- Undo and redo ---------------------------------------------------------------------------

void frmMorvane::UndoMap() {
    // Undo overwrites TileMap, so this copy is what lets DispChangedTiles find the cells to
    // redraw.
    const morvane::TileMap before = TileMap;
    if (history.undo(TileMap)) {
        DispChangedTiles(before);
    }
}

void frmMorvane::RedoMap() {
    const morvane::TileMap before = TileMap;
    if (history.redo(TileMap)) {
        DispChangedTiles(before);
    }
}

// ---- Drawing ---------------------------------------------------------------------------------

void frmMorvane::DispMapTile(int X, int Y, int z) {
    // The sheet is a single row of tiles, so z alone sets the source position: tile 5 starts at x
    // 80.
    BitBlt(Map.hdc(), TileSize * X, TileSize * Y, TileSize, TileSize, tiles.hdc(), TileSize * z, 0,
           SRCCOPY);
}

void frmMorvane::DispMap() {
    for (int row = 0; row < TileMap::Rows; ++row) {
        for (int column = 0; column < TileMap::Columns; ++column) {
            DispMapTile(column, row, TileMap.get(column, row));
        }
    }
    Map.refresh();
}

void frmMorvane::DispChangedTiles(const morvane::TileMap& before) {
    for (int row = 0; row < TileMap::Rows; ++row) {
        for (int column = 0; column < TileMap::Columns; ++column) {
            if (TileMap.get(column, row) != before.get(column, row)) {
                DispMapTile(column, row, TileMap.get(column, row));
            }
        }
    }
    Map.refresh();
}

void frmMorvane::drawPalette() {
    // Tile i is drawn at position i, which Palet_MouseDown relies on when it turns X back into a
    // tile number.
    for (int i = 0; i < PaletteTiles; ++i) {
        BitBlt(Palet.hdc(), TileSize * i, 0, TileSize, TileSize, tiles.hdc(), TileSize * i, 0,
               SRCCOPY);
    }
    Palet.refresh();
}

} // namespace morvane
