// Helpers for the tests of the Win32 window: a window opened with dialogs that answer for the
// user and a level folder of its own, the controls found by name, what a window shows on the
// screen as a pixel grid, messages sent as the system sends them, and files.
#pragma once

#include "CaseName.h"
#include "ExpectedMap.h"
#include "FormNative.h"
#include "OutlineShapeNative.h"
#include "PictureBoxNative.h"
#include "RecordingDialogs.h"
#include "TempDirectory.h"
#include "Text.h"
#include "frmMorvane.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace morvane::test {

// What a control cuts off of the text in its font, against its client area: nothing when it
// shows the text whole on one line.
inline std::string cutOff(HWND control, const std::string& text) {
    RECT client{};
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const std::wstring wide = wideOf(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    std::string cut;
    if (metrics.tmHeight > client.bottom) {
        cut += "a line " + std::to_string(metrics.tmHeight) + " high in " +
               std::to_string(client.bottom);
    }
    if (extent.cx > client.right) {
        cut += (cut.empty() ? "" : ", ") + std::to_string(extent.cx) + " wide in " +
               std::to_string(client.right);
    }
    return cut;
}

inline Image backingImage(const PictureBoxNative& box) {
    Image image(box.width, box.height, 0);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = box.bits[i] & 0xFFFFFF;
    }
    return image;
}

// The client area of a window as the screen shows it, read from the window's own device
// context without painting anything.
inline Image onScreen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    Image image(client.right, client.bottom, 0);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, image.width, image.height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = pixels[i] & 0xFFFFFF;
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return image;
}

// Handles every message waiting, paints included, as the program's message loop would.
inline void pumpMessages(HWND form) {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT || runFormKey(form, message)) {
            continue;
        }
        if (!IsDialogMessageW(form, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// Ctrl, and Shift with it or not, held while the keys are handled.
class HeldKeys {
public:
    explicit HeldKeys(bool shift) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
        keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    ~HeldKeys() {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = keys[VK_LCONTROL] = keys[VK_SHIFT] = keys[VK_LSHIFT] = 0;
        SetKeyboardState(keys);
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
};

inline LPARAM pointAt(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)),
                      static_cast<WORD>(static_cast<short>(y)));
}

inline std::filesystem::path pathOf(const std::string& utf8) {
    return std::filesystem::path(wideOf(utf8));
}

// Names and contents of the files in a folder, with subfolders marked by a trailing "/".
inline std::map<std::string, std::string> folderContents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(pathOf(folder), error)) {
        const std::string name = utf8Of(entry.path().filename().wstring());
        if (entry.is_directory()) {
            contents[name + "/"] = "";
        } else {
            std::ifstream file(entry.path(), std::ios::binary);
            contents[name] = std::string(std::istreambuf_iterator<char>(file), {});
        }
    }
    return contents;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(pathOf(path), std::ios::binary);
    ASSERT_TRUE(file.is_open()) << path;
    file << bytes;
}

// What a message box showed when it opened.
struct SeenBox {
    std::string title;
    std::vector<std::string> texts;
    std::vector<int> buttons;
    int defaultButton = 0; // drawn as the default, so Enter presses it
    int focusedButton = 0;
    bool icon = false;
    bool ownerDisabled = false;
};

inline std::string windowText(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return utf8Of(text);
}

