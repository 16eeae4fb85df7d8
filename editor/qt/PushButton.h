// A push button that Enter presses as well as Space when it has the focus, as on Windows; Qt's
// own does that only in dialogs.
#pragma once

#include <QPushButton>

class QKeyEvent;

namespace morvane {

class PushButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace morvane
