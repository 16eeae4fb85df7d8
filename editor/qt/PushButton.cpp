/*
 * Clicks the button on Return or the keypad's Enter.
 */
#include "PushButton.h"

#include <QKeyEvent>

namespace morvane {

void PushButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    // Space still works through this call.
    QPushButton::keyPressEvent(event);
}

} // namespace morvane
