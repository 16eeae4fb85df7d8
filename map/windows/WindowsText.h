// Text between the core's UTF-8 and the wide characters of the Windows API.
#pragma once

#include <string>

namespace morvane {

std::string utf8Of(const std::wstring& text);
std::wstring wideOf(const std::string& text);

// The system's text for a GetLastError() code, without its final full stop and line end.
std::string windowsReason(unsigned long errorCode);

} // namespace morvane
