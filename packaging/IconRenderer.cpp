// Draws the program's icon from the tile sheet at build time, one picture per size, for the
// hicolor icon theme.
//     morvane_icon_renderer OUTPUT_DIR SIZE...   writes OUTPUT_DIR/SIZExSIZE/apps/morvane.png

#include "Picture.h"
#include "ProgramIcon.h"
#include "TileSheet.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    const QImage sheet = morvane::loadPicture(morvane::TileSheetPicture);
    if (sheet.isNull()) {
        std::fprintf(stderr, "the tile sheet could not be loaded\n");
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        const QString directory =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        const QString file = directory + QStringLiteral("/morvane.png");
        if (size <= 0 || !QDir().mkpath(directory) ||
            !morvane::drawProgramIcon(sheet, size).save(file, "PNG")) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
