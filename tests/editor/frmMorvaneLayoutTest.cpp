// The window's layout: every control's parent and geometry, the captions and colours, the
// scroll bar's settings, the tab order and the window itself.
#include "LevelFolder.h"
#include "WindowTestSupport.h"
#include "cases/LayoutCases.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace morvane {
namespace {

using test::EditorSession;
using test::cases::Placement;

// The caption or text a control shows, read as its own kind of widget.
QString shownText(QWidget* control) {
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        return field->text();
    }
    ADD_FAILURE() << "no text to read on " << control->objectName().toStdString();
    return {};
}

class frmMorvaneLayoutTest : public ::testing::TestWithParam<Placement> {};

TEST_P(frmMorvaneLayoutTest, ParentPositionAndSize) {
    const Placement& p = GetParam();
    EditorSession session;
    session.open();
    QWidget* form = session.windowWidget();
    QWidget* control = session.control(p.name);
    ASSERT_NE(control, nullptr);

    QWidget* parent = form;
    if (std::string(p.parent) != "window") {
        PictureBoxNative* owner = session.box(p.parent);
        ASSERT_NE(owner, nullptr);
        parent = owner->clientArea();
    }
    EXPECT_EQ(control->parentWidget(), parent);
    EXPECT_EQ(control->geometry(), QRect(p.left, p.top, p.width, p.height));
    EXPECT_EQ(control->isVisibleTo(form), p.visible);
}

INSTANTIATE_TEST_SUITE_P(EveryControl, frmMorvaneLayoutTest,
                         ::testing::ValuesIn(test::cases::Placements), test::caseName<Placement>);

TEST(frmMorvaneWindowTest, CaptionFixedClientAreaAndTitleButtons) {
    EditorSession session;
    session.open();
    const QWidget* form = session.windowWidget();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Morvane"));
    EXPECT_EQ(form->size(), QSize(230, 363));
    EXPECT_EQ(form->minimumSize(), QSize(230, 363));
    EXPECT_EQ(form->maximumSize(), QSize(230, 363));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST(frmMorvaneWindowTest, CaptionsAndInitialTexts) {
    EditorSession session;
    session.open();
    for (const test::cases::InitialText& expected : test::cases::InitialTexts) {
        EXPECT_EQ(shownText(session.control(expected.name)), QString::fromUtf8(expected.text))
            << expected.name;
    }
    EXPECT_EQ(session.control<QLineEdit>("txtDir")->text(),
              QDir::toNativeSeparators(session.junkFolder() + QStringLiteral("/")));
}

// "C:\junk\" names no folder here; the program starts in the junk folder of the user's home.
TEST(frmMorvaneWindowTest, StartsInTheJunkFolderOfTheHome) {
    EXPECT_EQ(defaultLevelFolder(), QDir::homePath().toStdString() + "/junk/");
}

// The label is narrow; the widest coordinates of the map must not wrap or be cut off.
TEST(frmMorvaneWindowTest, CoordinatesFitTheLabelOnOneLine) {
    EditorSession session;
    session.open();
    const QLabel* label = session.control<QLabel>("lblCoords");
    const QFontMetrics metrics(label->font());
    for (const char* text : test::cases::CoordinateCaptions) {
        EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(text)), label->width()) << text;
    }
    EXPECT_LE(metrics.height(), label->height());
}

TEST(frmMorvaneWindowTest, Colours) {
    EditorSession session;
    session.open();
    const QImage& holder = session.box("Holder")->hdc().image();
    EXPECT_EQ(holder.size(), QSize(192, 256));
    EXPECT_EQ(holder.pixel(0, 0), qRgb(0, 192, 192));
    EXPECT_EQ(holder.pixel(191, 255), qRgb(0, 192, 192));

    auto* sel = session.shape("sel");
    EXPECT_EQ(sel->colour(), QColor(255, 0, 0));
    EXPECT_EQ(sel->borderWidth(), 3);
    auto* shapeSel = session.shape("ShapeSel");
    EXPECT_EQ(shapeSel->colour(), QColor(255, 255, 0));
    EXPECT_EQ(shapeSel->borderWidth(), 3);

    // The Clear button shows a white face.
    const QImage face = session.control("cmdClear")->grab().toImage();
    EXPECT_EQ(face.pixel(4, 6), qRgb(255, 255, 255));
}

TEST(frmMorvaneWindowTest, ScrollBarSettings) {
    EditorSession session;
    session.open();
    auto* bar = session.control<QScrollBar>("ScrollBar");
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 768);
    EXPECT_EQ(bar->singleStep(), 32);
    EXPECT_EQ(bar->pageStep(), 256);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(bar->hasTracking());
    EXPECT_EQ(bar->style()->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition, nullptr, bar),
              0);
}

TEST(frmMorvaneWindowTest, TabOrder) {
    EditorSession session;
    session.open();
    QStringList expected;
    for (const char* name : test::cases::TabIndexOrder) {
        expected << QString::fromLatin1(name);
    }
    QStringList seen;
    QWidget* const first = session.control("tiles");
    QWidget* widget = first;
    do {
        if (expected.contains(widget->objectName())) {
            seen << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != first && widget != nullptr && seen.size() <= expected.size());
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace morvane
