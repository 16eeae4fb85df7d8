// A file's bytes as the Windows tests read them: through the system's own calls, bypassing the
// C runtime's text handling.
#pragma once

#include <filesystem>
#include <string>
#include <windows.h>

namespace morvane::test {

inline std::string rawBytes(const std::string& name) {
    const std::wstring wide = std::filesystem::path(name).wstring();
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return "<cannot open: error " + std::to_string(GetLastError()) + ">";
    }
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        bytes.append(buffer, got);
    }
    CloseHandle(file);
    return bytes;
}

} // namespace morvane::test
