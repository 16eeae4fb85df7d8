// The window's commands: the start-up load, Load and Save to the level typed, Clear with its
// question, scrolling the map view, and what the user sees when a file or a level is bad.
#include "WindowTestSupport.h"
#include "cases/CommandCases.h"
#include "cases/LevelFiles.h"

#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace morvane {
namespace {

using test::Cell;
using test::EditorSession;
using test::folderContents;
using test::writeFile;

// The hand-written level files of the shared table, as the bytes a file holds.
const QByteArray ThreeFives = QByteArray::fromStdString(test::cases::ThreeFives);
const QByteArray ThreeFivesSaved = QByteArray::fromStdString(test::cases::ThreeFivesSaved);
const QByteArray SixteenOnes = QByteArray::fromStdString(test::cases::SixteenOnes);
const QByteArray TwoFarDown = QByteArray::fromStdString(test::cases::TwoFarDown);
using test::cases::ThreeFivesCells;
using test::cases::TwoFarDownCells;

void setText(EditorSession& session, const char* field, const QString& text) {
    session.control<QLineEdit>(field)->setText(text);
}

void click(EditorSession& session, const char* button) {
    QTest::mouseClick(session.control<QPushButton>(button), Qt::LeftButton);
}

// Points the directory field at the test's level folder and loads a level from there.
void loadLevel(EditorSession& session, const QString& level) {
    setText(session, "txtDir", session.levelFolder());
    setText(session, "txtLvl", level);
    click(session, "cmdLoad");
}

// The window open on level 0 of the test's level folder, which holds ThreeFives.
frmMorvane& openOnThreeFives(EditorSession& session) {
    writeFile(session.levelPath("map0.z80"), ThreeFives);
    frmMorvane& form = session.open();
    loadLevel(session, "0");
    return form;
}

// ---- Start-up ---------------------------------------------------------------------------------

struct StartCase : test::NamedCase {
    // Prepares the start folder (which does not exist to begin with).
    std::function<void(const QString& junk)> prepare;
    std::vector<Cell> cells;
    QMap<QString, QByteArray> filesAfter;
    QStringList errors; // %1 is the junk folder
};

const StartCase StartCases[] = {
    {"NoFolder", [](const QString&) {}, {}, {}, {}},
    {"EmptyFolder", [](const QString& junk) { ASSERT_TRUE(QDir().mkpath(junk)); }, {}, {}, {}},
    {"Level0Present",
     [](const QString& junk) {
         ASSERT_TRUE(QDir().mkpath(junk));
         writeFile(junk + "/map0.z80", ThreeFives);
         writeFile(junk + "/map1.z80", SixteenOnes);
     },
     ThreeFivesCells,
     {{"map0.z80", ThreeFives}, {"map1.z80", SixteenOnes}},
     {}},
    {"EmptyLevel0IsRemoved",
     [](const QString& junk) {
         ASSERT_TRUE(QDir().mkpath(junk));
         writeFile(junk + "/map0.z80", "");
     },
     {},
     {},
     {}},
    {"UnreadableLevel0IsReported",
     [](const QString& junk) { ASSERT_TRUE(QDir().mkpath(junk + "/map0.z80")); },
     {},
     {{"map0.z80/", ""}},
     {"Could not load %1/map0.z80: Is a directory"}},
};

class frmMorvaneStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(frmMorvaneStartTest, LoadsLevel0FromTheStartFolder) {
    const StartCase& c = GetParam();
    EditorSession session;
    c.prepare(session.junkFolder());
    frmMorvane& form = session.open();

    test::expectCells(form.tileMap(), c.cells);
    test::expectSameImage(session.box("Map")->hdc().image(), test::mapImageWith(c.cells));
    test::expectSameImage(test::onScreen(session.box("Holder")->clientArea()),
                          test::mapImageWith(c.cells).copy(0, 0, 192, 256));
    EXPECT_EQ(session.control("Map")->pos(), QPoint(0, 0));
    EXPECT_EQ(form.currentTile(), 0);
    EXPECT_EQ(session.control("ShapeSel")->pos(), QPoint(0, 0));
    EXPECT_EQ(folderContents(session.junkFolder()), c.filesAfter);
    EXPECT_EQ(QDir(session.junkFolder()).exists(), c.name != "NoFolder");

