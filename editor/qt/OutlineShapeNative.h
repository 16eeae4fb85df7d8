// The widget of an outline shape: a ring of one colour inside its square, no fill, and no
// mouse input of its own.
#pragma once

#include <QColor>
#include <QWidget>

class QPaintEvent;

namespace morvane {

class OutlineShapeNative : public QWidget {
    Q_OBJECT

public:
    OutlineShapeNative(QWidget* parent, QColor colour, int borderWidth);

    QColor colour() const { return borderColour; }
    int borderWidth() const { return border; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor borderColour;
    int border;
};

} // namespace morvane
