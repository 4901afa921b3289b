// Pictures from any bytes, through the decoder and through an image's texture load: a
// picture is refused or decoded whole within the size limit, and a texture is made exactly
// when the decode succeeds, at the picture's size in 16-bit pixels.
#include <cstddef>
#include <cstdint>

#include "graphics/RXImage.h"
#include "platform/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    platform::Image picture;
    const bool decoded = picture.initWithImageData(data, size);
    if (decoded) {
        const int w = picture.getWidth(), h = picture.getHeight();
        if (w < 1 || h < 1 || w > platform::Image::kMaxSide || h > platform::Image::kMaxSide) __builtin_trap();
        if (picture.getDataLen() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) __builtin_trap();
    } else if (picture.getWidth() != 0 || picture.getHeight() != 0 || picture.getDataLen() != 0) {
        __builtin_trap();
    }

    RXImage image;
    // The decoder does not write to the bytes; the interface takes them unqualified.
    const bool loaded = image.loadTexture(const_cast<unsigned char*>(data), static_cast<int>(size), 0, 0, 1.0f);
    if (loaded != decoded || loaded != static_cast<bool>(image.texture)) __builtin_trap();
    if (loaded) {
        const auto& t = *image.texture;
        if (t.getPixelsWide() != picture.getWidth() || t.getPixelsHigh() != picture.getHeight()) __builtin_trap();
        if (t.getData().size() != static_cast<std::size_t>(t.getPixelsWide()) * t.getPixelsHigh() * 2) __builtin_trap();
    }
    image.release();
    return 0;
}
