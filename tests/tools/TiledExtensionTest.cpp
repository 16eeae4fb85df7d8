// The Tiled extension against the real Tiled, with the extension installed in a home of its own:
// Tiled reads level files as the editor does (its TMX, drawn by tmxrasterizer, is morvane-map's
// image) and warns of a damaged one as morvane-map check does, writes exactly what our encoder
// writes from any tileset of the tile sheet, refuses maps that cannot be levels, and leaves
// alone what is not a regular file.
#include "CaseName.h"
#include "MapCodec.h"
#include "MapTestSupport.h"
#include "ProgramRun.h"
#include "TileMap.h"
#include "WindowTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace morvane {
namespace {

using test::ProgramRun;
using test::repeated;
using test::runProgram;

// Tiled with the extension in a temporary home, on the offscreen platform.
class TiledHome {
public:
    // Builds the home before any program starts. The programs see it through the environment copy
    // handed to them by run, so the test process keeps its own HOME and configuration.
    TiledHome() {
        EXPECT_TRUE(home.isValid() && work.isValid());
        const QString extensions = home.filePath(QStringLiteral(".config/tiled/extensions"));
        EXPECT_TRUE(QDir().mkpath(extensions));
        // This makes a symbolic link, so the folder that holds it has to exist first, and Tiled
        // loads the extension straight from the source folder.
        EXPECT_TRUE(QFile::link(QStringLiteral(MORVANE_TILED_EXTENSION_DIR),
                                extensions + QStringLiteral("/morvane")));
        EXPECT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("runtime"))));
        // The XDG rules want the runtime folder to be accessible to its owner alone, which mkpath
        // does not ensure.
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           home.filePath(QStringLiteral("runtime")));
        // Qt's offscreen platform lets Tiled and tmxrasterizer run on a machine without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    QString path(const QString& name) const { return work.filePath(name); }

    // Programs start in the work folder, so a bare name such as level.z80 in the arguments means
    // the file that write put there.
    ProgramRun run(const QString& program, const QStringList& arguments) const {
        return runProgram(program, arguments, work.path(), environment);
    }
    // Bounded, so that a Tiled blocked on a FIFO fails the test (status 124) instead of hanging.
    ProgramRun exportMap(const QString& from, const QString& to) const {
        // timeout ends Tiled after 20 seconds and kills it 5 seconds later if it is still there.
        // Those 25 seconds stay below the 60 that runProgram waits, so a blocked Tiled is reported
        // by status and not as a failure to finish.
        return run(QStringLiteral("timeout"),
                   {QStringLiteral("--kill-after=5"), QStringLiteral("20"), QStringLiteral("tiled"),
                    QStringLiteral("--export-map"), path(from), path(to)});
    }

    // Replaces what the file held. A failed assertion leaves this helper but not the test that
    // called it, which goes on and fails at its own checks.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The tile sheet as `name`; with `changedPixel`, the pixel there in the top row differs.
    void writeSheet(const QString& name, int changedPixel = -1) const {
        // A fixed format with 32 bits a pixel lets setPixel store the exact colour computed below,
        // which an image with a palette would not.
        QImage sheet = QImage(QStringLiteral(MORVANE_TILED_EXTENSION_DIR "/tiles.png"))
                           .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(sheet.size(), QSize(256, 16));
        if (changedPixel >= 0) {
            // Flips the lowest bit of red, green and blue and leaves alpha alone, so the colour
            // differs by one step in each channel: 0xFF000000 becomes 0xFF010101.
            sheet.setPixel(changedPixel, 0, sheet.pixel(changedPixel, 0) ^ 0x00010101);
        }
        // Names may contain a folder, such as art/floor.png, and saving an image does not create
        // it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(name)).path()));
        ASSERT_TRUE(sheet.save(path(name)));
    }
    // A file that cannot be opened is recorded as a failure and reads as empty, so the caller's
    // comparison still runs.
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

private:
    // Both folders are deleted with this object, so paths from path() are good only while the
    // TiledHome lives.
    QTemporaryDir home;
    QTemporaryDir work;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

// Tile 15 in `count` cells from cell 100 on, tile 2 just before and after them, 0 elsewhere.
TileMap fifteens(int count) {
    // A group's first digit is the run's length less one and its second the tile, so 16 cells of
    // tile 15 would spell $FF, the end marker. Counts of 15, 16, 17 and 32 lie around that case,
    // and the tile 2 on both sides fixes where the run starts and ends.
    return test::gridOf({{99, 1, 2}, {100, count, 15}, {100 + count, 1, 2}});
}

