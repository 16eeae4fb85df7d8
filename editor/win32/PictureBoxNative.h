// The Win32 side of a picture box: a window that shows its backing image, a memory device context
// holding a 32-bit bitmap of the client area's size, and the outline shapes drawn over it.
#pragma once

#include "ControlNative.h"
#include "PictureBox.h"

#include <cstdint>
#include <vector>

namespace morvane {

struct OutlineShapeNative;

struct PictureBoxNative : ControlNative {
    PictureBoxNative(ControlNative& parent, std::string_view name, Bounds bounds, Rgb background,
                     Border border);
    ~PictureBoxNative() override;

    // With a border, the client area is the layout's scaled and the border the system's own.
    Bounds screenBounds() const override;

    // Makes the backing image a new one of that size, filled with the background colour.
    void makeImage(int imageWidth, int imageHeight);
    void paint();
    // Shows the backing image under that screen area at the form's DPI, by nearest neighbour; a
    // screen pixel beyond the image shows its nearest edge.
    void paintScaled(HDC dc, const RECT& area) const;
    void mouseDown(int button, WPARAM keys, LPARAM position);
    void mouseMove(WPARAM keys, LPARAM position);

    // The backing image's pixels, top row first, as 0x00RRGGBB.
    const std::uint32_t* pixels() const { return bits; }
    std::uint32_t pixel(int x, int y) const { return bits[y * width + x]; }

    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ originalBitmap = nullptr;
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    COLORREF background;
    Border border;
    MouseHandler onDown;
    MouseHandler onMove;
    std::vector<OutlineShapeNative*> shapes;
    // WM_MOUSEMOVE also comes when nothing moved; such repeats are not passed on.
    std::optional<std::pair<LPARAM, WPARAM>> lastMove;
};

} // namespace morvane
