// Picture boxes: the backing image is a memory device context; painting copies it to the
// screen and draws the box's outline shapes over it.
#include "PictureBox.h"

#include "Dpi.h"
#include "FormNative.h"
#include "OutlineShapeNative.h"
#include "PictureBoxNative.h"
#include "Text.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <windowsx.h>

namespace morvane {

namespace {

// Single bits, so that buttons held together add up: left with right is 3.
constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int MiddleButton = 4;
constexpr int ShiftKey = 1;
constexpr int CtrlKey = 2;
constexpr int AltKey = 4;
// The sunken single border is the 2-pixel client edge.
constexpr int SunkenEdge = 2;

int buttonsHeld(WPARAM keys) {
    return ((keys & MK_LBUTTON) ? LeftButton : 0) | ((keys & MK_RBUTTON) ? RightButton : 0) |
           ((keys & MK_MBUTTON) ? MiddleButton : 0);
}

// The message's key flags cover Shift and Ctrl but not Alt, so Alt is asked of the keyboard state.
int shiftState(WPARAM keys) {
    return ((keys & MK_SHIFT) ? ShiftKey : 0) | ((keys & MK_CONTROL) ? CtrlKey : 0) |
           (GetKeyState(VK_MENU) < 0 ? AltKey : 0);
}

PictureBoxNative* boxOf(HWND window) {
    return static_cast<PictureBoxNative*>(controlOf(window));
}

// Notifications from controls inside the box are passed on first; the box's own messages follow,
// and whatever it does not handle goes to the system's default.
LRESULT CALLBACK boxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const std::optional<LRESULT> handled = notifyChild(message, wParam, lParam)) {
        return *handled;
    }
    PictureBoxNative* box = boxOf(window);
    if (!box) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the backing image covers the whole client area
    case WM_PAINT:
        box->paint();
        return 0;
    case WM_LBUTTONDOWN:
        box->mouseDown(LeftButton, wParam, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        box->mouseDown(RightButton, wParam, lParam);
        return 0;
    case WM_MBUTTONDOWN:
        box->mouseDown(MiddleButton, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        box->mouseMove(wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        // The flags tell which buttons are still down after this release. With left and right
        // pressed, letting go of the right one keeps the capture until the left one is up too. The
        // capture is given up only if this box still has it.
        if (buttonsHeld(wParam) == 0 && GetCapture() == window) {
            ReleaseCapture();
        }
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// No background brush: the box paints its whole image itself, and erasing first would flicker.
const wchar_t* boxClass() {
    return windowClass(L"MorvanePictureBox", boxProcedure, nullptr);
}

// The client area in the layout's pixels. A sunken border takes 2 pixels on each side, so a width
// of 100 leaves 96.
Bounds clientOf(Bounds bounds, Border border) {
    const int edge = border == Border::SunkenSingle ? SunkenEdge : 0;
    return {0, 0, bounds.width - 2 * edge, bounds.height - 2 * edge};
}

PictureBoxNative& boxNative(const Control& control) {
    return static_cast<PictureBoxNative&>(control.native());
}

// Mouse positions reach the handlers in pixels of the backing image.
float pictureCoordinate(int screenPixel, UINT dpi) {
    return static_cast<float>(pictureAt(screenPixel, dpi));
}

} // namespace

// The backing image is made in the layout's pixels whatever the DPI; scaling happens only in
// painting and in mouse positions. The memory context must exist before makeImage, which selects
// the image into it.
PictureBoxNative::PictureBoxNative(ControlNative& parent, std::string_view name, Bounds bounds,
                                   Rgb background, Border border)
    : ControlNative(&parent, name), background(colourOf(background)), border(border) {
    const DWORD exStyle = border == Border::SunkenSingle ? WS_EX_CLIENTEDGE : 0;
    createWindow(exStyle, boxClass(), "", WS_CLIPCHILDREN, bounds);
    memory = CreateCompatibleDC(nullptr);
    const Bounds client = clientOf(bounds, border);
    makeImage(client.width, client.height);
}

PictureBoxNative::~PictureBoxNative() {
    // A bitmap cannot be deleted while it is selected, so the context gets its first one back
    // before the image and then the context are deleted.
    SelectObject(memory, originalBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// The client area is scaled and the frame added afterwards, because the frame's thickness need not
// follow the same scale. At 144 DPI a sunken box 100 wide has a client width of 96, which becomes
// 144; with a frame of 4 the window is 148 wide, not 150.
Bounds PictureBoxNative::screenBounds() const {
    Bounds screen = scaled(designBounds, form->dpi);
    if (border == Border::SunkenSingle) {
        // Assumed until there is a window whose real frame can be measured.
        SIZE frame{2 * SunkenEdge, 2 * SunkenEdge};
        if (window) {
            RECT outer{};
            RECT client{};
            GetWindowRect(window, &outer);
            GetClientRect(window, &client);
            frame = {outer.right - outer.left - client.right,
                     outer.bottom - outer.top - client.bottom};
        }
        const Bounds client = clientOf(designBounds, border);
        screen.width = scaled(client.width, form->dpi) + frame.cx;
        screen.height = scaled(client.height, form->dpi) + frame.cy;
    }
    return screen;
}

// A top-down 32-bit DIB section, so the pixels can be read in place.
void PictureBoxNative::makeImage(int imageWidth, int imageHeight) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = imageWidth;
    // The negative height puts the top row first in memory, as paintScaled expects when it finds a
    // row by counting from bits.
    info.bmiHeader.biHeight = -imageHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* newBits = nullptr;
    HBITMAP newBitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &newBits, nullptr, 0);
    // The first call gets back the context's initial bitmap, which the destructor needs. On later
    // calls the old image has just been replaced in the context, so it can be deleted.
    HGDIOBJ previous = SelectObject(memory, newBitmap);
    if (bitmap) {
        DeleteObject(bitmap);
    } else {
        originalBitmap = previous;
    }
    bitmap = newBitmap;
    // These pixels belong to the bitmap, so the pointer, the bitmap and the size have to change
    // together.
    bits = static_cast<std::uint32_t*>(newBits);
    width = imageWidth;
    height = imageHeight;
    const RECT all{0, 0, width, height};
    HBRUSH fill = CreateSolidBrush(background);
    FillRect(memory, &all, fill);
    DeleteObject(fill);
}

// The shapes are drawn on the screen only, after the image, so moving one leaves no trace in the
// backing image.
void PictureBoxNative::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    const RECT& r = ps.rcPaint;
    // At 96 DPI screen and picture pixels are the same, so a plain copy will do.
    if (form->dpi == DesignDpi) {
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, r.left, r.top,
               SRCCOPY);
    } else {
        // Only what shows is scaled: most of the map lies outside its frame.
        RECT visible{};
        GetClipBox(dc, &visible);
        RECT area{};
        // If nothing is visible the area comes out empty, and paintScaled returns at once.
        IntersectRect(&area, &r, &visible);
        paintScaled(dc, area);
    }
    for (const OutlineShapeNative* shape : shapes) {
        shape->draw(dc);
    }
    EndPaint(window, &ps);
}

// Builds the scaled pixels in memory, then puts them on the screen in one call. The picture column
// for each screen column is worked out once and used for every row: at 144 DPI the first six are
// 0, 0, 1, 2, 2, 3.
void PictureBoxNative::paintScaled(HDC dc, const RECT& area) const {
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    if (areaWidth <= 0 || areaHeight <= 0) {
        return;
    }
    std::vector<int> columns(static_cast<std::size_t>(areaWidth));
    for (int x = 0; x < areaWidth; ++x) {
        // Clamping keeps the index inside the image; a place beyond its right edge repeats the
        // last column.
        columns[static_cast<std::size_t>(x)] =
            std::clamp(pictureAt(area.left + x, form->dpi), 0, width - 1);
    }
    // GDI may still hold back drawing done on the memory context; it must be finished before the
    // pixels are read directly.
    GdiFlush();
    std::vector<std::uint32_t> shown(columns.size() * static_cast<std::size_t>(areaHeight));
    std::uint32_t* out = shown.data();
    for (int y = 0; y < areaHeight; ++y) {
        const int row = std::clamp(pictureAt(area.top + y, form->dpi), 0, height - 1);
        // Rows of 32-bit pixels have no padding, so a row starts exactly width pixels after the
        // one before.
        const std::uint32_t* in = bits + static_cast<std::ptrdiff_t>(row) * width;
        for (const int column : columns) {
            *out++ = in[column];
        }
    }
    // The backing image's own format, at the area's size.
    DIBSECTION image{};
    GetObjectW(bitmap, sizeof image, &image);
    BITMAPINFO info{};
    info.bmiHeader = image.dsBmih;
    // The header describes the whole image, so its size is replaced by the area's, again with the
    // top row first. An image size of 0 is allowed for uncompressed pixels.
    info.bmiHeader.biWidth = areaWidth;
    info.bmiHeader.biHeight = -areaHeight;
    info.bmiHeader.biSizeImage = 0;
    SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(areaWidth),
                      static_cast<DWORD>(areaHeight), 0, 0, 0, static_cast<UINT>(areaHeight),
                      shown.data(), &info, DIB_RGB_COLORS);
}