// The generator is created anew with a fixed seed, so a grid does not depend on which others were
// made before it, and a failure can be repeated.
TileMap randomGrid(TileMap (*make)(std::mt19937&)) {
    std::mt19937 random(20261222);
    return make(random);
}

struct GridCase {
    const char* name;
    TileMap grid;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in messages instead
// of the bytes of the grid.
void PrintTo(const GridCase& c, std::ostream* out) {
    *out << c.name;
}

// Shared by the suites for both directions, so a grid that Tiled writes correctly is also read
// back from our encoder's form.
const auto Grids = ::testing::Values(
    GridCase{"AllZero", TileMap()}, GridCase{"RandomTiles", randomGrid(test::randomTiles)},
    GridCase{"LongRuns", randomGrid(test::randomLongRuns)},
    GridCase{"FifteenFifteens", fifteens(15)}, GridCase{"SixteenFifteens", fifteens(16)},
    GridCase{"SeventeenFifteens", fifteens(17)}, GridCase{"ThirtyTwoFifteens", fifteens(32)},
    GridCase{"AllFifteen", test::gridOf({{0, TileMap::Cells, 15}})});

// A tileset element of 16 tiles of 16 x 16 from the image `source`, 256 x 16 pixels.
QString tilesetOf(int firstGid, const QString& name, const QString& source) {
    // The two strings go in with one call of arg, which fills %2 and %3 in a single pass. With
    // separate calls, a percent sign and digit inside the name would be taken for a placeholder.
    return QStringLiteral(" <tileset firstgid=\"%1\" name=\"%2\" tilewidth=\"16\" "
                          "tileheight=\"16\" tilecount=\"16\" columns=\"16\">\n"
                          "  <image source=\"%3\" width=\"256\" height=\"16\"/>\n"
                          " </tileset>\n")
        .arg(firstGid)
        .arg(name, source);
}

// The tileset a level opens with: the installed tile sheet.
const QString OurTileset = tilesetOf(1, QStringLiteral("Morvane tiles"),
                                     QStringLiteral(MORVANE_TILED_EXTENSION_DIR "/tiles.png"));

// A TMX map with the given CSV layers; with our tileset, gid n + 1 is tile n.
QByteArray tmx(int columns, int rows, const QStringList& layers,
               const QString& tilesets = OurTileset) {
    QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" "
                       "width=\"%1\" height=\"%2\" tilewidth=\"16\" tileheight=\"16\" "
                       "infinite=\"0\" nextlayerid=\"9\" nextobjectid=\"1\">\n")
            .arg(columns)
            .arg(rows);
    // The tilesets come before the layers because the cells' gids mean something only in relation
    // to their first gids.
    text += tilesets;
    for (int i = 0; i < layers.size(); ++i) {
        // Layer numbers start at 1 and have to stay below the nextlayerid of 9 in the header. Each
        // layer takes the map's size, so the CSV has to hold columns x rows entries.
        text += QStringLiteral(" <layer id=\"%1\" name=\"Layer %1\" width=\"%2\" height=\"%3\">\n"
                               "  <data encoding=\"csv\">%4</data>\n </layer>\n")
                    .arg(i + 1)
                    .arg(columns)
                    .arg(rows)
                    .arg(layers[i]);
    }
    return (text + QStringLiteral("</map>\n")).toUtf8();
}

// Cells go row by row, 12 to a row. In TMX gid 0 is an empty cell, so tile 0 is written as 1 and
// tile 15 as 16.
QString csvOf(const TileMap& grid) {
    QStringList gids;
    for (int p = 0; p < TileMap::Cells; ++p) {
        gids << QString::number(grid.atPosition(p) + 1);
    }
    return gids.join(QLatin1Char(','));
}

class TiledWrites : public ::testing::TestWithParam<GridCase> {};