    QStringList errors;
    for (const QString& error : c.errors) {
        errors << error.arg(session.junkFolder());
    }
    EXPECT_EQ(test::shownErrors(session.dialogs), errors);
}

INSTANTIATE_TEST_SUITE_P(Cases, frmMorvaneStartTest, ::testing::ValuesIn(StartCases),
                         test::caseName<StartCase>);

// ---- Load and Save ----------------------------------------------------------------------------

TEST(frmMorvaneCommandsTest, LoadAndSaveUseTheLevelInTheFieldsAtThatMoment) {
    EditorSession session;
    writeFile(session.levelPath("map0.z80"), SixteenOnes);
    writeFile(session.levelPath("map2.z80"), ThreeFives);
    frmMorvane& form = session.open();

    loadLevel(session, "2");
    test::expectCells(form.tileMap(), ThreeFivesCells);
    test::expectSameImage(session.box("Map")->hdc().image(), test::mapImageWith(ThreeFivesCells));

    setText(session, "txtLvl", " 03 ");
    click(session, "cmdSave");
    EXPECT_EQ(folderContents(session.levelFolder()),
              (QMap<QString, QByteArray>{{"map0.z80", SixteenOnes},
                                         {"map2.z80", ThreeFives},
                                         {"map3.z80", ThreeFivesSaved}}));

    // Saving over a file replaces all of it.
    setText(session, "txtLvl", "0");
    click(session, "cmdSave");
    EXPECT_EQ(folderContents(session.levelFolder()).value("map0.z80"), ThreeFivesSaved);

    loadLevel(session, "7"); // no such file: an empty map, and nothing created
    test::expectCells(form.tileMap(), {});
    test::expectSameImage(session.box("Map")->hdc().image(), test::mapImageWith({}));
    EXPECT_FALSE(QFile::exists(session.levelPath("map7.z80")));
    EXPECT_TRUE(session.dialogs.errors.empty());
}

TEST(frmMorvaneCommandsTest, ClosingTheWindowAfterEditsWritesNothing) {
    EditorSession session;
    frmMorvane& form = openOnThreeFives(session);
    QTest::mouseClick(session.box("Palet")->clientArea(), Qt::LeftButton, {}, QPoint(20, 8));
    QTest::mouseClick(session.box("Map"), Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_EQ(form.tileMap().get(6, 6), 1);

    EXPECT_TRUE(session.windowWidget()->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(folderContents(session.levelFolder()),
              (QMap<QString, QByteArray>{{"map0.z80", ThreeFives}}));
    EXPECT_TRUE(session.dialogs.questions.empty());
}

// ---- Clear -------------------------------------------------------------------------------------

using test::cases::ClearCase;

class frmMorvaneClearTest : public ::testing::TestWithParam<ClearCase> {};

TEST_P(frmMorvaneClearTest, AsksThenRedrawsTheMap) {
    const ClearCase& c = GetParam();
    EditorSession session;
    frmMorvane& form = openOnThreeFives(session);
    QTest::mouseClick(session.box("Palet")->clientArea(), Qt::LeftButton, {}, QPoint(70, 8));
    ASSERT_EQ(form.currentTile(), 4);
    // Scribble over the map image, so that only a redraw brings the map back.
    PictureBoxNative* map = session.box("Map");
    map->hdc().fill(QColor(0, 0, 255));
    map->refresh();
    session.dialogs.answer = c.answer;

    click(session, "cmdClear");

    ASSERT_EQ(session.dialogs.questions.size(), 1u);
    EXPECT_EQ(session.dialogs.questions[0].title, "Warning!");
    EXPECT_EQ(session.dialogs.questions[0].text, "Clear!  Are you sure?");
    test::expectCells(form.tileMap(), c.cellsAfter);
    test::expectSameImage(map->hdc().image(), test::mapImageWith(c.cellsAfter));
    test::expectSameImage(test::onScreen(session.box("Holder")->clientArea()),
                          test::mapImageWith(c.cellsAfter).copy(0, 0, 192, 256));
    EXPECT_EQ(form.currentTile(), 4);
    EXPECT_EQ(folderContents(session.levelFolder()),
              (QMap<QString, QByteArray>{{"map0.z80", ThreeFives}}));
    EXPECT_TRUE(session.dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, frmMorvaneClearTest, ::testing::ValuesIn(test::cases::ClearCases),
                         test::caseName<ClearCase>);

// ---- Scrolling ---------------------------------------------------------------------------------

// Clicks the middle of a part of the scroll bar, as the user would.
void clickScrollBar(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect rect = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, rect.center());
}

using test::cases::ScrollCase;
using test::cases::ScrollPart;

QStyle::SubControl subControlOf(ScrollPart part) {
    switch (part) {
    case ScrollPart::DownArrow:
        return QStyle::SC_ScrollBarAddLine;
    case ScrollPart::UpArrow:
        return QStyle::SC_ScrollBarSubLine;
    case ScrollPart::TrackBelowThumb:
        return QStyle::SC_ScrollBarAddPage;
    case ScrollPart::TrackAboveThumb:
        break;
    }
    return QStyle::SC_ScrollBarSubPage;
}

class frmMorvaneScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(frmMorvaneScrollTest, ClicksMoveTheMapInsideTheHolder) {
    const ScrollCase& c = GetParam();
    EditorSession session;
    session.open();
    auto* bar = session.control<QScrollBar>("ScrollBar");
    for (ScrollPart part : c.clicks) {
        clickScrollBar(bar, subControlOf(part));
    }
    EXPECT_EQ(bar->value(), c.value);
    EXPECT_EQ(session.control("Map")->pos(), QPoint(0, -c.value));
}

INSTANTIATE_TEST_SUITE_P(Cases, frmMorvaneScrollTest, ::testing::ValuesIn(test::cases::ScrollCases),
                         test::caseName<ScrollCase>);

// A style that makes a click in the track jump there, as some desktop themes do.
class JumpingTrackStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ScrollBar_LeftClickAbsolutePosition) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

TEST(frmMorvaneScrollTest, ATrackClickPagesWhateverTheStyleUnderneathSays) {
    EditorSession session;
    session.open();
    auto* bar = session.control<QScrollBar>("ScrollBar");
    auto* style = qobject_cast<QProxyStyle*>(bar->style());
    ASSERT_NE(style, nullptr);
    style->setBaseStyle(new JumpingTrackStyle);
    ASSERT_EQ(style->baseStyle()->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition), 1);

    // Near the bottom of the track, where a jump would land close to the end.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, bar->height() - 24));
    EXPECT_EQ(bar->value(), 256);
    EXPECT_EQ(session.control("Map")->pos(), QPoint(0, -256));
}

TEST(frmMorvaneScrollTest, AtTheEndTheViewShowsRows48To63AndAClickPaintsThere) {
    EditorSession session;
    writeFile(session.levelPath("map0.z80"), TwoFarDown);
    frmMorvane& form = session.open();
    loadLevel(session, "0");
    auto* bar = session.control<QScrollBar>("ScrollBar");
    bar->setValue(768);

    QWidget* view = session.box("Holder")->clientArea();
    EXPECT_EQ(session.control("Map")->pos(), QPoint(0, -768));
    test::expectSameImage(test::onScreen(view),
                          test::mapImageWith(TwoFarDownCells).copy(0, 768, 192, 256));

    // Choose tile 2, then click 250 pixels down the view: row 48 + 15, column 100 / 16. The
    // clicks go to the window, which finds the control under the pointer.
    const auto clickAt = [&](QWidget* widget, QPoint at) {
        QWidget* window = session.windowWidget();
        const QPointF inWindow(widget->mapTo(window, at));
        test::sendToWindow(window, QEvent::MouseButtonPress, inWindow, Qt::LeftButton,
                           Qt::LeftButton);
        test::sendToWindow(window, QEvent::MouseButtonRelease, inWindow, Qt::LeftButton,
                           Qt::NoButton);
    };
    clickAt(session.box("Palet")->clientArea(), {40, 8});
    clickAt(view, {100, 250});
    const std::vector<Cell> after = {{0, 48, 1}, {11, 63, 3}, {6, 63, 2}};
    test::expectCells(form.tileMap(), after);
    test::expectSameImage(test::onScreen(view), test::mapImageWith(after).copy(0, 768, 192, 256));
}

TEST(frmMorvaneScrollTest, DraggingTheThumbMovesTheMapAsItGoes) {
    EditorSession session;
    session.open();
    auto* bar = session.control<QScrollBar>("ScrollBar");
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.maximum = bar->maximum();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QPoint thumb =
        bar->style()
            ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
            .center();

    test::sendToWidget(bar, QEvent::MouseButtonPress, thumb, Qt::LeftButton, Qt::LeftButton);
    test::sendToWidget(bar, QEvent::MouseMove, thumb + QPoint(0, 60), Qt::NoButton, Qt::LeftButton);
    const int dragged = bar->sliderPosition();
    ASSERT_GT(dragged, 0);
    EXPECT_EQ(bar->value(), 0); // the value itself changes only when the thumb is let go
    EXPECT_EQ(session.control("Map")->pos(), QPoint(0, -dragged));

    test::sendToWidget(bar, QEvent::MouseButtonRelease, thumb + QPoint(0, 60), Qt::LeftButton,
                       Qt::NoButton);
    EXPECT_EQ(bar->value(), dragged);
    EXPECT_EQ(session.control("Map")->pos(), QPoint(0, -dragged));
}

// ---- Errors -------------------------------------------------------------------------------------

TEST(frmMorvaneErrorTest, AFailedSaveIsShownAndChangesNothing) {
    EditorSession session;
    frmMorvane& form = openOnThreeFives(session);
    const QMap<QString, QByteArray> before = folderContents(session.levelFolder());

    setText(session, "txtDir", session.levelPath("missing/"));
    click(session, "cmdSave");

    EXPECT_EQ(test::shownErrors(session.dialogs),
              QStringList{"Could not save " + session.levelPath("missing/map0.z80") +
                          ": No such file or directory"});
    test::expectCells(form.tileMap(), ThreeFivesCells);
    EXPECT_EQ(folderContents(session.levelFolder()), before);
}

TEST(frmMorvaneErrorTest, AFailedLoadIsShownWithTheMapCleared) {
    EditorSession session;
    ASSERT_TRUE(QDir().mkpath(session.levelPath("map1.z80")));
    frmMorvane& form = openOnThreeFives(session);

    loadLevel(session, "1");

    EXPECT_EQ(test::shownErrors(session.dialogs),
              QStringList{"Could not load " + session.levelPath("map1.z80") + ": Is a directory"});
    test::expectCells(form.tileMap(), {});
    test::expectSameImage(session.box("Map")->hdc().image(), test::mapImageWith({}));
}

using test::cases::BadLevelCase;

class frmMorvaneBadLevelTest : public ::testing::TestWithParam<BadLevelCase> {};

TEST_P(frmMorvaneBadLevelTest, IsShownAndNothingElseHappens) {
    const BadLevelCase& c = GetParam();
    EditorSession session;
    frmMorvane& form = openOnThreeFives(session);
    PictureBoxNative* map = session.box("Map");
    map->hdc().fill(QColor(0, 0, 255)); // a redraw would paint over this
    const QMap<QString, QByteArray> before = folderContents(session.levelFolder());

    setText(session, "txtLvl", QString::fromLatin1(c.level));
    click(session, c.command);

    EXPECT_EQ(test::shownErrors(session.dialogs), QStringList{c.message});
    test::expectCells(form.tileMap(), ThreeFivesCells);
    EXPECT_EQ(map->hdc().image().pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(folderContents(session.levelFolder()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, frmMorvaneBadLevelTest,
                         ::testing::ValuesIn(test::cases::BadLevelCases),
                         test::caseName<BadLevelCase>);

} // namespace
} // namespace morvane
