// The main window: its controls, the start-up load, the Load, Save and Clear commands, the
// scrolling of the map view, the mouse editing of the map and palette, and the tile drawing.
#include "frmMorvane.h"

#include "BitBlit.h"
#include "ColourButton.h"
#include "MapFileName.h"
#include "MapStorage.h"
#include "MessageSeam.h"
#include "OutlineShape.h"
#include "PictureBox.h"
#include "TileSheet.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

namespace morvane {

namespace {

constexpr QSize ClientSize(230, 363);
constexpr int VisibleRows = 16;
constexpr int MapHeight = TileMap::Rows * TileSize;
constexpr int ViewHeight = VisibleRows * TileSize;
constexpr int PaletteTiles = 8;
constexpr int OutlineWidth = 3;
// Keeps the pointer's pixel to the corner of its 16-pixel grid square, for 0..4095.
constexpr int CursorGridMask = 0xFF0;

constexpr int LeftButton = 1;
constexpr int RightButton = 2;

const QColor HolderBackground(0, 192, 192);
const QColor MapBackground(0, 128, 128);
const QColor PaletteBackground(255, 0, 0);
const QColor CursorColour(255, 0, 0);
const QColor MarkerColour(255, 255, 0);

const QString ClearTitle = QStringLiteral("Warning!");
const QString ClearQuestion = QStringLiteral("Clear!  Are you sure?");

// A desktop theme may make a click in the track jump to the pointer; here it always pages.
class TrackClickPagesStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ScrollBar_LeftClickAbsolutePosition) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QString defaultDirectory() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\junk\\");
#else
    // "C:\junk\" names no folder here; the user's own junk folder stands in for it.
    return QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/junk/"));
#endif
}

// The label is as narrow as the design's small system font made it; the widest coordinates it
// shows on the map must still fit on one line.
void fitFontToWidth(QLabel* label, const QString& widestText) {
    QFont font = label->font();
    constexpr qreal SmallestPointSize = 6;
    while (font.pointSizeF() > SmallestPointSize &&
           QFontMetrics(font).horizontalAdvance(widestText) > label->width()) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label->setFont(font);
}

// The nearest whole pixel, ties to even, as the mouse handlers need it.
int wholePixel(float coordinate) {
    return static_cast<int>(std::lrint(coordinate));
}

} // namespace

frmMorvane::frmMorvane(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Morvane"));
    setFixedSize(ClientSize);
    createControls();
    orderTabs();
    connectEvents();
    Form_Load();
}

