// A square outline shape: a border of one colour drawn inside its square, no fill. It never
// takes the mouse from the control under it.
#pragma once

#include <QColor>
#include <QWidget>

class QPaintEvent;

namespace morvane {

class OutlineShape : public QWidget {
    Q_OBJECT

public:
    OutlineShape(QWidget* parent, QColor colour, int borderWidth, int left, int top, int size = 16);

    int left() const { return x(); }
    int top() const { return y(); }
    void setLeft(int left);
    void setTop(int top);

    QColor colour() const { return borderColour; }
    int borderWidth() const { return border; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor borderColour;
    int border;
};

} // namespace morvane
