// The window's own keys on Qt: shortcuts of the top-level widget, which work while it is the
// active window, whatever control has the focus, and give way to a modal message box.
#include "ControlNative.h"
#include "Form.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <utility>

namespace morvane {

namespace {

QShortcut* addShortcut(QWidget* window, QKeyCombination keys, std::function<void()> action) {
    auto* shortcut = new QShortcut(QKeySequence(keys), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
    return shortcut;
}

// A line edit claims Ctrl+Z and its platform's redo keys before any shortcut sees them; a
// redo key it leaves to the window (Ctrl+Y on Linux) still acts on the field that has the focus.
void addUndoKey(QWidget* window, QKeyCombination keys, std::function<void()> action,
                void (QLineEdit::*fieldAction)()) {
    addShortcut(window, keys, [action = std::move(action), fieldAction] {
        if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            (field->*fieldAction)();
        } else {
            action();
        }
    });
}

} // namespace

void Form::onUndoKeys(std::function<void()> undo, std::function<void()> redo) {
    QWidget* window = widgetOf(*this);
    addUndoKey(window, Qt::CTRL | Qt::Key_Z, std::move(undo), &QLineEdit::undo);
    addUndoKey(window, Qt::CTRL | Qt::Key_Y, redo, &QLineEdit::redo);
    addUndoKey(window, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, std::move(redo), &QLineEdit::redo);
}

void Form::onCtrlKey(char letter, std::function<void()> action) {
    const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter - 'A'));
    addShortcut(widgetOf(*this), Qt::CTRL | key, std::move(action))->setAutoRepeat(false);
}

} // namespace morvane
