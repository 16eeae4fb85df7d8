// The toolkit's own message boxes: every text is shown as plain text, never as markup.
#include "ControlNative.h"
#include "Form.h"
#include "QtText.h"
#include "UserDialogs.h"

#include <QMessageBox>

namespace morvane {

namespace {

constexpr std::string_view ErrorTitle = "Morvane";

class MessageBoxes : public UserDialogs {
public:
    bool askYesNo(Form& owner, std::string_view title, std::string_view text) override {
        // Built by hand: QMessageBox::question would add an icon.
        QMessageBox box(QMessageBox::NoIcon, toQString(title), toQString(text),
                        QMessageBox::Yes | QMessageBox::No, widgetOf(owner));
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }

    void showError(Form& owner, std::string_view text) override {
        QMessageBox box(QMessageBox::Warning, toQString(ErrorTitle), toQString(text),
                        QMessageBox::Ok, widgetOf(owner));
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

} // namespace

UserDialogs& systemDialogs() {
    static MessageBoxes messageBoxes;
    return messageBoxes;
}

} // namespace morvane
