// Reading the pictures compiled into the program from Qt's resources.
#include "Picture.h"

#include <QFileInfo>
#include <QImageReader>

namespace morvane {

QImage loadPicture(std::string_view name) {
    const QString path =
        QStringLiteral(":/") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // Named by its suffix and not probed, a picture is read by that format's reader alone;
    // probing would load every image format plugin installed, which costs start-up time.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace morvane
