// The vertical scroll bar: the standard control, whose notifications become Scroll while the
// thumb is dragged and Change when a new value is reached.
#include "VScrollBar.h"

#include "ControlNative.h"
#include "Subclass.h"
#include "WheelNotches.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <windowsx.h>

namespace morvane {

namespace {

// On the scroll bar: its window procedure before ours took the wheel. On a window it scrolls
// over: the scroll bar's window.
constexpr const wchar_t* OriginalProcedure = L"MorvaneWheelProcedure";
constexpr const wchar_t* WheelTarget = L"MorvaneWheelTarget";

LRESULT CALLBACK barProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct ScrollBarNative : ControlNative {
    ScrollBarNative(ControlNative& parent, std::string_view name, Bounds bounds, ScrollRange range)
        : ControlNative(&parent, name), range(range) {
        createWindow(0, L"SCROLLBAR", "", SBS_VERT | WS_TABSTOP, bounds);
        // No page: the values run from the minimum to the maximum itself, the thumb a fixed size.
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
        info.nMin = range.minimum;
        info.nMax = range.maximum;
        info.nPage = 0;
        info.nPos = range.minimum;
        SetScrollInfo(window, SB_CTL, &info, TRUE);
    }

    int position() const { return GetScrollPos(window, SB_CTL); }

    int trackPosition() const {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(window, SB_CTL, &info);
        return info.nTrackPos;
    }

    void change(int value) {
        value = std::clamp(value, range.minimum, range.maximum);
        if (value == position()) {
            return;
        }
        SetScrollPos(window, SB_CTL, value, TRUE);
        if (onChange) {
            onChange(value);
        }
    }

    std::optional<LRESULT> notify(UINT message, WPARAM wParam, LPARAM) override {
        if (message != WM_VSCROLL) {
            return std::nullopt;
        }
        const int value = position();
        switch (LOWORD(wParam)) {
        case SB_THUMBTRACK:
            if (onScroll) {
                onScroll(trackPosition());
            }
            break;
        case SB_THUMBPOSITION:
            change(trackPosition());
            break;
        case SB_LINEUP:
            change(value - range.smallChange);
            break;
        case SB_LINEDOWN:
            change(value + range.smallChange);
            break;
        case SB_PAGEUP:
            change(value - range.largeChange);
            break;
        case SB_PAGEDOWN:
            change(value + range.largeChange);
            break;
        case SB_TOP:
            change(range.minimum);
            break;
        case SB_BOTTOM:
            change(range.maximum);
            break;
        default:
            break;
        }
        return 0;
    }

    // The system's wheel-scroll lines are read at each notch: the user may change them.
    void wheel(int delta) {
        UINT lines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        const int step = notchStep(lines == WHEEL_PAGESCROLL ? -1 : static_cast<int>(lines), range);
        const int notches = turns.add(delta);
        for (int i = 0; i < notches; ++i) {
            change(position() - step);
        }
        for (int i = 0; i > notches; --i) {
            change(position() + step);
        }
    }

    ScrollRange range;
    WheelNotches turns;
    std::function<void(int)> onChange;
    std::function<void(int)> onScroll;
};

ScrollBarNative& barNative(const Control& control) {
    return static_cast<ScrollBarNative&>(control.native());
}

// The bar takes the wheel itself, whatever its class would do with it, a notch at a time.
LRESULT CALLBACK barProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEWHEEL) {
        if (auto* bar = static_cast<ScrollBarNative*>(controlOf(window))) {
            bar->wheel(GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        }
    }
    if (message == WM_NCDESTROY) {
        RemovePropW(window, WheelTarget);
    }
    return callReplaced(OriginalProcedure, window, message, wParam, lParam);
}

// The scroll bar that takes the wheel over this window or over one of its parents; only windows
// of this thread are ours to look at.
HWND wheelTargetAt(HWND window) {
    DWORD process = 0;
    if (!window || GetWindowThreadProcessId(window, &process) != GetCurrentThreadId()) {
        return nullptr;
    }
    for (HWND w = window; w; w = GetParent(w)) {
        if (const auto target = static_cast<HWND>(GetPropW(w, WheelTarget))) {
            return target;
        }
    }
    return nullptr;
}

} // namespace

std::optional<LRESULT> routeWheel(WPARAM wParam, LPARAM lParam) {
    const POINT pointer{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (const HWND target = wheelTargetAt(WindowFromPoint(pointer))) {
        return SendMessageW(target, WM_MOUSEWHEEL, wParam, lParam);
    }
    return std::nullopt;
}

VScrollBar::VScrollBar(Control& parent, std::string_view name, Bounds bounds, ScrollRange range)
    : Control(std::make_unique<ScrollBarNative>(parent.native(), name, bounds, range)) {}

VScrollBar::~VScrollBar() = default;

int VScrollBar::value() const {
    return barNative(*this).position();
}

void VScrollBar::setValue(int value) {
    barNative(*this).change(value);
}

void VScrollBar::onChange(std::function<void(int value)> handler) {
    barNative(*this).onChange = std::move(handler);
}

void VScrollBar::onScroll(std::function<void(int value)> handler) {
    barNative(*this).onScroll = std::move(handler);
}

void VScrollBar::scrollWithWheelOver(Control& area) {
    ScrollBarNative& bar = barNative(*this);
    subclassWindow(bar.window, OriginalProcedure, barProcedure);
    SetPropW(bar.window, WheelTarget, bar.window);
    SetPropW(area.native().window, WheelTarget, bar.window);
}

} // namespace morvane
