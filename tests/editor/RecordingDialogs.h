// Dialogs that answer for the user and keep what was asked and shown, in UTF-8 as the window
// passes them on, whichever system's dialogs they stand in for.
#pragma once

#include "UserDialogs.h"

#include <string>
#include <string_view>
#include <vector>

namespace morvane::test {

class RecordingDialogs : public UserDialogs {
public:
    bool answer = true;
    struct Question {
        std::string title;
        std::string text;
    };
    std::vector<Question> questions;
    std::vector<std::string> errors;

    bool askYesNo(Form&, std::string_view title, std::string_view text) override {
        questions.push_back({std::string(title), std::string(text)});
        return answer;
    }
    void showError(Form&, std::string_view text) override { errors.emplace_back(text); }
};

} // namespace morvane::test
