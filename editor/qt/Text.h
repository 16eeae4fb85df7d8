// Text crossing between the control layer (UTF-8) and Qt's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace morvane {

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toUtf8(const QString& text) {
    return text.toStdString();
}

} // namespace morvane
