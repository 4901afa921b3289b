#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

class Image;

enum class PixelFormat { RGBA8888, RGBA4444 };

struct TexParams {
    unsigned minFilter = gl::LINEAR;
    unsigned magFilter = gl::LINEAR;
    unsigned wrapS = gl::CLAMP_TO_EDGE;
    unsigned wrapT = gl::CLAMP_TO_EDGE;
    bool operator==(const TexParams&) const = default;
};

// A texture made from a decoded picture. Headless it keeps the pixels in its own format,
// so a test can read back what a device would have uploaded.
class Texture2D {
public:
    // Converts the picture into the given format; false for an empty picture.
    bool initWithImage(const Image& image, PixelFormat format);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    PixelFormat getPixelFormat() const { return m_format; }
    // Bytes per pixel: 4 for RGBA8888, 2 for RGBA4444.
    int bytesPerPixel() const { return m_format == PixelFormat::RGBA4444 ? 2 : 4; }
    const std::vector<std::uint8_t>& getData() const { return m_data; }

    void setTexParameters(const TexParams& params) { m_params = params; }
    const TexParams& getTexParameters() const { return m_params; }

    // The pixel at (x, y), top row 0, widened back to 8 bits per channel.
    Color4B pixelAt(int x, int y) const;

    // The cache key a texture cache filed it under ("" when made outside a cache).
    const std::string& getKey() const { return m_key; }
    void setKey(const std::string& key) { m_key = key; }

private:
    int m_width = 0;
    int m_height = 0;
    PixelFormat m_format = PixelFormat::RGBA8888;
    std::vector<std::uint8_t> m_data;
    TexParams m_params;
    std::string m_key;
};

// The engine's texture cache: textures by file name (or a caller's key), made once and
// shared until removed.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of an image file (resolved through FileUtils), decoded and cached on the
    // first call; null when the file is missing or not a picture.
    std::shared_ptr<Texture2D> addImage(const std::string& path, PixelFormat format = PixelFormat::RGBA8888);
    // A texture made from a decoded picture and filed under key; an existing one is returned.
    std::shared_ptr<Texture2D> addImage(const Image& image, const std::string& key,
                                        PixelFormat format = PixelFormat::RGBA8888);
    std::shared_ptr<Texture2D> getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    std::size_t count() const;

private:
    TextureCache() = default;
    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<Texture2D>> m_textures;
};

}  // namespace platform
