// The part every control shares, and the helpers the Win32 controls share.
#include "Control.h"

#include "ControlNative.h"
#include "Dpi.h"
#include "FormNative.h"
#include "Text.h"

#include <algorithm>

namespace morvane {

// Manages the life of a control's window and routes messages back to the control. A native joins
// its form's list when constructed, createWindow then makes the window and stores the native in
// its user data, and controlOf reads it back from there. notifyChild uses that link to hand a
// parent's notifications to the child they concern. The destructor undoes the link before it
// destroys the window.
Control::Control(std::unique_ptr<ControlNative> native) : handle(std::move(native)) {}

Control::~Control() = default;

ControlNative::ControlNative(ControlNative* parent, std::string_view name)
    : name(name), parent(parent), form(parent ? parent->form : nullptr) {
    if (form) {
        form->controls.push_back(this);
    }
}

ControlNative::~ControlNative() {
    // A native that is its own form has no entry to take out of another's list.
    if (form && form != this) {
        std::erase(form->controls, this);
    }
    if (window) {
        // Cleared first, because DestroyWindow sends messages while it runs and controlOf must not
        // return a half-destroyed native for them.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

std::optional<LRESULT> ControlNative::notify(UINT, WPARAM, LPARAM) {
    return std::nullopt;
}

// Needs a form, and a parent whose window already exists. The id is the form's next number, so ids
// within a form differ.
void ControlNative::createWindow(DWORD exStyle, const wchar_t* windowClass, std::string_view text,
                                 DWORD style, Bounds bounds) {
    const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(form->nextControlId++));
    // Must be set before screenBounds, which scales these bounds.
    designBounds = bounds;
    const Bounds screen = screenBounds();
    window = CreateWindowExW(exStyle, windowClass, wideOf(text).c_str(),
                             style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, screen.left,
                             screen.top, screen.width, screen.height, parent->window, id,
                             GetModuleHandleW(nullptr), this);
    // Only from here on does controlOf find the native; during creation it has the creation
    // parameter alone.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(form->font), FALSE);
}

Bounds ControlNative::screenBounds() const {
    return scaled(designBounds, form->dpi);
}

void ControlNative::rescale() {
    if (!window) {
        return;
    }
    // Worked out afresh from the design bounds and not from the present size, so rounding does not
    // add up over repeated changes. The form's dpi and font must be updated before this.
    const Bounds screen = screenBounds();
    SetWindowPos(window, nullptr, screen.left, screen.top, screen.width, screen.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(form->font), TRUE);
}

ControlNative* controlOf(HWND window) {
    return window ? reinterpret_cast<ControlNative*>(GetWindowLongPtrW(window, GWLP_USERDATA))
                  : nullptr;
}

namespace {

// WM_DRAWITEM has the child's window inside a structure, while the other messages carry it in
// lParam itself. That is null for a menu command, and controlOf then finds no control.
HWND childOf(UINT message, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        return reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
    }
    return reinterpret_cast<HWND>(lParam);
}

} // namespace

// An empty result means no control handled the message, so the caller should treat it in its usual
// way.
std::optional<LRESULT> notifyChild(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_VSCROLL:
        if (ControlNative* child = controlOf(childOf(message, lParam))) {
            return child->notify(message, wParam, lParam);
        }
        break;
    case WM_MOUSEWHEEL:
        return routeWheel(wParam, lParam);
    default:
        break;
    }
    return std::nullopt;
}

// Registers the class at the first call and returns the name, so the call can stand where a class
// name is wanted. For a name already registered, the procedure and background given are ignored.
const wchar_t* windowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), name, &existing)) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = background;
        windowClass.lpszClassName = name;
        RegisterClassExW(&windowClass);
    }
    return name;
}

HFONT dialogFont() {
    // A stock font belongs to the system, so the caller need not delete it.
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

} // namespace morvane
