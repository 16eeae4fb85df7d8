// Labels: the standard static control, in the largest dialog font size that fits the widest
// caption the label will show on one line.
#include "Label.h"

#include "ControlNative.h"
#include "Dpi.h"
#include "FormNative.h"
#include "Text.h"

#include <memory>

namespace morvane {

namespace {

// Character heights tried at 96 DPI, from the dialog font's own size down; scaled at others.
constexpr int LargestHeight = 11;
// The last resort: fittingFont goes no smaller than this, even for text that is still too wide.
constexpr int SmallestHeight = 6;

// Measures the text as one line on a screen context. Its width and the font's full line height
// must both lie within bounds, which are screen pixels here.
bool fits(HFONT font, const std::wstring& text, Bounds bounds) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    SIZE extent{};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    // The caller may delete the font next, and a font must not be deleted while a context has it
    // selected.
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return extent.cx <= bounds.width && metrics.tmHeight <= bounds.height;
}

// Tries sizes from the largest down and gives back the first that fits; the caller owns that font.
// At 96 DPI the heights run from 11 down to 6, at 144 DPI from 17 down to 9.
HFONT fittingFont(std::string_view widestCaption, Bounds bounds, UINT dpi) {
    LOGFONTW face{};
    GetObjectW(dialogFont(), sizeof face, &face);
    const std::wstring text = wideOf(widestCaption);
    const Bounds screen = scaled(bounds, dpi);
    const int smallest = scaled(SmallestHeight, dpi);
    HFONT font = nullptr;
    for (int height = scaled(LargestHeight, dpi); height >= smallest; --height) {
        // A negative height asks for the height of the characters, without the internal leading.
        face.lfHeight = -height;
        font = CreateFontIndirectW(&face);
        if (height == smallest || fits(font, text, screen)) {
            break;
        }
        DeleteObject(font);
    }
    return font;
}

struct LabelNative : ControlNative {
    LabelNative(ControlNative& parent, std::string_view name, Bounds bounds,
                std::string_view caption, std::string_view widestCaption)
        : ControlNative(&parent, name), widestCaption(widestCaption),
          font(fittingFont(widestCaption, bounds, form->dpi)) {
        createWindow(0, L"STATIC", caption, SS_LEFTNOWORDWRAP | SS_NOPREFIX, bounds);
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ~LabelNative() override {
        // The window goes before its font, since a static control uses the font without owning it.
        DestroyWindow(window);
        window = nullptr;
        DeleteObject(font);
    }

    void rescale() override {
        ControlNative::rescale();
        const HFONT previous = font;
        font = fittingFont(widestCaption, designBounds, form->dpi);
        // The window takes the new font before the old one is deleted, so it does not hold a dead
        // handle.
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        DeleteObject(previous);
    }

    std::string widestCaption;
    HFONT font;
    std::string caption;
};

LabelNative& labelNative(const Control& control) {
    return static_cast<LabelNative&>(control.native());
}

} // namespace

Label::Label(Control& parent, std::string_view name, Bounds bounds, std::string_view caption,
             std::string_view widestCaption)
    : Control(
          std::make_unique<LabelNative>(parent.native(), name, bounds, caption, widestCaption)) {
    // The constructor gives the caption to the window only. Without this copy, a first setCaption
    // with an empty text would look unchanged and leave the old text showing.
    labelNative(*this).caption = caption;
}

Label::~Label() = default;

std::string Label::caption() const {
    return labelNative(*this).caption;
}

// The label repaints at once, so the caption keeps up with the pointer.
void Label::setCaption(std::string_view caption) {
    LabelNative& label = labelNative(*this);
    if (label.caption == caption) {
        return;
    }
    label.caption = caption;
    SetWindowTextW(label.window, wideOf(caption).c_str());
}

} // namespace morvane
