#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A PNG of the given RGBA rows (top first), encoded with the system's PNG library.
std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
// A PNG filled with one colour.
std::string solidPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);

// One image record of a ".gid" sheet.
struct GidImageLayout {
    std::uint16_t width = 4;
    std::uint16_t height = 4;
    std::uint16_t anchorX = 2;
    std::uint16_t anchorY = 2;
    std::uint16_t ratio1 = 0;
    std::uint16_t ratio2 = 0;
    bool additive = false;
    std::uint8_t extraByte = 0;  // packed, from 'B'
    bool back = false;           // packed, from 'D'
    // From 'E': the costume flag and its sixteen-bit table (30 entries at 'E' and in
    // separate sheets, 50 in packed sheets from 'F'; shorter tables are padded with -1).
    bool costumeFlag = false;
    std::vector<std::int16_t> costume16;
    // '9' to 'D': the ten 32-bit costume values (all -1 when empty: no table).
    std::vector<std::int32_t> costume32;
    // Separate sheets: the encoded picture that follows the record.
    std::string picture;
};

// A whole ".gid" sheet.
struct GidLayout {
    char version = 'F';
    bool packed = true;  // from '8'; '7' sheets are always separate
    std::uint16_t sheetWidth = 0;
    std::uint16_t sheetHeight = 0;
    std::uint8_t headerByte = 0;                           // from 'C'
    std::vector<std::array<std::uint16_t, 4>> rectangles;  // packed: one per image
    std::vector<GidImageLayout> images;
    std::string packedPicture;
};

// The bytes of the sheet, laid out as the game's sheet files are. Versions below '7' give
// one of the old layouts with dummy content.
std::string writeGid(const GidLayout& layout);
// The stored offset of each separate image record in bytes written by writeGid.
std::vector<std::int32_t> gidRecordOffsets(const GidLayout& layout);

// A packed 'F' sheet of images 20 high laid side by side with the given widths, each anchored
// at its centre, over one solid-colour picture.
GidLayout stripSheet(const std::vector<int>& widths, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Writes the sheet to <root>res/Ani/<name>.gid and returns the path.
std::string writeGidFile(const std::string& resourceRoot, const std::string& name, const GidLayout& layout);

}  // namespace testsupport
