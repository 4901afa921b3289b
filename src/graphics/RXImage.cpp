/*
 * Builds and drops the texture an image owns: a load lets go of the old texture first and stores
 * the new one only after every step has succeeded, so a failed load leaves none.
 */
#include "graphics/RXImage.h"

#include "platform/Image.h"

bool RXImage::loadTexture(unsigned char* data, int length, int, int, float) {
    texture.reset();
    if (!data || length <= 0) return false;
    platform::Image picture;
    if (!picture.initWithImageData(data, static_cast<std::size_t>(length))) return false;
    auto made = std::make_shared<platform::Texture2D>();
    if (!made->initWithImage(picture, platform::PixelFormat::RGBA4444)) return false;
    made->setTexParameters(platform::TexParams{platform::gl::LINEAR, platform::gl::LINEAR, platform::gl::CLAMP_TO_EDGE,
                                               platform::gl::CLAMP_TO_EDGE});
    texture = std::move(made);
    return true;
}

void RXImage::release() {
    texture.reset();
    costumeTable.clear();
    // clear() alone keeps the vector's capacity; this asks for the memory back.
    costumeTable.shrink_to_fit();
    hasCostumeTable = false;
}
