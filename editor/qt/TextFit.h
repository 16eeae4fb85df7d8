// Fonts chosen to fit the design's fixed control sizes: a control keeps the font it inherits
// unless its text would not show whole, and then takes the largest smaller size that fits.
#pragma once

class QLabel;
class QLineEdit;
class QPushButton;
class QString;

namespace morvane {

// The widest text the label will show fits its width on one line.
void fitFontToLabel(QLabel* label, const QString& widestText);
// The caption fits inside the button's frame.
void fitFontToButton(QPushButton* button);
// A line of text fits the height inside the field's frame.
void fitFontToField(QLineEdit* field);

} // namespace morvane
