// The form: a fixed-size top-level window that closes by ending the message loop, and the
// dialog behaviour of its keys.
#include "Form.h"

#include "Dpi.h"
#include "FormNative.h"
#include "IconResource.h"
#include "Text.h"

#include <memory>

namespace morvane {

namespace {

constexpr DWORD FormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = 0;

// Enter presses the focused push button: the dialog keys ask the form for its default button.
LRESULT defaultButton(HWND form) {
    const HWND focus = GetFocus();
    const ControlNative* control = focus && GetParent(focus) == form ? controlOf(focus) : nullptr;
    if (control && control->isPushButton()) {
        return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
    }
    return 0;
}

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const std::optional<LRESULT> handled = notifyChild(message, wParam, lParam)) {
        return *handled;
    }
    if (auto* form = static_cast<FormNative*>(controlOf(window))) {
        if (const std::optional<LRESULT> handled = form->dpiMessage(message, wParam, lParam)) {
            return *handled;
        }
    }
    if (const std::optional<LRESULT> handled = keepFocus(window, message, wParam)) {
        return *handled;
    }
    switch (message) {
    case DM_GETDEFID:
        return defaultButton(window);
    case WM_CLOSE:
        ShowWindow(window, SW_HIDE);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

// The window opens at the system's DPI; on a monitor of another one it takes that one's.
FormNative::FormNative(std::string_view caption, int clientWidth, int clientHeight)
    : ControlNative(nullptr, "frmMorvane"), designClient{clientWidth, clientHeight},
      dpi(systemDpi()) {
    form = this;
    const SIZE outer = windowSizeFor(clientSize(dpi), FormStyle, FormExStyle, dpi);
    const wchar_t* formClass =
        windowClass(L"MorvaneForm", formProcedure, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    window = CreateWindowExW(FormExStyle, formClass, wideOf(caption).c_str(), FormStyle,
                             CW_USEDEFAULT, CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (const UINT monitorDpi = dpiOf(window); monitorDpi != dpi) {
        dpi = monitorDpi;
        const SIZE size = windowSize(dpi);
        SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    font = makeDialogFont(dpi);
    // The system makes the caption's small icon from this one.
    icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                         MAKEINTRESOURCEW(ProgramIconResource), IMAGE_ICON, 0, 0,
                                         LR_DEFAULTSIZE));
    if (icon) {
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    }
}

FormNative::~FormNative() {
    DestroyWindow(window);
    window = nullptr;
    if (icon) {
        DestroyIcon(icon);
    }
    DeleteObject(font);
}

ControlNative* FormNative::find(std::string_view controlName) const {
    for (ControlNative* control : controls) {
        if (control->name == controlName) {
            return control;
        }
    }
    return nullptr;
}

int runMessageLoop(FormNative& form) {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (runFormKey(form.window, message)) {
            continue;
        }
        if (!IsDialogMessageW(form.window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

Form::Form(std::string_view caption, int clientWidth, int clientHeight)
    : Control(std::make_unique<FormNative>(caption, clientWidth, clientHeight)) {}

Form::~Form() = default;

// The dialog keys follow the order of the form's child windows: each goes after the one before.
void Form::setTabOrder(std::initializer_list<const Control*> order) {
    HWND previous = HWND_TOP;
    for (const Control* control : order) {
        const HWND child = control->native().window;
        if (child && GetParent(child) == native().window) {
            SetWindowPos(child, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            previous = child;
        }
    }
}

// Shown, the form gives the keyboard to the first control in the tab order that takes it.
void Form::show() {
    const HWND window = native().window;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    if (const HWND first = GetNextDlgTabItem(window, nullptr, FALSE)) {
        SetFocus(first);
    }
}

} // namespace morvane
