#include "SystemReason.h"
#include "WindowsText.h"

#include <string>
#include <system_error>
#include <windows.h>

namespace morvane {

namespace {

std::wstring wideFrom(UINT codePage, std::string_view text) {
    const int length =
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

} // namespace

std::string reasonFor(int errorNumber) {
    return utf8Of(wideFrom(CP_ACP, std::generic_category().message(errorNumber)));
}

std::string windowsReason(unsigned long errorCode) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, errorCode, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr) {
        return "Windows error " + std::to_string(errorCode);
    }
    std::wstring reason(text, length);
    LocalFree(text);
    reason.erase(reason.find_last_not_of(L"\r\n. ") + 1);
    return utf8Of(reason);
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
