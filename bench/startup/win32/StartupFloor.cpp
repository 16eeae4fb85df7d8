// The least a window like the Windows editor's could cost to start: the same 230 x 363 window
// with stock Win32 controls in the same places, and nothing else: no logic, no files, no tiles.
// bench/startup-windows.sh starts it in turn with morvane.exe under Wine and compares the two.
#include <windows.h>

namespace {

// Registers a window class, builds one form and its child controls while it is still hidden, then
// shows it and pumps messages until a close request ends the loop. The same style value sizes the
// outer frame and creates the form, so both must stay in step for the client area to come out
// right. It has no sizing border or maximize box, which keeps the form at that size.
constexpr DWORD FormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

HWND place(HWND parent, DWORD exStyle, const wchar_t* windowClass, const wchar_t* text, DWORD style,
           int left, int top, int width, int height) {
    const HWND control =
        CreateWindowExW(exStyle, windowClass, text, style | WS_CHILD | WS_VISIBLE, left, top, width,
                        height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    // A new control draws in the system font until it is sent another; the stock font needs no
    // deletion.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    return control;
}

LRESULT CALLBACK floorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled here, so the default procedure does not destroy the window; the quit message ends
    // the loop in main.
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int main() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = floorProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The class takes a system colour as its index plus one, so that index 0 is not mistaken for
    // no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"MorvaneFloor";
    RegisterClassExW(&windowClass);

    RECT outer{0, 0, 230, 363};
    // Grows the client rectangle outwards, so left and top can turn negative and the size must be
    // taken as differences.
    AdjustWindowRectEx(&outer, FormStyle, FALSE, 0);
    const HWND form =
        CreateWindowExW(0, L"MorvaneFloor", L"Morvane", FormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                        GetModuleHandleW(nullptr), nullptr);

    // The sunken edge normally takes 2 pixels a side: 196 x 260 leaves 192 x 256, which clips the
    // 1024-high child.
    const HWND holder = place(form, WS_EX_CLIENTEDGE, L"STATIC", L"", SS_WHITERECT, 8, 8, 196, 260);
    place(holder, 0, L"STATIC", L"", SS_WHITERECT, 0, 0, 192, 1024);
    const HWND bar = place(form, 0, L"SCROLLBAR", L"", SBS_VERT | WS_TABSTOP, 204, 8, 16, 260);
    // 1024 - 256 = 768, the furthest the tall child could scroll.
    SetScrollRange(bar, SB_CTL, 0, 768, FALSE);
    place(form, 0, L"BUTTON", L"", BS_PUSHBUTTON | WS_TABSTOP, 8, 272, 9, 13);
    place(form, WS_EX_CLIENTEDGE, L"STATIC", L"", SS_BLACKRECT, 40, 272, 132, 20);
    place(form, 0, L"STATIC", L"lblcoords", SS_LEFTNOWORDWRAP, 176, 272, 49, 25);
    place(form, 0, L"BUTTON", L"Load", BS_PUSHBUTTON | WS_TABSTOP, 8, 304, 81, 25);
    place(form, 0, L"BUTTON", L"Save", BS_PUSHBUTTON | WS_TABSTOP, 96, 304, 81, 25);
    place(form, WS_EX_CLIENTEDGE, L"EDIT", L"0", ES_AUTOHSCROLL | WS_TABSTOP, 184, 304, 41, 25);
    place(form, WS_EX_CLIENTEDGE, L"EDIT", L"C:\\junk\\", ES_AUTOHSCROLL | WS_TABSTOP, 8, 336, 217,
          19);

    ShowWindow(form, SW_SHOWNORMAL);
    UpdateWindow(form);
    MSG message{};
    // Stops at 0 for the quit message and also at -1 for an error.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Handles Tab between the WS_TABSTOP controls; a message it has consumed must not be
        // dispatched again.
        if (!IsDialogMessageW(form, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
