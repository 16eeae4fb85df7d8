// The manifest compiled into morvane.exe, as the system reads it: the program beside this one
// (scripts/windows-tests.sh puts them side by side), or the one MORVANE_EXE names.
#include "Text.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

// After <windows.h>, which it needs.
#include <commctrl.h>

namespace morvane {
namespace {

std::wstring programPath() {
    if (const char* named = std::getenv("MORVANE_EXE")) {
        return wideOf(named);
    }
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"morvane.exe";
}

// The activation context of the program's manifest.
class Win32ManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring path = programPath();
        ACTCTXW request{};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = path.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(1);
        context = CreateActCtxW(&request);
        ASSERT_NE(context, INVALID_HANDLE_VALUE)
            << "no manifest in " << utf8Of(path) << " (error " << GetLastError() << ")";
    }
    void TearDown() override {
        if (context != INVALID_HANDLE_VALUE) {
            ReleaseActCtx(context);
        }
    }

    std::wstring setting(const wchar_t* schema, const wchar_t* name) const {
        wchar_t value[128] = {};
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, context, schema, name, value, 128, &written)) {
            return L"(none)";
        }
        return value;
    }

    HANDLE context = INVALID_HANDLE_VALUE;
};

std::string textOf(const GUID& id) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  id.Data1, id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3],
                  id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

constexpr const wchar_t* Settings2005 = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
constexpr const wchar_t* Settings2016 = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";

TEST_F(Win32ManifestTest, PerMonitorDpiAwarenessAndLongPaths) {
    EXPECT_EQ(utf8Of(setting(Settings2016, L"dpiAwareness")), "PerMonitorV2, PerMonitor");
    EXPECT_EQ(utf8Of(setting(Settings2005, L"dpiAware")), "true/pm");
    EXPECT_EQ(utf8Of(setting(Settings2016, L"longPathAware")), "true");
}

TEST_F(Win32ManifestTest, SupportsWindows7To11) {
    // The layout of Windows 10 from 1903 (and Wine), with the version each OS was tested to.
    struct Element {
        GUID id;
        ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
        ULONGLONG maxVersionTested;
    };
    struct Information {
        DWORD count;
        Element elements[8];
    } information{};
    SIZE_T written = 0;
    ASSERT_TRUE(QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext,
                             &information, sizeof information, &written));
    std::vector<std::string> supported;
    for (DWORD i = 0; i < information.count && i < 8; ++i) {
        const Element& element = information.elements[i];
        EXPECT_EQ(element.type, ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS);
        supported.push_back(textOf(element.id));
    }
    EXPECT_EQ(supported, (std::vector<std::string>{
                             "{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A}", // Windows 10 and 11
                             "{1F676C76-80E1-4239-95BB-83D0F6D0DA78}", // Windows 8.1
                             "{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38}", // Windows 8
                             "{35138B9A-5D96-4FBD-8E2D-A2440225F93A}", // Windows 7
                         }));
}

// Never elevated, whatever its name or its installer: Windows runs it as the user who starts it.
TEST_F(Win32ManifestTest, RunsAsInvoker) {
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
    SIZE_T written = 0;
    ASSERT_TRUE(QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &level,
                             sizeof level, &written));
    EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(level.UiAccess, 0u);
}

// In the program's context a push button is one of common controls 6, which alone answer
// BCM_GETIDEALSIZE; the system loads them for the standard class names, so nothing imports them.
TEST_F(Win32ManifestTest, CommonControls6) {
    ULONG_PTR cookie = 0;
    ASSERT_TRUE(ActivateActCtx(context, &cookie));
    const HWND button = CreateWindowExW(0, L"BUTTON", L"Load", BS_PUSHBUTTON, 0, 0, 81, 25, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    DeactivateActCtx(0, cookie);
    ASSERT_NE(button, nullptr);
    SIZE ideal{};
    EXPECT_TRUE(SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
    EXPECT_GT(ideal.cx, 0);
    DestroyWindow(button);
}

} // namespace
} // namespace morvane