// The pointer keeps coming to the box while a button pressed on it is held, wherever it goes.
void PictureBoxNative::mouseDown(int button, WPARAM keys, LPARAM position) {
    SetCapture(window);
    if (onDown) {
        // Only the button just pressed is passed, not all that are held. Positions are signed:
        // with the mouse captured, screen pixel -1 at 144 DPI gives picture pixel -1, not 0.
        onDown(button, shiftState(keys), pictureCoordinate(GET_X_LPARAM(position), form->dpi),
               pictureCoordinate(GET_Y_LPARAM(position), form->dpi));
    }
}

// A move within one pixel of the backing image is none, at every DPI.
void PictureBoxNative::mouseMove(WPARAM keys, LPARAM position) {
    const int x = pictureAt(GET_X_LPARAM(position), form->dpi);
    const int y = pictureAt(GET_Y_LPARAM(position), form->dpi);
    // The keys are part of the comparison, so a change of button, Shift or Ctrl counts even when
    // the pointer stays put. At 144 DPI, screen columns 3 and 4 both show picture column 2, so
    // going from one to the other is dropped.
    const std::pair<LPARAM, WPARAM> move{MAKELPARAM(x, y), keys};
    if (lastMove == move) {
        return;
    }
    // Noted before the handler runs, so a move that arrives during it is compared with this one.
    lastMove = move;
    if (onMove) {
        onMove(buttonsHeld(keys), shiftState(keys), static_cast<float>(x), static_cast<float>(y));
    }
}