void frmMorvane::createControls() {
    tiles = new PictureBox(this, {TileSheetWidth, TileSize}, Qt::white);
    tiles->move(0, 360);
    tiles->hdc().setImage(loadTileSheet());
    tiles->hide();

    Holder =
        new PictureBox(this, {TileMap::Columns * TileSize, ViewHeight}, HolderBackground, true);
    Holder->move(8, 8);
    Map = new PictureBox(Holder->clientArea(), {TileMap::Columns * TileSize, MapHeight},
                         MapBackground);
    Map->move(0, 0);
    Map->setMouseTracking(true);
    sel = new OutlineShape(Map->clientArea(), CursorColour, OutlineWidth, -TileSize, 224);

    ScrollBar = new QScrollBar(Qt::Vertical, this);
    ScrollBar->setGeometry(204, 8, 16, 260);
    auto* scrollStyle = new TrackClickPagesStyle;
    scrollStyle->setParent(ScrollBar);
    ScrollBar->setStyle(scrollStyle);
    ScrollBar->setRange(0, MapHeight - ViewHeight);
    ScrollBar->setSingleStep(2 * TileSize);
    ScrollBar->setPageStep(ViewHeight);
    ScrollBar->setTracking(false);

    cmdClear = new ColourButton(this, Qt::white);
    cmdClear->setGeometry(8, 272, 9, 13);

    Palet = new PictureBox(this, {PaletteTiles * TileSize, TileSize}, PaletteBackground, true);
    Palet->move(40, 272);
    ShapeSel = new OutlineShape(Palet->clientArea(), MarkerColour, OutlineWidth, 0, 0);

    lblCoords = new QLabel(QStringLiteral("lblcoords"), this);
    lblCoords->setGeometry(176, 272, 49, 25);
    fitFontToWidth(lblCoords, QStringLiteral("X:11 Y:63"));
    lblCoords->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCoords->setWordWrap(true);

    cmdLoad = new QPushButton(QStringLiteral("Load"), this);
    cmdLoad->setGeometry(8, 304, 81, 25);
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setGeometry(96, 304, 81, 25);
    txtLvl = new QLineEdit(QStringLiteral("0"), this);
    txtLvl->setGeometry(184, 304, 41, 25);
    txtDir = new QLineEdit(defaultDirectory(), this);
    txtDir->setGeometry(8, 336, 217, 19);

    // The picture boxes and the scroll bar are tab stops, as the buttons and fields are.
    Holder->setFocusPolicy(Qt::StrongFocus);
    Map->setFocusPolicy(Qt::StrongFocus);
    Palet->setFocusPolicy(Qt::StrongFocus);
    ScrollBar->setFocusPolicy(Qt::StrongFocus);

    tiles->setObjectName(QStringLiteral("tiles"));
    Holder->setObjectName(QStringLiteral("Holder"));
    Map->setObjectName(QStringLiteral("Map"));
    sel->setObjectName(QStringLiteral("sel"));
    ScrollBar->setObjectName(QStringLiteral("ScrollBar"));
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    Palet->setObjectName(QStringLiteral("Palet"));
    ShapeSel->setObjectName(QStringLiteral("ShapeSel"));
    lblCoords->setObjectName(QStringLiteral("lblCoords"));
    cmdLoad->setObjectName(QStringLiteral("cmdLoad"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    txtLvl->setObjectName(QStringLiteral("txtLvl"));
    txtDir->setObjectName(QStringLiteral("txtDir"));
}

void frmMorvane::orderTabs() {
    QWidget* const order[] = {tiles,   Holder, Map,    ScrollBar, Palet,    cmdLoad,
                              cmdSave, txtLvl, txtDir, cmdClear,  lblCoords};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void frmMorvane::connectEvents() {
    connect(cmdLoad, &QPushButton::clicked, this, &frmMorvane::cmdLoad_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmMorvane::cmdSave_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmMorvane::cmdClear_Click);
    connect(ScrollBar, &QScrollBar::valueChanged, this, &frmMorvane::ScrollBar_Change);
    connect(ScrollBar, &QScrollBar::sliderMoved, this, &frmMorvane::ScrollBar_Scroll);
    connect(Map, &PictureBox::mouseDown, this, &frmMorvane::Map_MouseDown);
    connect(Map, &PictureBox::mouseMove, this, &frmMorvane::Map_MouseMove);
    connect(Palet, &PictureBox::mouseDown, this, &frmMorvane::Palet_MouseDown);
    connect(Palet, &PictureBox::mouseMove, this, &frmMorvane::Palet_MouseMove);
}

// ---- Start-up and commands -------------------------------------------------------------------

void frmMorvane::Form_Load() {
    drawPalette();
    if (const std::optional<std::string> name = GetFileName()) {
        LoadMap(*name);
    }
    DispMap();
}

void frmMorvane::cmdLoad_Click() {
    const std::optional<std::string> name = GetFileName();
    if (!name) {
        return;
    }
    LoadMap(*name);
    DispMap();
}

void frmMorvane::cmdSave_Click() {
    if (const std::optional<std::string> name = GetFileName()) {
        SaveMap(*name);
    }
}

void frmMorvane::cmdClear_Click() {
    if (userDialogs().askYesNo(this, ClearTitle, ClearQuestion)) {
        TileMap.clear();
    }
    DispMap();
}

void frmMorvane::ScrollBar_Change(int value) {
    Map->move(0, -value);
    // Moving the map changes the whole of what the holder shows.
    Holder->hdc().markChanged(Holder->hdc().image().rect());
    Holder->refresh();
}

void frmMorvane::ScrollBar_Scroll(int value) {
    Map->move(0, -value);
}

// ---- Map files -------------------------------------------------------------------------------

std::optional<std::string> frmMorvane::GetFileName() {
    std::string name;
    const MapStatus status =
        morvane::GetFileName(txtDir->text().toStdString(), txtLvl->text().toStdString(), name);
    report(status);
    if (status) {
        return std::nullopt;
    }
    return name;
}

void frmMorvane::LoadMap(const std::string& Filename) {
    report(storage.LoadMap(Filename, TileMap));
}

void frmMorvane::SaveMap(const std::string& Filename) {
    report(storage.SaveMap(Filename, TileMap));
}

void frmMorvane::report(const MapStatus& status) {
    if (status) {
        showError(QString::fromStdString(status->message));
    }
}

void frmMorvane::showError(const QString& text) {
    userDialogs().showError(this, text);
}

// ---- Mouse editing ---------------------------------------------------------------------------

void frmMorvane::Map_MouseDown(int Button, int /*Shift*/, float X, float Y) {
    const int column = wholePixel(X) / TileSize;
    const int row = wholePixel(Y) / TileSize;
    if (column < 0 || column >= TileMap::Columns || row < 0 || row >= TileMap::Rows) {
        return;
    }
    if (Button & LeftButton) {
        TileMap.set(column, row, CurrentTile);
        DispMapTile(column, row, TileMap.get(column, row));
        Map->refresh();
    }
    if (Button & RightButton) {
        CurrentTile = TileMap.get(column, row);
        ShapeSel->setLeft(CurrentTile * TileSize);
    }
}

void frmMorvane::Map_MouseMove(int Button, int Shift, float X, float Y) {
    const int x = wholePixel(X);
    const int y = wholePixel(Y);
    sel->setLeft(x & CursorGridMask);
    sel->setTop(y & CursorGridMask);
    lblCoords->setText(QStringLiteral("X:%1 Y:%2").arg(x / TileSize).arg(y / TileSize));
    Map_MouseDown(Button, Shift, X, Y);
}

void frmMorvane::Palet_MouseDown(int Button, int /*Shift*/, float X, float /*Y*/) {
    const int tile = wholePixel(X) / TileSize;
    if (tile >= 0 && tile < TileMap::TileKinds && (Button & (LeftButton | RightButton))) {
        CurrentTile = static_cast<std::uint8_t>(tile);
        ShapeSel->setLeft(tile * TileSize);
    }
}

void frmMorvane::Palet_MouseMove(int Button, int Shift, float X, float Y) {
    Palet_MouseDown(Button, Shift, X, Y);
}

// ---- Drawing ---------------------------------------------------------------------------------

void frmMorvane::DispMapTile(int X, int Y, int z) {
    BitBlt(Map->hdc(), TileSize * X, TileSize * Y, TileSize, TileSize, tiles->hdc(), TileSize * z,
           0, SRCCOPY);
}

void frmMorvane::DispMap() {
    for (int row = 0; row < TileMap::Rows; ++row) {
        for (int column = 0; column < TileMap::Columns; ++column) {
            DispMapTile(column, row, TileMap.get(column, row));
        }
    }
    Map->refresh();
}

void frmMorvane::drawPalette() {
    for (int i = 0; i < PaletteTiles; ++i) {
        BitBlt(Palet->hdc(), TileSize * i, 0, TileSize, TileSize, tiles->hdc(), TileSize * i, 0,
               SRCCOPY);
    }
    Palet->refresh();
}

} // namespace morvane
