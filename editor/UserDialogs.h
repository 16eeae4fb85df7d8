// The modal questions and messages the window shows. The window takes them in its constructor,
// so a test can answer in place of a person.
#pragma once

#include <string_view>

namespace morvane {

class Form;

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // Yes and No, no icon, Yes the default; true when the answer is Yes.
    virtual bool askYesNo(Form& owner, std::string_view title, std::string_view text) = 0;
    // The text as plain text, with an OK button.
    virtual void showError(Form& owner, std::string_view text) = 0;
};

// The toolkit's own message boxes.
UserDialogs& systemDialogs();

} // namespace morvane
