// A push button in the graphical style: a plain face of one colour in a thin 3D border, no
// caption, and a dotted ring inside the border while it has the focus. It paints itself, as a
// style sheet would cost start-up time and memory.
#pragma once

#include "PushButton.h"

#include <QColor>

class QPaintEvent;

namespace morvane {

class ColourButton : public PushButton {
    Q_OBJECT

public:
    ColourButton(QWidget* parent, QColor face);

    QColor face() const { return faceColour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor faceColour;
};

} // namespace morvane
