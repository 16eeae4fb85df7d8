// The window tests' driver for Win32: mouse steps go to the controls as the system's mouse
// messages, and the screen is read from each window's device context.
#include "WindowDriver.h"

#include "Win32TestSupport.h"

#include <algorithm>
#include <cmath>

namespace morvane::test {

namespace {

WPARAM keysHeld(int held) {
    return ((held & cases::Left) ? MK_LBUTTON : 0) | ((held & cases::Right) ? MK_RBUTTON : 0) |
           ((held & cases::Middle) ? MK_MBUTTON : 0);
}

UINT messageFor(const cases::MouseStep& step) {
    switch (step.action) {
    case cases::Action::Press:
        return step.button == cases::Left    ? WM_LBUTTONDOWN
               : step.button == cases::Right ? WM_RBUTTONDOWN
                                             : WM_MBUTTONDOWN;
    case cases::Action::Release:
        return step.button == cases::Left    ? WM_LBUTTONUP
               : step.button == cases::Right ? WM_RBUTTONUP
                                             : WM_MBUTTONUP;
    case cases::Action::Move:
        break;
    }
    return WM_MOUSEMOVE;
}

bool wholePixels(const cases::MouseStep& step) {
    return std::floor(step.x) == step.x && std::floor(step.y) == step.y;
}

// The system reports whole pixels; a step at a fraction of one can only go to the handlers.
void callHandler(frmMorvane& form, const cases::MouseStep& step) {
    const bool onMap = step.on == cases::Surface::Map;
    switch (step.action) {
    case cases::Action::Press:
        onMap ? form.Map_MouseDown(step.button, 0, step.x, step.y)
              : form.Palet_MouseDown(step.button, 0, step.x, step.y);
        break;
    case cases::Action::Move:
        onMap ? form.Map_MouseMove(step.held, 0, step.x, step.y)
              : form.Palet_MouseMove(step.held, 0, step.x, step.y);
        break;
    case cases::Action::Release:
        break;
    }
}

} // namespace

struct WindowDriver::Session {
    EditorSession editor;

    HWND surface(cases::Surface on) {
        return editor.windowOf(on == cases::Surface::Map ? "Map" : "Palet");
    }
};

WindowDriver::WindowDriver() : session(std::make_unique<Session>()) {}
WindowDriver::~WindowDriver() = default;

frmMorvane& WindowDriver::open() {
    return session->editor.open();
}
frmMorvane& WindowDriver::form() {
    return session->editor.form();
}
RecordingDialogs& WindowDriver::dialogs() {
    return session->editor.dialogs;
}
std::string WindowDriver::startFolder() const {
    return session->editor.junkFolder() + "\\";
}

std::string WindowDriver::caption() {
    const HWND form = session->editor.formWindow();
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(form)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(form, text.data(), static_cast<int>(text.size()))));
    return utf8Of(text);
}
Bounds WindowDriver::clientArea() {
    RECT client{};
    GetClientRect(session->editor.formWindow(), &client);
    return {client.left, client.top, client.right - client.left, client.bottom - client.top};
}

std::string WindowDriver::parentOf(const char* name) {
    const ControlNative* control = session->editor.control(name);
    const ControlNative* parent = control->parent;
    // A control with a window of its own must sit in its parent's window.
    if (control->window && parent) {
        EXPECT_EQ(GetParent(control->window), parent->window) << name;
    }
    if (parent == &session->editor.formNative()) {
        return "window";
    }
    return parent ? parent->name : "(none)";
}
Bounds WindowDriver::placement(const char* name) {
    ControlNative* control = session->editor.control(name);
    const RECT r = control->window ? session->editor.placement(name)
                                   : dynamic_cast<OutlineShapeNative&>(*control).rect();
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}
bool WindowDriver::visible(const char* name) {
    const ControlNative* control = session->editor.control(name);
    // A windowless control is drawn whenever its box paints.
    return control->window == nullptr ||
           (GetWindowLongW(control->window, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::string WindowDriver::text(const char* name) {
    return session->editor.text(name);
}
void WindowDriver::setText(const char* name, const std::string& text) {
    session->editor.setText(name, text);
}

// The dialog keys go through the form's child windows in their order; a picture box orders
// its own.
std::vector<std::string> WindowDriver::tabOrder(const std::vector<std::string>&) {
    std::vector<std::string> seen;
    for (HWND child = GetWindow(session->editor.formWindow(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        seen.push_back(controlOf(child)->name);
    }
    return seen;
}
bool WindowDriver::inTabOrder(const char* name) {
    return GetParent(session->editor.windowOf(name)) == session->editor.formWindow();
}

std::uint32_t WindowDriver::shapeColour(const char* name) {
    const COLORREF colour = session->editor.shape(name).colour;
    return rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
int WindowDriver::shapeBorder(const char* name) {
    return session->editor.shape(name).borderWidth;
}

void WindowDriver::mouse(const cases::MouseStep& step) {
    if (wholePixels(step)) {
        SendMessageW(session->surface(step.on), messageFor(step), keysHeld(step.held),
                     pointAt(static_cast<int>(step.x), static_cast<int>(step.y)));
    } else {
        callHandler(session->editor.form(), step);
    }
}
// The control that took the mouse at a press gets the messages wherever the pointer goes.
void WindowDriver::mouseThroughWindow(const cases::MouseStep& step) {
    SendMessageW(session->surface(step.on), messageFor(step), keysHeld(step.held),
                 pointAt(static_cast<int>(step.x), static_cast<int>(step.y)));
}
void WindowDriver::settle() {
    session->editor.pumpAll();
}

Image WindowDriver::backingImage(const char* name) {
    return test::backingImage(session->editor.box(name));
}
void WindowDriver::fill(const char* name, std::uint32_t colour) {
    PictureBoxNative& box = session->editor.box(name);
    const RECT all{0, 0, box.width, box.height};
    HBRUSH brush = CreateSolidBrush(RGB(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF));
    FillRect(box.memory, &all, brush);
    DeleteObject(brush);
    GdiFlush();
}
void WindowDriver::refresh(const char* name) {
    RedrawWindow(session->editor.windowOf(name), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}
Image WindowDriver::onScreen(const char* name) {
    return test::onScreen(session->editor.windowOf(name));
}

} // namespace morvane::test
