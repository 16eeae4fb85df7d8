#include "SystemReason.h"
#include "WindowsText.h"

#include <string>
#include <system_error>
#include <windows.h>

namespace morvane {

namespace {

std::wstring wideFrom(UINT codePage, std::string_view text) {
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

} // namespace

std::string reasonFor(int errorNumber) {
    return utf8Of(wideFrom(CP_ACP, std::generic_category().message(errorNumber)));
}

std::string utf8Of(std::wstring_view text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        length, nullptr, nullptr);
    return result;
}

std::wstring wideOf(std::string_view text) {
    return wideFrom(CP_UTF8, text);
}

} // namespace morvane
