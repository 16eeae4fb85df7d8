// Whether a control shows a text whole, read from the screen: the ink the control shows of the
// text against the ink the font draws with room all round, so that no style's or font's
// arithmetic is taken on trust.
#pragma once

#include "GuiTestSupport.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace morvane::test {

// The smallest rectangle holding every pixel that is plainly darker or lighter in one picture
// than in the other: the ink of a text, without the faint edges of its smoothing.
inline QRect inkBetween(const QImage& before, const QImage& after) {
    QRect ink;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (std::abs(qGray(before.pixel(x, y)) - qGray(after.pixel(x, y))) > 96) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// The ink of a text drawn in a font with room all round it.
inline QRect freeInk(const QFont& font, const QString& text) {
    QImage blank(600, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage drawn = blank;
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(100, 120), text);
    painter.end();
    return inkBetween(blank, drawn);
}

// The ink a control shows of a text: what changes on the screen when it shows the text.
template <typename Control> QRect shownInk(Control* control, const QString& text) {
    const QString kept = control->text();
    control->setText(QString());
    control->repaint();
    const QImage empty = onScreen(control);
    control->setText(text);
    control->repaint();
    const QImage shown = onScreen(control);
    control->setText(kept);
    control->repaint();
    return inkBetween(empty, shown);
}

// A text is whole when the control shows as much ink of it as the font draws with room to
// spare: a cut glyph loses rows or columns. A pixel either way is the smoothing of a glyph
// placed at another fraction of a pixel.
template <typename Control> void expectWholeInk(Control* control, const QString& text) {
    const QRect free = freeInk(control->font(), text);
    const QRect shown = shownInk(control, text);
    const std::string what =
        control->objectName().toStdString() + " \"" + text.toStdString() + "\"";
    ASSERT_FALSE(free.isEmpty()) << what;
    ASSERT_FALSE(shown.isEmpty()) << what << " shows no text";
    EXPECT_LE(std::abs(shown.height() - free.height()), 1)
        << what << ": " << shown.height() << " rows shown of " << free.height();
    EXPECT_LE(std::abs(shown.width() - free.width()), 1)
        << what << ": " << shown.width() << " columns shown of " << free.width();
}

} // namespace morvane::test
