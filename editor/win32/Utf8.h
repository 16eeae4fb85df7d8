// Text crosses between our UTF-8 strings and the system's UTF-16 here.
#pragma once

#include <string>
#include <string_view>

namespace morvane {

std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);

} // namespace morvane
