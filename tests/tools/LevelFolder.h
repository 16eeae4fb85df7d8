// Files made for one test in a folder of its own; morvane-map runs there, so it names them
// plainly.
#pragma once

#include "ProgramRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace morvane::test {

class LevelFolder {
public:
    LevelFolder() { EXPECT_TRUE(folder.isValid()); }

    void write(const QString& name, const std::string& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
    }
    std::string read(const QString& name) const {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll().toStdString();
    }
    QString path(const QString& name) const { return folder.filePath(name); }

    ProgramRun run(const QStringList& arguments) const {
        return runProgram(QStringLiteral(MORVANE_MAP_TOOL), arguments, folder.path());
    }

private:
    QTemporaryDir folder;
};

} // namespace morvane::test
