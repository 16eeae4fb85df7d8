// The toolkit's own message boxes: every text is shown as plain text, never as markup.
#include "UserDialogs.h"

#include "ControlNative.h"
#include "Form.h"
#include "Text.h"

#include <QMessageBox>

namespace morvane {

namespace {

constexpr std::string_view ErrorTitle = "Morvane";

// The window is made active again once the box is answered, and so its focused control has the
// keyboard again: not every desktop does it, and with no window manager nothing would.
int answered(QMessageBox& box, Form& owner) {
    const int answer = box.exec();
    widgetOf(owner)->activateWindow();
    return answer;
}

class MessageBoxes : public UserDialogs {
public:
    bool askYesNo(Form& owner, std::string_view title, std::string_view text) override {
        // Built by hand: QMessageBox::question would add an icon.
        QMessageBox box(QMessageBox::NoIcon, toQString(title), toQString(text),
                        QMessageBox::Yes | QMessageBox::No, widgetOf(owner));
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Yes);
        return answered(box, owner) == QMessageBox::Yes;
    }

    void showError(Form& owner, std::string_view text) override {
        QMessageBox box(QMessageBox::Warning, toQString(ErrorTitle), toQString(text),
                        QMessageBox::Ok, widgetOf(owner));
        box.setTextFormat(Qt::PlainText);
        answered(box, owner);
    }
};

} // namespace

UserDialogs& systemDialogs() {
    static MessageBoxes messageBoxes;
    return messageBoxes;
}

} // namespace morvane
