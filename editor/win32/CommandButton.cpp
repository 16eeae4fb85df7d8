// Push buttons: the standard button with a caption, or an owner-drawn plain face of one colour.
#include "CommandButton.h"

#include "ControlNative.h"

#include <functional>
#include <memory>

namespace morvane {

namespace {

// Implements both kinds of push button over one native. The constructor picks the kind: a caption
// gives a button the system draws, a colour gives a brush and an owner-drawn one. Clicks and draw
// requests go to the parent window and come back through notify, which runs the stored handler or
// paints the face.
struct ButtonNative : ControlNative {
    ButtonNative(ControlNative& parent, std::string_view name, Bounds bounds,
                 std::string_view caption)
        : ControlNative(&parent, name) {
        createWindow(0, L"BUTTON", caption, BS_PUSHBUTTON | WS_TABSTOP, bounds);
    }

    // Inside the initializer the argument face is the colour parameter, while the member of that
    // name receives the brush. The brush exists before the window, so the first draw request finds
    // it.
    ButtonNative(ControlNative& parent, std::string_view name, Bounds bounds, Rgb face)
        : ControlNative(&parent, name), face(CreateSolidBrush(colourOf(face))) {
        createWindow(0, L"BUTTON", "", BS_OWNERDRAW | WS_TABSTOP, bounds);
    }

    ~ButtonNative() override {
        if (face) {
            DeleteObject(face);
        }
    }

    bool isPushButton() const override { return true; }

    // A click is answered even without a handler; other notifications return empty and are left to
    // the caller.
    std::optional<LRESULT> notify(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            if (onClick) {
                onClick();
            }
            return 0;
        }
        // Windows sends this only for an owner-drawn button, so the captioned one, whose brush is
        // null, does not get to drawFace.
        if (message == WM_DRAWITEM) {
            drawFace(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return std::nullopt;
    }

    // The face, a 1-pixel edge raised (sunken while pressed) and, with the keyboard, the focus.
    void drawFace(const DRAWITEMSTRUCT& item) const {
        RECT area = item.rcItem;
        FillRect(item.hDC, &area, face);
        const bool pressed = (item.itemState & ODS_SELECTED) != 0;
        DrawEdge(item.hDC, &area, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
            // Keeps the focus rectangle inside the edge: a face from 0 to 40 gets one from 2 to
            // 38.
            InflateRect(&area, -2, -2);
            DrawFocusRect(item.hDC, &area);
        }
    }

    // Owned here and null for a captioned button, which the destructor allows for.
    HBRUSH face = nullptr;
    std::function<void()> onClick;
};

// The unchecked cast holds because both CommandButton constructors make a ButtonNative.
ButtonNative& buttonNative(const Control& control) {
    return static_cast<ButtonNative&>(control.native());
}

} // namespace

CommandButton::CommandButton(Control& parent, std::string_view name, Bounds bounds,
                             std::string_view caption)
    : Control(std::make_unique<ButtonNative>(parent.native(), name, bounds, caption)) {}

CommandButton::CommandButton(Control& parent, std::string_view name, Bounds bounds, Rgb face)
    : Control(std::make_unique<ButtonNative>(parent.native(), name, bounds, face)) {}

CommandButton::~CommandButton() = default;

void CommandButton::onClick(std::function<void()> handler) {
    buttonNative(*this).onClick = std::move(handler);
}

} // namespace morvane