// Answers the next message box of this thread with `answer`, after noting what it showed.
class BoxAnswerer {
public:
    BoxAnswerer(HWND owner, int answer) : owner(owner), answer(answer) {
        current = this;
        hook = SetWindowsHookExW(WH_CBT, onEvent, nullptr, GetCurrentThreadId());
    }
    ~BoxAnswerer() {
        UnhookWindowsHookEx(hook);
        current = nullptr;
    }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    SeenBox seen;
    int boxes = 0;

private:
    // The box is looked at once its own message loop runs, when it is fully set up.
    static LRESULT CALLBACK onEvent(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && current && isMessageBox(reinterpret_cast<HWND>(wParam))) {
            current->box = reinterpret_cast<HWND>(wParam);
            SetTimer(nullptr, 0, 1, onTimer);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static void CALLBACK onTimer(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        if (current && current->box) {
            current->note(current->box);
            current->box = nullptr;
        }
    }

    static bool isMessageBox(HWND window) {
        wchar_t className[32] = {};
        GetClassNameW(window, className, 32);
        return lstrcmpW(className, L"#32770") == 0;
    }

    static BOOL CALLBACK noteChild(HWND child, LPARAM self) {
        auto& seen = reinterpret_cast<BoxAnswerer*>(self)->seen;
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        wchar_t className[32] = {};
        GetClassNameW(child, className, 32);
        if (!(style & WS_VISIBLE)) {
            return TRUE;
        }
        if (lstrcmpiW(className, L"Button") == 0) {
            seen.buttons.push_back(GetDlgCtrlID(child));
            if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                seen.defaultButton = GetDlgCtrlID(child);
            }
        } else if (lstrcmpiW(className, L"Static") == 0) {
            if ((style & SS_TYPEMASK) == SS_ICON) {
                seen.icon = seen.icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
            } else if (!windowText(child).empty()) {
                seen.texts.push_back(windowText(child));
            }
        }
        return TRUE;
    }

    void note(HWND box) {
        ++boxes;
        seen.title = windowText(box);
        EnumChildWindows(box, noteChild, reinterpret_cast<LPARAM>(this));
        seen.focusedButton = GetDlgCtrlID(GetFocus());
        seen.ownerDisabled = !IsWindowEnabled(owner);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    }

    static inline BoxAnswerer* current = nullptr;
    HWND owner;
    int answer;
    HHOOK hook;
    HWND box = nullptr;
};

// A window of the editor with its own dialogs, start folder and level folder, made and shown
// for one test.
class EditorSession {
public:
    EditorSession() = default;
    ~EditorSession() {
        window.reset();
        pumpAll();
    }
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // The folder the start-up load reads from, as the system's junk folder: it does not exist
    // until a test makes it.
    std::string junkFolder() const { return utf8Of(start.path().wstring()) + "\\junk"; }
    // With a trailing separator, as typed into the directory field.
    std::string levelFolder() const { return utf8Of(levels.path().wstring()) + "\\"; }
    std::string levelPath(const std::string& name) const { return levelFolder() + name; }

    // Creates the window (which runs its start-up load) with these dialogs and shows it.
    frmMorvane& open(UserDialogs& answering) {
        window = std::make_unique<frmMorvane>(junkFolder() + "\\", answering);
        window->show();
        pumpAll();
        return *window;
    }
    frmMorvane& open() { return open(dialogs); }

    frmMorvane& form() { return *window; }
    FormNative& formNative() { return static_cast<FormNative&>(window->window().native()); }
    HWND formWindow() { return formNative().window; }

    ControlNative* control(const char* name) {
        ControlNative* found = formNative().find(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    HWND windowOf(const char* name) {
        ControlNative* found = control(name);
        return found ? found->window : nullptr;
    }
    PictureBoxNative& box(const char* name) {
        return dynamic_cast<PictureBoxNative&>(*control(name));
    }
    OutlineShapeNative& shape(const char* name) {
        return dynamic_cast<OutlineShapeNative&>(*control(name));
    }

    std::string text(const char* name) {
        const HWND window = windowOf(name);
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        return utf8Of(text);
    }
    void setText(const char* name, const std::string& text) {
        SetWindowTextW(windowOf(name), wideOf(text).c_str());
    }
    // A click as the button gets it: a press and a release on it.
    void click(const char* name) {
        SendMessageW(windowOf(name), BM_CLICK, 0, 0);
        pumpAll();
    }
    // Points the directory field at the level folder and loads a level from there.
    void loadLevel(const std::string& level) {
        setText("txtDir", levelFolder());
        setText("txtLvl", level);
        click("cmdLoad");
    }
    // Where a control's window lies in the client area of its parent.
    RECT placement(const char* name) {
        const HWND window = windowOf(name);
        RECT r{};
        GetWindowRect(window, &r);
        MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    void pumpAll() {
        if (window) {
            pumpMessages(formWindow());
        } else {
            MSG message{};
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&message);
            }
        }
    }

    RecordingDialogs dialogs;

private:
    TempDirectory start;
    TempDirectory levels;
    std::unique_ptr<frmMorvane> window;
};

} // namespace morvane::test
