#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// An encoded picture decoded in memory into 8-bit RGBA rows, top row first.
class Image {
public:
    // The largest side a decoded picture may have; bigger pictures are refused rather
    // than allocated (no device could make a texture of them).
    static constexpr int kMaxSide = 4096;

    // False (and an empty image) for bytes no decoder recognises, a PNG whose structure
    // checkPngStructure refuses, or a picture that cannot be read whole.
    bool initWithImageData(const unsigned char* data, std::size_t size);
    bool initWithImageFile(const std::string& path);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const std::vector<std::uint8_t>& getData() const { return m_rgba; }
    std::size_t getDataLen() const { return m_rgba.size(); }

    // True when the bytes start with the PNG signature.
    static bool isPng(const unsigned char* data, std::size_t size);
    // The file's own structure, checked before any byte reaches the decoder: chunks that fit
    // the bytes with their CRC-32, IHDR first with a legal header within kMaxSide, a palette
    // where the colour type needs one, image data in one run, IEND last. False with the
    // reason in *error (when given) for anything else.
    static bool checkPngStructure(const unsigned char* data, std::size_t size, std::string* error = nullptr);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgba;
};

}  // namespace platform
