/*
 * Turns PNG bytes into tightly packed RGBA pixels in two passes. The first walks the chunk list by
 * hand and checks lengths, checksums, header values and chunk order; only bytes that pass it go to
 * libpng's simplified read API. The members are emptied at the start of a decode and filled after
 * libpng has read the whole picture, so a failed decode leaves no partial pixels.
 */
#include "platform/Image.h"

#include <png.h>

#include <array>
#include <cstring>

#include "platform/FileUtils.h"

namespace platform {

bool Image::isPng(const unsigned char* data, std::size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return data && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

namespace {

std::uint32_t bigEndian32(const unsigned char* p) {
    // The casts come before the shifts because a byte promotes to a signed int, which a shift by
    // 24 could overflow. The bytes 00 00 01 02 give 258.
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// CRC-32 (ISO 3309, as PNG chunks carry it), a byte at a time.
std::uint32_t crc32Of(const unsigned char* p, std::size_t n) {
    // Built once, on the first call. Entry i is what eight single-bit steps make of the byte i, so
    // the loop below can take a whole byte per lookup.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The register starts as all ones and is inverted at the end; an empty range therefore gives
    // 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool refuse(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

// The bit depths each colour type allows (PNG's table of legal combinations).
bool legalDepth(int colourType, int depth) {
    switch (colourType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

}  // namespace

bool Image::checkPngStructure(const unsigned char* data, std::size_t size, std::string* error) {
    if (!isPng(data, size)) return refuse(error, "no PNG signature");
    constexpr std::uint32_t kMaxChunk = 0x7FFFFFFFu;  // PNG's limit on a chunk's length
    // Invariant: at never passes size. It starts at 8, which isPng has shown to be present, and
    // each step adds a chunk already found to fit, so size - at cannot wrap.
    std::size_t at = 8;
    int chunks = 0, colourType = -1;
    bool palette = false, imageData = false, imageDataEnded = false;
    while (true) {
        // A chunk without data still takes 12 bytes: 4 for the length, 4 for the type and 4 for
        // the CRC.
        if (size - at < 12) return refuse(error, "chunk " + std::to_string(chunks) + " is cut short");
        const std::uint32_t length = bigEndian32(data + at);
        const unsigned char* type = data + at + 4;
        // Compared by subtraction, since adding to length could overflow where size_t is 32 bits
        // wide. With 24 bytes left, a length of 12 fits and 13 is refused.
        if (length > kMaxChunk || length > size - at - 12)
            return refuse(error, "chunk " + std::to_string(chunks) + " is longer than the bytes");
        for (int i = 0; i < 4; ++i) {
            // Clearing 0x20 folds lower case onto upper case, so one range test covers both: 'i'
            // (0x69) becomes 'I' (0x49).
            const unsigned char letter = type[i] & 0xDF;  // the case bit aside
            if (letter < 'A' || letter > 'Z') return refuse(error, "chunk " + std::to_string(chunks) + " has no type");
        }
        const std::string name(reinterpret_cast<const char*>(type), 4);
        const unsigned char* body = type + 4;
        // The CRC covers the type and the data but not the length field, hence the start at type
        // and the 4 extra bytes. The stored value follows the data.
        if (crc32Of(type, length + 4) != bigEndian32(body + length))
            return refuse(error, name + " fails its CRC-32");
        if (chunks == 0) {
            if (name != "IHDR") return refuse(error, "IHDR is not the first chunk");
            if (length != 13) return refuse(error, "IHDR is not 13 bytes long");
            const std::uint32_t w = bigEndian32(body), h = bigEndian32(body + 4);
            const int depth = body[8];
            // Kept until IEND, where colour type 3 requires that a palette was seen.
            colourType = body[9];
            if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(kMaxSide) || h > static_cast<std::uint32_t>(kMaxSide))
                return refuse(error, "IHDR: the picture is empty or larger than " + std::to_string(kMaxSide));
            if (!legalDepth(colourType, depth)) return refuse(error, "IHDR: no such colour type and depth");
            if (body[10] != 0 || body[11] != 0 || body[12] > 1) return refuse(error, "IHDR: unknown method");
        } else if (name == "IHDR") {
            return refuse(error, "a second IHDR");
        } else if (name == "PLTE") {
            // Entries are 3 bytes each, so 768 bytes is the longest palette. It must come before
            // the image data.
            if (imageData || palette || length == 0 || length % 3 != 0 || length / 3 > 256)
                return refuse(error, "PLTE is misplaced or malformed");
            palette = true;
        } else if (name == "IDAT") {
            if (imageDataEnded) return refuse(error, "IDAT chunks are not in one run");
            imageData = true;
        } else if (name == "IEND") {
            if (length != 0) return refuse(error, "IEND carries data");
            if (!imageData) return refuse(error, "no IDAT");
            if (colourType == 3 && !palette) return refuse(error, "a palette picture without PLTE");
            return true;
        } else if ((type[0] & 0x20) == 0) {
            // A clear 0x20 bit means an upper-case first letter, PNG's mark for a chunk a reader
            // must understand. Others, such as tEXt, are passed over.
            return refuse(error, "unknown critical chunk " + name);
        }
        // Closes the run at the first other chunk: in IDAT, tEXt, IDAT the second IDAT is refused.
        if (imageData && name != "IDAT") imageDataEnded = true;
        at += 12 + static_cast<std::size_t>(length);
        ++chunks;
    }
}

bool Image::initWithImageData(const unsigned char* data, std::size_t size) {
    m_width = m_height = 0;
    m_rgba.clear();
    if (!checkPngStructure(data, size)) return false;

    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng requires the structure zeroed and its version set before the read begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        png_image_free(&image);
        return false;
    }
    // Checked before the allocation below, which at 4096 by 4096 comes to 64 MiB.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(kMaxSide) ||
        image.height > static_cast<png_uint_32>(kMaxSide)) {
        png_image_free(&image);
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which works from the format: at 4 bytes a pixel, a 2 by 3
    // picture needs 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, top row first. No background is needed because
    // the alpha is kept. On success libpng releases its own read state.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    m_width = static_cast<int>(image.width);
    m_height = static_cast<int>(image.height);
    m_rgba = std::move(pixels);
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    Data data = FileUtils::getInstance()->getDataFromFile(path);
    if (data.isNull()) return false;
    return initWithImageData(data.getBytes(), data.getSize());
}

}  // namespace platform
