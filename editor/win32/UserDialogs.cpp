// The system's message boxes, owned by the form so they are modal to it.
#include "UserDialogs.h"

#include "Form.h"
#include "FormNative.h"
#include "Text.h"

namespace morvane {

namespace {

class MessageBoxes : public UserDialogs {
public:
    bool askYesNo(Form& owner, std::string_view title, std::string_view text) override {
        return MessageBoxW(owner.native().window, wideOf(text).c_str(), wideOf(title).c_str(),
                           MB_YESNO | MB_DEFBUTTON1) == IDYES;
    }

    void showError(Form& owner, std::string_view text) override {
        MessageBoxW(owner.native().window, wideOf(text).c_str(), L"Morvane",
                    MB_OK | MB_ICONWARNING);
    }
};

} // namespace

UserDialogs& systemDialogs() {
    static MessageBoxes boxes;
    return boxes;
}

} // namespace morvane
