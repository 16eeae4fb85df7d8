// The one way the window asks the user a question or shows an error, so that a test can
// answer in place of a person.
#pragma once

#include <QString>

class QWidget;

namespace morvane {

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A modal box with Yes and No, no icon, Yes the default; true when the answer is Yes.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text);
    // A modal message box with an OK button.
    virtual void showError(QWidget* parent, const QString& text);
};

// The dialogs in use: the message boxes unless a test has installed its own.
UserDialogs& userDialogs();
// Installs dialogs (not owned); nullptr brings back the message boxes.
void setUserDialogs(UserDialogs* dialogs);

// Installs dialogs for as long as it lives.
class ScopedUserDialogs {
public:
    explicit ScopedUserDialogs(UserDialogs& dialogs) { setUserDialogs(&dialogs); }
    ~ScopedUserDialogs() { setUserDialogs(nullptr); }
    ScopedUserDialogs(const ScopedUserDialogs&) = delete;
    ScopedUserDialogs& operator=(const ScopedUserDialogs&) = delete;
};

} // namespace morvane
