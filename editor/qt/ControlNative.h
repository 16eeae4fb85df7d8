// A control on Qt: the widget that is the control, and the widget inside it that holds the
// controls placed in it. The control owns its widget; a widget Qt has already deleted with its
// parent is not deleted twice.
#pragma once

#include "Control.h"
#include "Geometry.h"
#include "Text.h"

#include <QPointer>
#include <QWidget>

namespace morvane {

struct ControlNative {
    // client is the widget that parents the controls placed in this one; by default the widget.
    explicit ControlNative(QWidget* widget, QWidget* client = nullptr)
        : widget(widget), client(client ? client : widget) {}
    ~ControlNative() { delete widget.data(); }
    ControlNative(const ControlNative&) = delete;
    ControlNative& operator=(const ControlNative&) = delete;

    QPointer<QWidget> widget;
    QWidget* client;
};

inline QWidget* widgetOf(const Control& control) {
    return control.native().widget;
}

// Where the controls placed in this one live, and what shows a picture box's image.
inline QWidget* clientOf(const Control& control) {
    return control.native().client;
}

// Names a new widget and puts it where the control's bounds say, in its parent's coordinates.
inline void place(QWidget* widget, std::string_view name, Bounds bounds) {
    widget->setObjectName(toQString(name));
    widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

} // namespace morvane
