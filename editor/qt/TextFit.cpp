/*
 * Shrinks a widget's font in steps when its text is too big for the room it has, and leaves a font
 * that already fits untouched. The three public functions supply the room and the test; one shared
 * loop does the stepping. Size, style and button caption are read during the call, so they must be
 * set before it, and nothing refits the font later.
 */
#include "TextFit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <functional>

namespace morvane {

namespace {

constexpr qreal SmallestPointSize = 6;
constexpr qreal PointStep = 0.5;

void shrinkUntil(QWidget* widget, const std::function<bool(const QFontMetrics&)>& fits) {
    QFont font = widget->font();
    if (fits(QFontMetrics(font))) {
        return;
    }
    // Such a font reports a point size of -1, which would end the loop below before its first
    // step.
    if (font.pointSizeF() <= 0) { // a font given in pixels
        font.setPointSizeF(QFontInfo(font).pointSizeF());
    }
    // From 9 points it tries 8.5, 8 and so on down to 6, which is kept even if the text still does
    // not fit. A start of 9.25 can end at 5.75.
    while (font.pointSizeF() > SmallestPointSize && !fits(QFontMetrics(font))) {
        font.setPointSizeF(font.pointSizeF() - PointStep);
    }
    widget->setFont(font);
}

QRect buttonContents(QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

QRect fieldContents(QLineEdit* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    return field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
}

} // namespace

void fitFontToLabel(QLabel* label, const QString& widestText) {
    shrinkUntil(label, [&](const QFontMetrics& metrics) {
        return metrics.horizontalAdvance(widestText) <= label->width();
    });
}

void fitFontToButton(QPushButton* button) {
    const QRect contents = buttonContents(button);
    shrinkUntil(button, [&](const QFontMetrics& metrics) {
        return metrics.horizontalAdvance(button->text()) <= contents.width() &&
               metrics.height() <= contents.height();
    });
}

void fitFontToField(QLineEdit* field) {
    const QRect contents = fieldContents(field);
    shrinkUntil(field,
                [&](const QFontMetrics& metrics) { return metrics.height() <= contents.height(); });
}

} // namespace morvane
