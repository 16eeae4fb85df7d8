// The editor's only window: the map view, the palette, the level fields and the commands, with
// the level being edited and the tile chosen for painting.
#pragma once

#include "MapError.h"
#include "MapStorage.h"
#include "TileMap.h"

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace morvane {

class ColourButton;
class OutlineShape;
class PictureBox;

class frmMorvane : public QWidget {
    Q_OBJECT

public:
    // Lays out the controls and runs Form_Load, so the window is ready before it is shown.
    explicit frmMorvane(QWidget* parent = nullptr);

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

    // The file of the level in the fields, or nothing (after telling the user) when the level
    // is not a whole number.
    std::optional<std::string> GetFileName();
    void LoadMap(const std::string& Filename);
    void SaveMap(const std::string& Filename);

private:
    void createControls();
    void orderTabs();
    void connectEvents();
    void drawPalette();
    void report(const MapStatus& status);
    void showError(const QString& text);

    morvane::TileMap TileMap;
    std::uint8_t CurrentTile = 0;
    MapStorage storage;

    PictureBox* tiles = nullptr;
    PictureBox* Holder = nullptr;
    PictureBox* Map = nullptr;
    OutlineShape* sel = nullptr;
    QScrollBar* ScrollBar = nullptr;
    ColourButton* cmdClear = nullptr;
    PictureBox* Palet = nullptr;
    OutlineShape* ShapeSel = nullptr;
    QLabel* lblCoords = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSave = nullptr;
    QLineEdit* txtLvl = nullptr;
    QLineEdit* txtDir = nullptr;
};

} // namespace morvane
