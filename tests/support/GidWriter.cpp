/*
 * Builds sheet files in memory from a GidLayout, with the version character deciding which fields
 * exist. writeGid() takes one of three paths after the common header: old dummy content, a packed
 * sheet with one shared picture, or separate records that each carry their own. Versions are
 * compared as characters, which works because digits sort before capital letters. Record sizes
 * feed the offset table, so the functions that write a record also serve to measure it.
 */
#include "support/GidWriter.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

#include "support/ByteWriter.h"

namespace testsupport {
namespace {

using namespace bytes;

// Writes exactly the asked number of entries: three values with 30 entries give 27 of -1 after
// them, and surplus values are dropped.
void costumeTable16(std::string& out, const GidImageLayout& image, int entries) {
    for (int i = 0; i < entries; ++i) {
        std::int16_t v =
            i < static_cast<int>(image.costume16.size()) ? image.costume16[static_cast<std::size_t>(i)] : -1;
        u16(out, static_cast<std::uint16_t>(v));
    }
}

void costumeTable32(std::string& out, const GidImageLayout& image) {
    for (int i = 0; i < 10; ++i)
        s32(out, i < static_cast<int>(image.costume32.size()) ? image.costume32[static_cast<std::size_t>(i)] : -1);
}

// These 20 bytes (nine 16-bit numbers and two single bytes) open the image records of packed and
// separate sheets alike.
void commonFields(std::string& out, const GidImageLayout& image) {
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

// The record has 20 bytes at '7' and '8', 60 at '9' and 'A', 61 at 'B' and 'C', and 62 at 'D'.
// From 'E' it has 23, or 83 with the costume flag set.
std::string separateRecord(const GidLayout& layout, const GidImageLayout& image) {
    const char v = layout.version;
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

// The header is 5 bytes at '7', 10 from '8' and 11 from 'C'. The image count is stored in 16 bits,
// so a layout can hold at most 65535 images.
std::string header(const GidLayout& layout) {
    std::string out = "GB";
    u8(out, static_cast<unsigned char>(layout.version));
    u16(out, static_cast<unsigned>(layout.images.size()));
    if (layout.version >= '8') {
        u8(out, layout.packed ? 1 : 0);
        u16(out, layout.sheetWidth);
        u16(out, layout.sheetHeight);
    }
    if (layout.version >= 'C') u8(out, layout.headerByte);
    return out;
}

// The packed member defaults to true, so the version has to be tested too: a '7' layout left at
// the default is still written as separate.
bool isPacked(const GidLayout& layout) { return layout.version >= '8' && layout.packed; }

}  // namespace

// The caller must supply width * height * 4 bytes, as the size is not checked here. A row stride
// of 0 tells libpng that the rows are tightly packed.
std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, this call only works out the size needed; the second one writes and sets
    // size to the bytes used, to which the string is then cut.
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

std::vector<std::int32_t> gidRecordOffsets(const GidLayout& layout) {
    std::vector<std::int32_t> offsets;
    if (isPacked(layout) || layout.version < '7') return offsets;
    // Offsets count from the start of the file, past the header and the table itself. Two plain
    // 'F' images with 100-byte pictures give 11 + 8 = 19, then 19 + 23 + 100 = 142.
    std::size_t at = header(layout).size() + 4 * layout.images.size();
    for (const auto& image : layout.images) {
        offsets.push_back(static_cast<std::int32_t>(at));
        at += separateRecord(layout, image).size() + image.picture.size();
    }
    return offsets;
}

std::string writeGid(const GidLayout& layout) {
    const char v = layout.version;
    std::string out = header(layout);
    if (v < '7') {
        // Old layouts: a table of count 32-bit values and some record bytes, never decoded.
        for (std::size_t i = 0; i < layout.images.size(); ++i) s32(out, static_cast<std::int32_t>(i * 15));
        out.append(15 * layout.images.size(), '\0');
        return out;
    }
    // All rectangles come first, then all records, then the one picture. An image without a
    // rectangle gets four zeros, so the records still start where the count says.
    if (isPacked(layout)) {
        for (std::size_t i = 0; i < layout.images.size(); ++i) {
            std::array<std::uint16_t, 4> r =
                i < layout.rectangles.size() ? layout.rectangles[i] : std::array<std::uint16_t, 4>{0, 0, 0, 0};
            for (auto f : r) u16(out, f);
        }
        for (const auto& image : layout.images) {
            commonFields(out, image);
            if (v >= 'B') u8(out, image.extraByte);
            if (v >= 'D') u8(out, image.back ? 1 : 0);
            if (v >= 'E') {
                u8(out, image.costumeFlag ? 1 : 0);
                // A set flag adds 60 bytes at 'E' and 100 from 'F', whereas separateRecord() keeps
                // to 30 entries in both.
                if (image.costumeFlag) costumeTable16(out, image, v == 'E' ? 30 : 50);
            } else if (v >= '9') {
                costumeTable32(out, image);
            }
        }
        out += layout.packedPicture;
        return out;
    }
    // Offsets and records must follow the same image order, and a field added to separateRecord()
    // moves both together.
    for (std::int32_t offset : gidRecordOffsets(layout)) s32(out, offset);
    for (const auto& image : layout.images) {
        out += separateRecord(layout, image);
        out += image.picture;
    }
    return out;
}

std::string writeGidFile(const std::string& resourceRoot, const std::string& name, const GidLayout& layout) {
    return writeAniFile(resourceRoot, name, ".gid", writeGid(layout));
}

// Widths 10 and 30 give rectangles starting at x 0 and 10, anchors at 5 and 15, and a 40 by 20
// sheet. The widths must add up to at most 65535, since x is a 16-bit number and would wrap.
GidLayout stripSheet(const std::vector<int>& widths, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    GidLayout layout;
    layout.version = 'F';
    layout.packed = true;
    std::uint16_t x = 0;
    for (int width : widths) {
        GidImageLayout image;
        image.width = static_cast<std::uint16_t>(width);
        image.height = 20;
        image.anchorX = static_cast<std::uint16_t>(image.width / 2);
        image.anchorY = 10;
        layout.images.push_back(image);
        layout.rectangles.push_back({x, 0, image.width, image.height});
        x = static_cast<std::uint16_t>(x + image.width);
    }
    layout.sheetWidth = x;
    layout.sheetHeight = 20;
    layout.packedPicture = solidPng(x, 20, r, g, b);
    return layout;
}

}  // namespace testsupport
