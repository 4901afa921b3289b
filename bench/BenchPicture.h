#pragma once
// A square test texture for the drawing benchmarks, made through a PNG file as the game's
// textures are: each pixel's RGBA from the colour function.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "FramePicture.h"
#include "platform/Image.h"
#include "platform/Texture.h"

namespace bench {

// Null when the picture cannot be written or read back.
inline std::shared_ptr<platform::Texture2D> pictureTexture(int side, const std::string& file,
                                                           const std::function<void(int, int, std::uint8_t*)>& colour) {
    host::Picture pic;
    pic.width = pic.height = side;
    pic.rgba.resize(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) colour(x, y, &pic.rgba[(static_cast<std::size_t>(y) * side + x) * 4]);
    platform::Image image;
    auto tex = std::make_shared<platform::Texture2D>();
    if (!host::writePng(pic, file) || !image.initWithImageFile(file) ||
        !tex->initWithImage(image, platform::PixelFormat::RGBA8888))
        return nullptr;
    return tex;
}

}  // namespace bench