PictureBox::PictureBox(Control& parent, std::string_view name, Bounds bounds, Rgb background,
                       Border border)
    : Control(
          std::make_unique<PictureBoxNative>(parent.native(), name, bounds, background, border)) {}

PictureBox::~PictureBox() = default;

// Drawing here changes the backing image, in its own pixels, and shows only when the box next
// paints. The box keeps ownership, and the context stays the same when setPicture replaces the
// image.
Hdc PictureBox::hdc() {
    return boxNative(*this).memory;
}

// Paints before returning, child windows included, instead of waiting for the message loop.
void PictureBox::refresh() {
    RedrawWindow(native().window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void PictureBox::move(int left, int top) {
    ControlNative& box = native();
    // The layout's place is stored, not just the window moved, because screenBounds works from it.
    // At 144 DPI a left of 10 puts the window at 15.
    box.designBounds.left = left;
    box.designBounds.top = top;
    const Bounds screen = box.screenBounds();
    SetWindowPos(box.window, nullptr, screen.left, screen.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PictureBox::setVisible(bool visible) {
    // SW_SHOWNA shows the box without activating it.
    ShowWindow(native().window, visible ? SW_SHOWNA : SW_HIDE);
}

// The picture, whatever its own format, is copied into the box's 32-bit image; a 1-bit DIB
// section gives its two colours through its colour table.
void PictureBox::setPicture(std::string_view resourceName) {
    PictureBoxNative& box = boxNative(*this);
    const auto picture =
        static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), wideOf(resourceName).c_str(),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // If the picture cannot be loaded, the box keeps the image it has.
    if (!picture) {
        return;
    }
    BITMAP size{};
    GetObjectW(picture, sizeof size, &size);
    // The image takes the picture's size while the window keeps its own. Nothing is repainted
    // here; the new picture appears at the next paint or refresh.
    box.makeImage(size.bmWidth, size.bmHeight);
    HDC source = CreateCompatibleDC(box.memory);
    HGDIOBJ previous = SelectObject(source, picture);
    BitBlt(box.memory, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(picture);
}

// There is one handler for presses; setting another replaces it.
void PictureBox::onMouseDown(MouseHandler handler) {
    boxNative(*this).onDown = std::move(handler);
}

void PictureBox::onMouseMove(MouseHandler handler) {
    boxNative(*this).onMove = std::move(handler);
}

} // namespace morvane
