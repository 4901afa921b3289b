#include "support/GidWriter.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

#include "support/TempDir.h"

namespace testsupport {
namespace {

void u8(std::string& out, unsigned v) { out.push_back(static_cast<char>(v & 0xFF)); }
void u16(std::string& out, unsigned v) {
    u8(out, v);
    u8(out, v >> 8);
}
void s32(std::string& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    u16(out, u & 0xFFFF);
    u16(out, u >> 16);
}

void costumeTable16(std::string& out, const GidImageSpec& image, int entries) {
    for (int i = 0; i < entries; ++i) {
        std::int16_t v =
            i < static_cast<int>(image.costume16.size()) ? image.costume16[static_cast<std::size_t>(i)] : -1;
        u16(out, static_cast<std::uint16_t>(v));
    }
}

void costumeTable32(std::string& out, const GidImageSpec& image) {
    for (int i = 0; i < 10; ++i)
        s32(out, i < static_cast<int>(image.costume32.size()) ? image.costume32[static_cast<std::size_t>(i)] : -1);
}

void commonFields(std::string& out, const GidImageSpec& image) {
    u16(out, image.width);
    u16(out, image.height);
    u16(out, 0);
    u16(out, 0);
    u16(out, 0);
    u16(out, image.anchorX);
    u16(out, image.anchorY);
    u16(out, image.ratio1);
    u16(out, image.ratio2);
    u8(out, 0);
    u8(out, image.additive ? 1 : 0);
}

std::string separateRecord(const GidSpec& spec, const GidImageSpec& image) {
    const char v = spec.version;
    std::string out;
    commonFields(out, image);
    if (v >= 'B') u8(out, image.extraByte);
    if (v >= 'D') u8(out, image.back ? 1 : 0);
    if (v >= '9' && v <= 'D') costumeTable32(out, image);
    if (v >= 'E') {
        u8(out, image.costumeFlag ? 1 : 0);
        if (image.costumeFlag) costumeTable16(out, image, 30);
    }
    return out;
}

std::string header(const GidSpec& spec) {
    std::string out = "GB";
    u8(out, static_cast<unsigned char>(spec.version));
    u16(out, static_cast<unsigned>(spec.images.size()));
    if (spec.version >= '8') {
        u8(out, spec.packed ? 1 : 0);
        u16(out, spec.sheetWidth);
        u16(out, spec.sheetHeight);
    }
    if (spec.version >= 'C') u8(out, spec.headerByte);
    return out;
}

bool isPacked(const GidSpec& spec) { return spec.version >= '8' && spec.packed; }

}  // namespace

std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("png size");
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("png write");
    out.resize(size);
    return out;
}

std::string solidPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
    return encodePng(width, height, rgba);
}

std::vector<std::int32_t> gidRecordOffsets(const GidSpec& spec) {
    std::vector<std::int32_t> offsets;
    if (isPacked(spec) || spec.version < '7') return offsets;
    std::size_t at = header(spec).size() + 4 * spec.images.size();
    for (const auto& image : spec.images) {
        offsets.push_back(static_cast<std::int32_t>(at));
        at += separateRecord(spec, image).size() + image.picture.size();
    }
    return offsets;
}

std::string writeGid(const GidSpec& spec) {
    const char v = spec.version;
    std::string out = header(spec);
    if (v < '7') {
        // Old layouts: a table of count 32-bit values and some record bytes, never decoded.
        for (std::size_t i = 0; i < spec.images.size(); ++i) s32(out, static_cast<std::int32_t>(i * 15));
        out.append(15 * spec.images.size(), '\0');
        return out;
    }
    if (isPacked(spec)) {
        for (std::size_t i = 0; i < spec.images.size(); ++i) {
            std::array<std::uint16_t, 4> r =
                i < spec.rectangles.size() ? spec.rectangles[i] : std::array<std::uint16_t, 4>{0, 0, 0, 0};
            for (auto f : r) u16(out, f);
        }
        for (const auto& image : spec.images) {
            commonFields(out, image);
            if (v >= 'B') u8(out, image.extraByte);
            if (v >= 'D') u8(out, image.back ? 1 : 0);
            if (v >= 'E') {
                u8(out, image.costumeFlag ? 1 : 0);
                if (image.costumeFlag) costumeTable16(out, image, v == 'E' ? 30 : 50);
            } else if (v >= '9') {
                costumeTable32(out, image);
            }
        }
        out += spec.packedPicture;
        return out;
    }
    for (std::int32_t offset : gidRecordOffsets(spec)) s32(out, offset);
    for (const auto& image : spec.images) {
        out += separateRecord(spec, image);
        out += image.picture;
    }
    return out;
}

std::string writeGidFile(const std::string& resourceRoot, const std::string& name, const GidSpec& spec) {
    std::string path = resourceRoot + "res/Ani/" + name + ".gid";
    writeFile(path, writeGid(spec));
    return path;
}

}  // namespace testsupport
