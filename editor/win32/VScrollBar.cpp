// The vertical scroll bar: the standard control, whose notifications become Scroll while the
// thumb is dragged and Change when a new value is reached.
#include "VScrollBar.h"

#include "ControlNative.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace morvane {

namespace {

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

    ScrollRange range;
    std::function<void(int)> onChange;
    std::function<void(int)> onScroll;
};

ScrollBarNative& barNative(const Control& control) {
    return static_cast<ScrollBarNative&>(control.native());
}

} // namespace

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

} // namespace morvane
