/*
 * Turns decoded pictures into pixel buffers in one of two layouts and shares them through a
 * process-wide map. A load by path resolves the name into a key, looks it up, decodes the file on
 * a miss and hands the picture to the overload that converts and files it. One mutex guards the
 * map but is not held while a file is decoded.
 */
#include "platform/Texture.h"

#include "platform/FileUtils.h"
#include "platform/Image.h"

namespace platform {

bool Texture2D::initWithImage(const Image& image, PixelFormat format) {
    m_width = m_height = 0;
    m_data.clear();
    const std::vector<std::uint8_t>& src = image.getData();
    std::size_t pixels = static_cast<std::size_t>(image.getWidth()) * static_cast<std::size_t>(image.getHeight());
    // The picture is read as 4 bytes per pixel. A refusal leaves size 0 and no data, so pixelAt
    // then answers transparent black for every position.
    if (pixels == 0 || src.size() < pixels * 4) return false;
    m_width = image.getWidth();
    m_height = image.getHeight();
    m_format = format;
    if (format == PixelFormat::RGBA8888) {
        m_data.assign(src.begin(), src.begin() + static_cast<std::ptrdiff_t>(pixels * 4));
        return true;
    }
    // 4 bits per channel, packed RRRRGGGG BBBBAAAA in a 16-bit word, as GL's
    // UNSIGNED_SHORT_4_4_4_4 expects; stored little-endian.
    m_data.resize(pixels * 2);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &src[i * 4];
        // Keeps the high half of each channel: (255, 128, 64, 255) gives F, 8, 4, F, the word
        // 0xF84F, stored as the bytes 4F F8.
        unsigned word = ((p[0] >> 4) << 12) | ((p[1] >> 4) << 8) | ((p[2] >> 4) << 4) | (p[3] >> 4);
        m_data[i * 2] = static_cast<std::uint8_t>(word & 0xFF);
        m_data[i * 2 + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    return true;
}

Color4B Texture2D::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B{0, 0, 0, 0};
    std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
    if (m_format == PixelFormat::RGBA8888) {
        const std::uint8_t* p = &m_data[i * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    }
    unsigned word = m_data[i * 2] | (m_data[i * 2 + 1] << 8);
    // 17 spreads 0..15 over the full 0..255: 15 gives 255, while an original 128, kept as 8, comes
    // back as 136.
    auto widen = [](unsigned nibble) { return static_cast<std::uint8_t>(nibble * 17); };
    return Color4B{widen((word >> 12) & 0xF), widen((word >> 8) & 0xF), widen((word >> 4) & 0xF), widen(word & 0xF)};
}

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

std::shared_ptr<Texture2D> TextureCache::addImage(const std::string& path, PixelFormat format) {
    std::string key = FileUtils::getInstance()->fullPathForFilename(path);
    // The mutex is free again after this lookup, so two threads may both decode the same file. The
    // other overload looks once more under the lock, and the later thread gets the texture filed
    // first.
    if (auto found = getTextureForKey(key)) return found;
    if (!FileUtils::getInstance()->isFileExist(key)) return nullptr;
    Image image;
    if (!image.initWithImageFile(key)) return nullptr;
    return addImage(image, key, format);
}

std::shared_ptr<Texture2D> TextureCache::addImage(const Image& image, const std::string& key, PixelFormat format) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    auto texture = std::make_shared<Texture2D>();
    if (!texture->initWithImage(image, format)) return nullptr;
    texture->setKey(key);
    m_textures.emplace(key, texture);
    return texture;
}

std::shared_ptr<Texture2D> TextureCache::getTextureForKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Drops only the cache's reference: holders keep their texture, and a later addImage under
    // this key makes a new one.
    m_textures.erase(key);
}

void TextureCache::removeAllTextures() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_textures.clear();
}

std::size_t TextureCache::count() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_textures.size();
}

}  // namespace platform
