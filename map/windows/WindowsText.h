// Text between the core's UTF-8 and the wide characters of the Windows API.
#pragma once

#include <string>
#include <string_view>

namespace morvane {

std::string utf8Of(std::wstring_view text);
std::wstring wideOf(std::string_view text);

} // namespace morvane
