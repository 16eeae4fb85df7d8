// The editor's only window: the map view, the palette, the level fields and the commands, with
// the level being edited and the tile chosen for painting.
#pragma once

#include "CommandButton.h"
#include "Error.h"
#include "Form.h"
#include "Label.h"
#include "LevelFolder.h"
#include "MapHistory.h"
#include "MapStorage.h"
#include "OutlineShape.h"
#include "PictureBox.h"
#include "TextBox.h"
#include "TileMap.h"
#include "UserDialogs.h"
#include "VScrollBar.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

class frmMorvane {
public:
    // Lays out the controls and runs Form_Load, so the window is ready before it is shown.
    // The start folder (the directory field's first text), the dialogs and the file system are
    // the real ones unless a test passes its own.
    explicit frmMorvane(const std::string& levelFolder = defaultLevelFolder(),
                        UserDialogs& dialogs = systemDialogs(), MapStorage storage = MapStorage());

    Form& window() { return form; }
    void show() { form.show(); }

    const morvane::TileMap& tileMap() const { return TileMap; }
    std::uint8_t currentTile() const { return CurrentTile; }

    void Form_Load();
    void cmdLoad_Click();
    void cmdSave_Click();
    void cmdClear_Click();
    void ScrollBar_Change(int value);
    void ScrollBar_Scroll(int value);

    void Map_MouseDown(int Button, int Shift, float X, float Y);
    void Map_MouseMove(int Button, int Shift, float X, float Y);
    void Palet_MouseDown(int Button, int Shift, float X, float Y);
    void Palet_MouseMove(int Button, int Shift, float X, float Y);

    // Draws one cell into the map image; the caller refreshes the view.
    void DispMapTile(int X, int Y, int z);
    // Draws every cell and refreshes the view once.
    void DispMap();

    // The file of the level in the fields, or why the level names none.
    ErrorOr<std::string> GetFileName();
    void LoadMap(const std::string& Filename);
    void SaveMap(const std::string& Filename);

    // Take back the last change of the map, or make the last change taken back again, and
    // redraw the cells that change.
    void UndoMap();
    void RedoMap();

private:
    void orderTabs();
    void nameForScreenReaders();
    void connectEvents();
    void connectKeys();
    // What the toolkit reports on the map, with the strokes that make the undo steps.
    void mapPressed(int Button, int Shift, float X, float Y);
    void mapMoved(int Button, int Shift, float X, float Y);
    // Draws the cells that differ from before and refreshes the view once.
    void DispChangedTiles(const morvane::TileMap& before);
    void drawPalette();
    // Shows a failure, with the file's name shortened if it is too long to show whole.
    void report(const ErrorOr<void>& done, std::string_view name = {});

    UserDialogs& dialogs;
    morvane::TileMap TileMap;
    std::uint8_t CurrentTile = 0;
    MapStorage storage;
    MapHistory history;

    // Declared in the order they are made: each control after its parent.
    Form form;
    PictureBox tiles;
    PictureBox Holder;
    PictureBox Map;
    OutlineShape sel;
    VScrollBar ScrollBar;
    CommandButton cmdClear;
    PictureBox Palet;
    OutlineShape ShapeSel;
    Label lblCoords;
    CommandButton cmdLoad;
    CommandButton cmdSave;
    TextBox txtLvl;
    TextBox txtDir;
};

} // namespace morvane
