// The message boxes behind the dialog seam, and the installed replacement if any.
#include "MessageSeam.h"

#include <QMessageBox>

namespace morvane {

namespace {

UserDialogs* installed = nullptr;

} // namespace

bool UserDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    // Built by hand: QMessageBox::question would add an icon.
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void UserDialogs::showError(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Morvane"), text, QMessageBox::Ok, parent);
    box.exec();
}

UserDialogs& userDialogs() {
    static UserDialogs messageBoxes;
    return installed ? *installed : messageBoxes;
}

void setUserDialogs(UserDialogs* dialogs) {
    installed = dialogs;
}

} // namespace morvane
