// Helpers for the tests of the main window: a window opened with its own start and level
// folders and with dialogs that answer for the user, and small file helpers.
#pragma once

#include "CaseName.h"
#include "ControlNative.h"
#include "ExpectedMap.h"
#include "GuiTestSupport.h"
#include "OutlineShapeNative.h"
#include "PictureBoxNative.h"
#include "RecordingDialogs.h"
#include "Text.h"
#include "frmMorvane.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace morvane::test {

// The errors the window showed, to compare with a list of expected ones.
inline QStringList shownErrors(const RecordingDialogs& dialogs) {
    QStringList errors;
    for (const std::string& error : dialogs.errors) {
        errors << toQString(error);
    }
    return errors;
}

// Names and contents of the files in a folder, with subfolders marked by a trailing "/".
inline QMap<QString, QByteArray> folderContents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    const QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isDir()) {
            contents.insert(entry.fileName() + QStringLiteral("/"), QByteArray());
        } else {
            QFile file(entry.filePath());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << entry.filePath().toStdString();
            contents.insert(entry.fileName(), file.readAll());
        }
    }
    return contents;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A window of the editor with a start folder and a level folder of its own, made for one test,
// so the start-up load touches nothing real.
class EditorSession {
public:
    EditorSession() { EXPECT_TRUE(start.isValid() && levels.isValid()); }
    ~EditorSession() { window.reset(); }
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // The folder the start-up load reads from, as the user's own junk folder: it does not exist
    // until a test makes it.
    QString junkFolder() const { return start.path() + QStringLiteral("/junk"); }
    // A folder for the level files of the test, with a trailing separator, as typed.
    QString levelFolder() const { return levels.path() + QStringLiteral("/"); }
    QString levelPath(const QString& name) const { return levelFolder() + name; }

    // Creates the window (which runs its start-up load) with these dialogs and shows it.
    frmMorvane& open(UserDialogs& answering) {
        window = std::make_unique<frmMorvane>(
            toUtf8(QDir::toNativeSeparators(junkFolder() + QStringLiteral("/"))), answering);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(windowWidget()));
        return *window;
    }
    frmMorvane& open() { return open(dialogs); }

    frmMorvane& form() { return *window; }
    // The top-level widget of the window.
    QWidget* windowWidget() { return widgetOf(window->window()); }
    template <typename Widget = QWidget> Widget* control(const char* name) {
        auto* widget = windowWidget()->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    PictureBoxNative* box(const char* name) { return control<PictureBoxNative>(name); }
    OutlineShapeNative* shape(const char* name) { return control<OutlineShapeNative>(name); }

    RecordingDialogs dialogs;

private:
    QTemporaryDir start;
    QTemporaryDir levels;
    std::unique_ptr<frmMorvane> window;
};

} // namespace morvane::test
