// Accessible names on Qt. A plain top-level QWidget comes through to screen readers as a filler
// with no name; the form is given a window's role, and its title names it.
#include "Control.h"
#include "ControlNative.h"
#include "Text.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace morvane {

namespace {

QAccessibleInterface* windowOfOurs(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (className == QLatin1String("QWidget") && widget && widget->isWindow()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void Control::setAccessibleName(std::string_view name) {
    QWidget* widget = widgetOf(*this);
    if (widget->isWindow()) {
        static const bool installed = [] {
            QAccessible::installFactory(windowOfOurs);
            return true;
        }();
        static_cast<void>(installed);
    }
    widget->setAccessibleName(toQString(name));
}

} // namespace morvane
