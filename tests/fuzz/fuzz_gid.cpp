// Image-sheet loader on arbitrary bytes: every count and offset must be checked against the
// buffer, whatever the version byte says.
#include <cstddef>
#include <cstdint>

#include "graphics/RXGid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RXGid sheet;
    if (sheet.parse(data, size, true)) {
        // What was read must be consistent with itself.
        if (sheet.count != static_cast<int>(sheet.images.size())) __builtin_trap();
        if (sheet.packMode == 1 && sheet.rectangles.size() != sheet.images.size()) __builtin_trap();
        std::shared_ptr<platform::Texture2D> texture;
        std::array<float, 4> rect{};
        for (int i = -1; i <= sheet.count; ++i) sheet.textureOf(i, &texture, &rect);
    }
    sheet.releaseImages();
    return 0;
}
