// Reading the tile sheet compiled into the program: a bottom-up 1-bit BMP with a palette of two
// colours, rows padded to 4 bytes.
#include "Picture.h"

#include "PictureBoxNative.h"
#include "TileSheet.h"

#include <cstddef>
#include <cstdint>

// Decodes one embedded 1-bit bitmap into the 32-bit words of a backing image. loadPicture checks
// the name, the header and the extent of the pixels before it touches the image, then writes the
// pixels and marks the whole image changed, so the next refresh shows it.
extern const unsigned char morvaneTileSheet[];
extern const std::size_t morvaneTileSheetSize;

namespace morvane {

namespace {

// Reads a little-endian number from its last byte down: 36 04 gives 0x04, then 0x0436. More than 4
// bytes would overflow the result.
std::uint32_t little(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

constexpr std::size_t HeaderBytes = 54;
constexpr std::size_t PaletteBytes = 8;

} // namespace

void loadPicture(std::string_view name, BackingImage& image) {
    const unsigned char* bmp = morvaneTileSheet;
    if (name != TileSheetPicture || morvaneTileSheetSize < HeaderBytes + PaletteBytes ||
        little(bmp + 28, 2) != 1) {
        return;
    }
    const int width = static_cast<int>(little(bmp + 18, 4));
    const int height = static_cast<int>(little(bmp + 22, 4));
    const std::size_t offset = little(bmp + 10, 4);
    // Rounds a row up to whole 32-bit groups: 33 pixels give 64 / 32 * 4 = 8 bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    if (width <= 0 || height <= 0 || offset + stride * height > morvaneTileSheetSize) {
        return;
    }
    const unsigned char* palette = bmp + HeaderBytes;
    const std::uint32_t colours[2] = {
        BackingImage::wordOf({palette[2], palette[1], palette[0]}),
        BackingImage::wordOf({palette[6], palette[5], palette[4]}),
    };
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = bmp + offset + stride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
            const int bit = row[x / 8] >> (7 - x % 8) & 1;
            image.pixels[static_cast<std::size_t>(y) * width + x] = colours[bit];
        }
    }
    image.markChanged(0, 0, width, height);
}

} // namespace morvane