TEST_P(TiledWrites, ExactlyWhatOurEncoderWrites) {
    const TileMap& grid = GetParam().grid;
    TiledHome tiled;
    tiled.write(QStringLiteral("level.tmx"), tmx(TileMap::Columns, TileMap::Rows, {csvOf(grid)}));

    const ProgramRun run =
        tiled.exportMap(QStringLiteral("level.tmx"), QStringLiteral("level.z80"));

    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The comparison is byte for byte. encodeMap returns the line without its end, so CR LF is
    // added here.
    EXPECT_EQ(tiled.read(QStringLiteral("level.z80")).toStdString(), encodeMap(grid) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Grids, TiledWrites, Grids,
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TiledWrites, AnErasedCellAsTileZero) {
    TiledHome tiled;
    QStringList gids;
    for (int p = 0; p < TileMap::Cells; ++p) {
        // Cells 0 to 19 are erased except cell 5, which holds tile 1; from cell 20 on, tile 0 is
        // really there.
        gids << (p == 5 ? QStringLiteral("2") : p < 20 ? QStringLiteral("0") : QStringLiteral("1"));
    }
    tiled.write(QStringLiteral("level.tmx"),
                tmx(TileMap::Columns, TileMap::Rows, {gids.join(QLatin1Char(','))}));

    const ProgramRun run =
        tiled.exportMap(QStringLiteral("level.tmx"), QStringLiteral("level.z80"));

    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The erased cells join the real tile 0 in one run: 5 cells, one cell of tile 1, then 47 x 16
    // + 10 = 762 cells, which makes 768. A writer that told the two apart would break the run at
    // cell 20.
    EXPECT_EQ(tiled.read(QStringLiteral("level.z80")).toStdString(),
              ",$40,$01" + repeated(",$F0", 47) + ",$90,$FF\r\n");
}

// Tiled draws the map it read from a level file, as tmxrasterizer renders its TMX export.
QImage tiledImage(const TiledHome& tiled, const std::string& level) {
    // The level stays in the work folder under this name, and toolImage draws it from there
    // afterwards.
    tiled.write(QStringLiteral("level.z80"), QByteArray::fromStdString(level));
    const ProgramRun exported =
        tiled.exportMap(QStringLiteral("level.z80"), QStringLiteral("level.tmx"));
    EXPECT_EQ(exported.status, 0) << exported.err.toStdString();
    const ProgramRun drawn =
        tiled.run(QStringLiteral("tmxrasterizer"), {tiled.path(QStringLiteral("level.tmx")),
                                                    tiled.path(QStringLiteral("tiled.png"))});
    EXPECT_EQ(drawn.status, 0) << drawn.err.toStdString();
    // A common pixel format keeps a difference in how the two programs store their PNG from
    // counting as a difference in the picture. A missing file gives a null image, which
    // expectSamePixels rejects by its size.
    return QImage(tiled.path(QStringLiteral("tiled.png"))).convertToFormat(QImage::Format_RGB32);
}

// Needs the level.z80 that tiledImage wrote, so it has to be called after it on the same
// TiledHome.
QImage toolImage(const TiledHome& tiled) {
    const ProgramRun drawn =
        tiled.run(QStringLiteral(MORVANE_MAP_TOOL), {QStringLiteral("render"), QStringLiteral("-o"),
                                                     tiled.path(QStringLiteral("ours.png")),
                                                     tiled.path(QStringLiteral("level.z80"))});
    EXPECT_EQ(drawn.status, 0) << drawn.err.toStdString();
    return QImage(tiled.path(QStringLiteral("ours.png"))).convertToFormat(QImage::Format_RGB32);
}

void expectSamePixels(const QImage& actual, const QImage& expected) {
    // 12 x 64 tiles of 16 pixels. Naming the size, and not just comparing the two, keeps a pair of
    // null images from passing as equal.
    ASSERT_EQ(actual.size(), QSize(192, 1024));
    test::expectSameImage(actual, expected);
}

class TiledReadsOurs : public ::testing::TestWithParam<GridCase> {};

TEST_P(TiledReadsOurs, AsMorvaneMapDrawsIt) {
    TiledHome tiled;
    // Kept as a statement of its own: as two arguments of one call the drawings could run in
    // either order, and toolImage might find no level.
    const QImage image = tiledImage(tiled, encodeMap(GetParam().grid) + "\r\n");
    expectSamePixels(image, toolImage(tiled));
}

INSTANTIATE_TEST_SUITE_P(Grids, TiledReadsOurs, Grids,
                         [](const auto& info) { return std::string(info.param.name); });

struct FileCase {
    const char* name;
    std::string file;
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class TiledReadsDamaged : public ::testing::TestWithParam<FileCase> {};

// Tiled's reading of damaged files against the core's decoder, through morvane-map.
TEST_P(TiledReadsDamaged, AsTheEditorLoadsIt) {
    TiledHome tiled;
    // tiledImage also expects status 0 from the export, so a damaged file has to open and not just
    // look right.
    const QImage image = tiledImage(tiled, GetParam().file);
    expectSamePixels(image, toolImage(tiled));
}

// In MoreThanAllCells the first 48 groups fill 47 x 16 + 15 = 767 cells, so $F5 finds one cell
// left for its sixteen and $F6 none. In EarlyEndMarker the map ends after 3 + 4 = 7 cells, and the
// $F3 behind the marker must not show.
INSTANTIATE_TEST_SUITE_P(
    Files, TiledReadsDamaged,
    ::testing::Values(FileCase{"EarlyEndMarker", ",$21,$32,$FF,$F3\r\n"},
                      FileCase{"OlderWritersEnd", ",$F1,$FF,$FF\r\n"},
                      FileCase{"LowerCaseDigits", ",$1b,$ff,$a2,$05,$FF\r\n"},
                      FileCase{"NotDigits", ",$3g,$z1,$\r\n,$25\r\n"},
                      FileCase{"FirstTwoCharactersIgnored", "xy31??F6,$15"},
                      FileCase{"MoreThanAllCells", repeated(",$F3", 47) + ",$E4,$F5,$F6,$FF\r\n"},
                      FileCase{"TruncatedGroup", ",$A1,$5"}, FileCase{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    QByteArray map;
    // The full text without the "qml: " that precedes it on standard error.
    std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

// The number of cells is a parameter so that a map of the wrong size can still have a layer that
// matches its own header, such as 12 x 63 = 756 cells.
QString allTile(int tile, int cells) {
    QStringList gids;
    for (int p = 0; p < cells; ++p) {
        gids << QString::number(tile + 1);
    }
    return gids.join(QLatin1Char(','));
}

// Tile `tile` everywhere (its gid in our tileset) but `gid` at `position`.
QString withGid(int position, const QString& gid, int tile = 1) {
    // The gid is passed as text because one with a flip flag, such as 2147483650, does not fit an
    // int. The position has to be from 0 to 767, as the list has no entry beyond that.
    QStringList gids = allTile(tile, TileMap::Cells).split(QLatin1Char(','));
    gids[position] = gid;
    return gids.join(QLatin1Char(','));
}

// Another image called tiles.png, beside the map: the tile sheet but for one pixel.
const QString OtherSheet = QStringLiteral("other/tiles.png");
// Our tileset takes gids 1 to 16, so this one starts at 17 and gid 20 is its tile 3.
const QString ForeignTileset = tilesetOf(17, QStringLiteral("Forest"), OtherSheet);

class TiledRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TiledRefuses, NamesWhatIsWrongAndWritesNothing) {
    const RefusalCase& c = GetParam();
    TiledHome tiled;
    // Pixel 100 of the top row lies in tile 6 (100 / 16), while the map uses tile 3 of this sheet.
    // The image as a whole has to match the tile sheet, not merely the tile in use.
    tiled.writeSheet(OtherSheet, 100);
    tiled.write(QStringLiteral("level.tmx"), c.map);
    // An existing level shows that a refused export neither empties nor replaces the file.
    tiled.write(QStringLiteral("level.z80"), "old level");

    const ProgramRun run =
        tiled.exportMap(QStringLiteral("level.tmx"), QStringLiteral("level.z80"));

    EXPECT_NE(run.status, 0);
    // Searching for the prefix and the line feed along with the message means that extra words
    // before or after it fail the test.
    EXPECT_NE(run.err.toStdString().find("qml: " + c.message + "\n"), std::string::npos)
        << run.err.toStdString();
    EXPECT_EQ(tiled.read(QStringLiteral("level.z80")), "old level");
}

// Cell 101 is 8 x 12 + 5, hence column 5, row 8, and cell 767 is the last one, column 11, row 63.
// The gid 2147483650 is 2^31 + 2: the top bit is TMX's flag for a horizontal flip, and the 2 below
// it is tile 1 of our tileset.
INSTANTIATE_TEST_SUITE_P(
    Maps, TiledRefuses,
    ::testing::Values(
        RefusalCase{"SecondLayer",
                    tmx(12, 64, {allTile(1, TileMap::Cells), allTile(2, TileMap::Cells)}),
                    "A level has exactly one tile layer; this map has 2 layers."},
        RefusalCase{"WrongSize", tmx(12, 63, {allTile(1, 12 * 63)}),
                    "A level is 12 x 64 tiles; this map is 12 x 63."},
        RefusalCase{"ForeignTile",
                    tmx(12, 64, {withGid(101, QStringLiteral("20"))}, OurTileset + ForeignTileset),
                    "The tile at column 5, row 8 is from the tileset \"Forest\"; a level's tiles "
                    "come from tiles.png."},
        RefusalCase{"FlippedTile", tmx(12, 64, {withGid(767, QStringLiteral("2147483650"))}),
                    "The tile at column 11, row 63 is flipped or rotated; level tiles cannot be."}),
    [](const auto& info) { return std::string(info.param.name); });

// Tile 1 everywhere but tile 2 in cell 5, as the editor writes it.
const std::string TwoInCellFive = ",$41,$02" + repeated(",$F1", 47) + ",$91,$FF\r\n";

// A map drawn from the tile sheet, whatever its tileset is called or where its image is: tile 1
// everywhere but tile 2 in cell 5.
struct SheetCase : test::NamedCase {
    // One or more TMX tileset elements, put into the map as they stand; the gids in cells have to
    // suit their first gids.
    QString tilesets;
    QString cells;
};

class TiledWritesFromTheSheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(TiledWritesFromTheSheet, AsALevel) {
    const SheetCase& c = GetParam();
    TiledHome tiled;
    // The images and the tileset file are written for every case, and a case uses those its
    // tilesets name. The image names in them are relative to the work folder, where both the map
    // and tiles.tsx lie.
    tiled.writeSheet(QStringLiteral("tiles.png"));
    tiled.writeSheet(QStringLiteral("art/floor.png"));
    tiled.write(QStringLiteral("tiles.tsx"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<tileset version=\"1.8\" tiledversion=\"1.8.2\" name=\"tiles\" tilewidth=\"16\" "
                "tileheight=\"16\" tilecount=\"16\" columns=\"16\">\n"
                " <image source=\"tiles.png\" width=\"256\" height=\"16\"/>\n</tileset>\n");
    tiled.write(QStringLiteral("level.tmx"), tmx(12, 64, {c.cells}, c.tilesets));

    const ProgramRun run =
        tiled.exportMap(QStringLiteral("level.tmx"), QStringLiteral("level.z80"));

    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Five cells of tile 1, one of tile 2, then 47 x 16 + 10 = 762 of tile 1 make up the 768,
    // whichever tileset the cells came from.
    EXPECT_EQ(tiled.read(QStringLiteral("level.z80")).toStdString(), TwoInCellFive);
}

// Gid 3 is tile 2 of a tileset that starts at 1. In the last case the other cells are filled with
// 17 + 1 = 18, tile 1 of the second tileset, so one level mixes two tilesets and both have to
// count as the sheet.
INSTANTIATE_TEST_SUITE_P(
    Tilesets, TiledWritesFromTheSheet,
    ::testing::Values(
        SheetCase{"TiledsDefaultName",
                  tilesetOf(1, QStringLiteral("tiles"), QStringLiteral("tiles.png")),
                  withGid(5, QStringLiteral("3"))},
        SheetCase{"AnyNameAndImageName",
                  tilesetOf(1, QStringLiteral("Dungeon floor"), QStringLiteral("art/floor.png")),
                  withGid(5, QStringLiteral("3"))},
        SheetCase{"TilesetFile",
                  QStringLiteral(" <tileset firstgid=\"1\" source=\"tiles.tsx\"/>\n"),
                  withGid(5, QStringLiteral("3"))},
        SheetCase{"TwoTilesetsOfTheSheet",
                  OurTileset + tilesetOf(17, QStringLiteral("tiles"), QStringLiteral("tiles.png")),
                  withGid(5, QStringLiteral("3"), 17)}),
    test::caseName<SheetCase>);

// What a damaged level opens with: the first line morvane-map check prints for it.
struct WarningCase : test::NamedCase {
    std::string file;
    // Begins with the byte offset of the problem: in EarlyEndMarker two groups of four bytes
    // precede the end marker, hence :8.
    std::string line; // after the file's name; empty for none
};

class TiledWarnsOnOpening : public ::testing::TestWithParam<WarningCase> {};

TEST_P(TiledWarnsOnOpening, OfTheFirstProblemAsCheckNamesIt) {
    const WarningCase& c = GetParam();
    TiledHome tiled;
    tiled.write(QStringLiteral("level.z80"), QByteArray::fromStdString(c.file));

    const ProgramRun run =
        tiled.exportMap(QStringLiteral("level.z80"), QStringLiteral("level.tmx"));

    // Damage is a warning and not a refusal: the level opens and the export succeeds.
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // exportMap passes full paths, so the warning starts with the full path, whereas check further
    // down is given the bare name and prints that.
    const std::string level = tiled.path(QStringLiteral("level.z80")).toStdString();
    if (c.line.empty()) {
        // For a file without problems, nothing on standard error may name the level followed by a
        // colon; other output of Tiled is let through.
        EXPECT_EQ(run.err.toStdString().find(level + ":"), std::string::npos)
            << run.err.toStdString();
    } else {
        EXPECT_NE(run.err.toStdString().find("qml: " + level + c.line + "\n"), std::string::npos)
            << run.err.toStdString();
    }
}

// The first line morvane-map check prints for each file, written out as it prints it.
const WarningCase DamagedFiles[] = {
    {{"OwnForm"}, test::AllZeroFile, ""},
    {{"Empty"}, "", ":0: warning: empty file: the editor loads an empty map and deletes the file"},
    {{"NotADigit"},
     ",$3g,$z1,$\r\n,$25\r\n",
     ":0: error: \"g\" in \",$3g\" is no hexadecimal digit: it loads as 0"},
    {{"LowerCaseDigit"},
     ",$1b,$FF\r\n",
     ":0: warning: lower-case digit \"b\" in \",$1b\": it loads as its upper-case digit"},
    {{"LowerCaseEndMarker"},
     ",$F0,$ff,$FF\r\n",
     ":4: warning: \",$ff\" is no end marker, as its digits are not upper case: it loads as 16 "
     "cells of tile 15"},
    {{"ByteOrderMark"},
     "\xEF\xBB\xBF" + test::AllZeroFile,
     ":0: error: the file begins with a byte-order mark (\\xEF\\xBB\\xBF), as some text editors "
     "write: the editor reads it as map data, so every token after it is shifted by 3 bytes"},
    {{"OnlyZeroBytes"},
     std::string(8, '\0'),
     ":0: error: only zero bytes: this is not a level, and the map loads empty"},
    {{"ZeroBytesBeyondWhatIsRead"},
     std::string(4000, '\0'),
     ":0: error: only zero bytes as far as the editor reads: this is not a level, and the map "
     "loads empty"},
    {{"TokensShiftedByOneByte"},
     " " + test::AllZeroFile,
     ":0: error: tokens shifted by 1 byte: the first \",$\" is at byte 1, so the editor reads "
     "every group out of step"},
    {{"TokensShiftedByTwoBytes"},
     "  ,$F0,$F0,$FF\r\n",
     ":0: error: tokens shifted by 2 bytes: the first \",$\" is at byte 2, so the editor reads "
     "every group out of step"},
    {{"NotALevel"},
     "Hello\n",
     ":0: error: this is not a level: nothing in it begins with \",$\" as a level's tokens do"},
    {{"AllInLowerCase"},
     repeated(",$f0", 48) + ",$ff\r\n",
     ":0: warning: the file is all in lower case: the editor reads lower-case digits as "
     "upper-case ones, but not \",$ff\" as the end marker"},
    {{"AllInLowerCaseEndingEarly"},
     ",$1b,$ff\r\n",
     ":0: error: the file is all in lower case: the editor reads lower-case digits as upper-case "
     "ones, but not \",$ff\" as the end marker"},
    {{"EarlyEndMarker"},
     ",$21,$32,$FF,$F3\r\n",
     ":8: error: end marker before the last cell: the map loads as tile 0 from cell 7 (column 7, "
     "row 0) on"},
    {{"OlderWritersEnd"},
     ",$F1,$FF,$FF\r\n",
     ":4: error: \",$FF,$FF\" before the last cell, as an older writer ended a run of 16 cells of "
     "tile 15: cell 16 (column 4, row 1) to cell 31 (column 7, row 2) were tile 15 and the cells "
     "after them were never stored; the map loads as tile 0 from cell 16 (column 4, row 1) on"},
    {{"CutInsideAGroup"},
     ",$A1,$5",
     ":4: error: the file ends inside a group, \",$5\": the map loads as tile 0 from cell 11 "
     "(column 11, row 0) on"},
    {{"FileEndsEarly"},
     ",$A1",
     ":4: error: the file ends before the last cell without an end marker: the map loads as tile "
     "0 from cell 11 (column 11, row 0) on"},
    {{"LineEndsEarly"},
     ",$A1\r\n",
     ":4: error: the line ends before the last cell without an end marker: the map loads as tile "
     "0 from cell 11 (column 11, row 0) on"},
    {{"LineFeedOnly"},
     repeated(",$F0", 48) + ",$FF\n",
     ":196: warning: the line ends in LF without CR: the editor ignores the LF"},
    {{"LineFeedOnlyAfterTheLastCell"},
     repeated(",$F0", 48) + "\n",
     ":192: warning: no end marker after the last cell"},
    {{"NoLineEnd"},
     repeated(",$F0", 48) + ",$FF",
     ":196: warning: no CR LF at the end of the line"},
    {{"NoEndMarker"},
     repeated(",$F0", 48) + "\r\n",
     ":192: warning: no end marker after the last cell"},
    {{"BytesAfterTheLastCell"},
     repeated(",$F0", 48) + "xyz",
     ":192: warning: 3 bytes after the last cell are ignored"},
    {{"BytesAfterTheLine"},
     test::AllZeroFile + "more",
     ":198: warning: 4 bytes after the line end are ignored"},
    {{"OtherRuns"},
     repeated(",$F0", 47) + ",$70,$70,$FF\r\n",
     ":188: warning: not the editor's own form: for the same map it writes \",$F0\" here"},
};

// The table against check itself, so that a change of check's words fails here too.
TEST_P(TiledWarnsOnOpening, WithTheLineCheckPrintsFirst) {
    const WarningCase& c = GetParam();
    TiledHome tiled;
    tiled.write(QStringLiteral("level.z80"), QByteArray::fromStdString(c.file));

    const ProgramRun run = tiled.run(QStringLiteral(MORVANE_MAP_TOOL),
                                     {QStringLiteral("check"), QStringLiteral("level.z80")});

    // Checked first because a tool that failed with a message would leave standard output empty,
    // which is just what the case without a warning expects.
    ASSERT_EQ(run.err.toStdString(), "");
    const std::string out = run.out.toStdString();
    // When there is no line feed, find returns npos and substr takes the whole output, so empty
    // output compares as an empty line.
    EXPECT_EQ(out.substr(0, out.find('\n')), c.line.empty() ? "" : "level.z80" + c.line);
}

// Runs both tests of the suite over the table, so a row has to agree with Tiled's warning and with
// check's first line alike.
INSTANTIATE_TEST_SUITE_P(Files, TiledWarnsOnOpening, ::testing::ValuesIn(DamagedFiles),
                         test::caseName<WarningCase>);

// What is at `path`, the link itself rather than what it leads to.
std::string kindOf(const QString& path) {
    const std::filesystem::path name = QFile::encodeName(path).toStdString();
    struct stat status {};
    // lstat looks at the link itself, where stat would report on its target. Any failure counts as
    // nothing being there.
    if (::lstat(name.c_str(), &status) != 0) {
        return "nothing";
    }
    if (S_ISLNK(status.st_mode)) {
        // read_symlink gives the target as it was stored, unresolved, so a relative link reads as
        // "link to pipe" without the work folder's path.
        return "link to " + std::filesystem::read_symlink(name).string();
    }
    return S_ISFIFO(status.st_mode)  ? "fifo"
           : S_ISCHR(status.st_mode) ? "device"
           : S_ISDIR(status.st_mode) ? "folder"
           : S_ISREG(status.st_mode) ? "file"
                                     : "other";
}

// Makes the level's name (and what it leads to) in the work folder; false with errno set.
using MakeNode = bool (*)(const TiledHome&);

// Nobody opens the other end of this pipe, so a program that opened it to read or write would
// block; that is what the time limit in exportMap is for.
bool fifo(const TiledHome& tiled) {
    return ::mkfifo(QFile::encodeName(tiled.path(QStringLiteral("level.z80"))), 0644) == 0;
}

// A device node of the folder's own, so that no fault can touch the system's /dev/null.
bool device(const TiledHome& tiled, const QString& name) {
    // Major 1, minor 3 is the null device on Linux. Making a node takes privileges, and the test
    // skips itself when errno says EPERM.
    return ::mknod(QFile::encodeName(tiled.path(name)), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// The target is stored as given and need not exist. A relative one is looked up from the link's
// own folder, so "pipe" means the pipe in the work folder.
bool linkTo(const TiledHome& tiled, const QString& target) {
    return ::symlink(QFile::encodeName(target),
                     QFile::encodeName(tiled.path(QStringLiteral("level.z80")))) == 0;
}

struct NodeCase : test::NamedCase {
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    MakeNode make;
    bool save; // or load
    const char* reason;
    std::string level;  // what is at the level's name afterwards
    // When null, the check of targetKind is passed over; cases without a link of their own, and
    // the link to /dev/null, use that.
    const char* target; // a name in the folder the level's name leads to, or none
    std::string targetKind;
};

class TiledLeavesAlone : public ::testing::TestWithParam<NodeCase> {};

TEST_P(TiledLeavesAlone, WhatIsNotARegularFile) {
    const NodeCase& c = GetParam();
    TiledHome tiled;
    // errno has to be read right after the failed call, before another library call can change it.
    // A lack of privilege skips the case; other errors fail it.
    if (!c.make(tiled)) {
        if (errno == EPERM) {
            GTEST_SKIP() << "making a device node needs root";
        }
        FAIL() << c.name << ": " << std::strerror(errno);
    }
    tiled.write(QStringLiteral("level.tmx"), tmx(12, 64, {allTile(1, TileMap::Cells)}));

    // Saving goes from the good TMX to the node, loading from the node to out.tmx, so the same
    // level name is the destination in one case and the source in the other.
    const ProgramRun run =
        c.save ? tiled.exportMap(QStringLiteral("level.tmx"), QStringLiteral("level.z80"))
               : tiled.exportMap(QStringLiteral("level.z80"), QStringLiteral("out.tmx"));

    // Exactly 1 and not just nonzero: a Tiled that hung would come back from timeout as 124 and
    // must not pass for a refusal.
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    const std::string message = std::string(c.save ? "Could not save " : "Could not load ") +
                                tiled.path(QStringLiteral("level.z80")).toStdString() + ": " +
                                c.reason + "\n";
    EXPECT_NE(run.err.toStdString().find(message), std::string::npos) << run.err.toStdString();
    // The node has to survive as what it was. A save that wrote a new file and renamed it over the
    // name would leave "file" here.
    EXPECT_EQ(kindOf(tiled.path(QStringLiteral("level.z80"))), c.level);
    if (c.target) {
        EXPECT_EQ(kindOf(tiled.path(QString::fromLatin1(c.target))), c.targetKind);
    }
    // Matters for the loading cases, where a refused level must not yield a map.
    EXPECT_EQ(kindOf(tiled.path(QStringLiteral("out.tmx"))), "nothing");
}

const char* const NotRegular = "it is not a regular file";

// The links to a pipe or a device name a target that is checked as well, so a save that spared the
// link but replaced what it leads to would still fail.
INSTANTIATE_TEST_SUITE_P(
    Nodes, TiledLeavesAlone,
    ::testing::Values(
        NodeCase{"LoadFifo", fifo, false, NotRegular, "fifo", nullptr, ""},
        NodeCase{"SaveOverFifo", fifo, true, NotRegular, "fifo", nullptr, ""},
        NodeCase{"SaveThroughLinkToFifo",
                 [](const TiledHome& t) {
                     // The pipe is made before the link, and && stops at the first failure, so
                     // errno still belongs to the call that failed.
                     return ::mkfifo(QFile::encodeName(t.path(QStringLiteral("pipe"))), 0644) ==
                                0 &&
                            linkTo(t, QStringLiteral("pipe"));
                 },
                 true, NotRegular, "link to pipe", "pipe", "fifo"},
        NodeCase{"LoadThroughLinkToDevNull",
                 [](const TiledHome& t) { return linkTo(t, QStringLiteral("/dev/null")); }, false,
                 NotRegular, "link to /dev/null", nullptr, ""},
        NodeCase{"LoadDevice",
                 [](const TiledHome& t) { return device(t, QStringLiteral("level.z80")); }, false,
                 NotRegular, "device", nullptr, ""},
        NodeCase{"SaveOverDevice",
                 [](const TiledHome& t) { return device(t, QStringLiteral("level.z80")); }, true,
                 NotRegular, "device", nullptr, ""},
        NodeCase{"SaveThroughLinkToDevice",
                 [](const TiledHome& t) {
                     return device(t, QStringLiteral("null")) && linkTo(t, QStringLiteral("null"));
                 },
                 true, NotRegular, "link to null", "null", "device"},
        NodeCase{
            "SaveOverFolder",
            [](const TiledHome& t) { return QDir().mkdir(t.path(QStringLiteral("level.z80"))); },
            true, NotRegular, "folder", nullptr, ""},
        NodeCase{"SaveThroughLinkToNothing",
                 [](const TiledHome& t) { return linkTo(t, QStringLiteral("missing")); }, true,
                 "it is a link that leads to no file", "link to missing", "missing", "nothing"}),
    test::caseName<NodeCase>);

// A link to a regular file is followed: the file it leads to gets the level, the link stays.
TEST(TiledSaves, ThroughALinkToARegularFile) {
    TiledHome tiled;
    tiled.write(QStringLiteral("real.z80"), "old level");
    // The link's name is what Tiled is told to write to; real.z80 is not mentioned to it.
    ASSERT_TRUE(linkTo(tiled, QStringLiteral("real.z80")));
    tiled.write(QStringLiteral("level.tmx"), tmx(12, 64, {withGid(5, QStringLiteral("3"))}));

    const ProgramRun run =
        tiled.exportMap(QStringLiteral("level.tmx"), QStringLiteral("level.z80"));

    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Together these two checks rule out both ways of going wrong: replacing the link by a file of
    // its own, and leaving the old level in real.z80.
    EXPECT_EQ(kindOf(tiled.path(QStringLiteral("level.z80"))), "link to real.z80");
    EXPECT_EQ(tiled.read(QStringLiteral("real.z80")).toStdString(), TwoInCellFive);
}

} // namespace
} // namespace morvane
