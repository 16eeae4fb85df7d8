// The top-level window on Qt: a fixed-size widget with a minimize button and no maximize button.
#include "Form.h"

#include "ControlNative.h"
#include "Text.h"

#include <utility>
#include <vector>

namespace morvane {

namespace {

std::unique_ptr<ControlNative> makeWindow(std::string_view caption, int width, int height) {
    auto* window =
        new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                 Qt::WindowCloseButtonHint);
    window->setWindowTitle(toQString(caption));
    window->setFixedSize(width, height);
    return std::make_unique<ControlNative>(window);
}

} // namespace

Form::Form(std::string_view caption, int clientWidth, int clientHeight)
    : Control(makeWindow(caption, clientWidth, clientHeight)) {}

Form::~Form() = default;

void Form::setTabOrder(std::initializer_list<const Control*> order) {
    // Qt orders only widgets that take the focus; the others are given it while they are put in
    // their place, so the chain holds every control in order and Tab still passes them by.
    std::vector<std::pair<QWidget*, Qt::FocusPolicy>> widgets;
    for (const Control* control : order) {
        QWidget* widget = widgetOf(*control);
        widgets.emplace_back(widget, widget->focusPolicy());
        widget->setFocusPolicy(Qt::TabFocus);
    }
    for (std::size_t i = 1; i < widgets.size(); ++i) {
        QWidget::setTabOrder(widgets[i - 1].first, widgets[i].first);
    }
    for (const auto& [widget, policy] : widgets) {
        widget->setFocusPolicy(policy);
    }
}

void Form::show() {
    widgetOf(*this)->show();
}

} // namespace morvane
