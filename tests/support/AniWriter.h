#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// ".gap" animation files, written field by field as the game's files are laid out, with
// every version condition. Values are the file's own numbers (before the load scale and the
// divisors); the fields left unset get the encoding of 1.0 for the file's version.
struct GapObject {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint16_t link = 0;
    std::uint16_t image = 0;
    // The file's type byte: the stored type plus 1 (221 for a sheet image of type 220).
    std::uint8_t typeByte = 221;
    std::uint16_t parameterIndex = 0;
    std::optional<std::uint8_t> red, green, blue;  // 255 below 'N', else 100
    std::array<std::uint8_t, 4> secondColor{};     // from 'P'
    std::int16_t rotation = 0;
    std::optional<std::int16_t> scale;           // below 'E': 10 below '6', else 100
    std::optional<std::int16_t> scaleX, scaleY;  // from 'E': 100
    std::optional<std::int16_t> alpha;           // -1 below 'G' ((255 - v) / 256 = 1), else 100
    bool flipX = false;
    bool flipY = false;
    bool visible = true;  // from '7'
    std::int8_t parent = -1;
    std::vector<std::uint8_t> children;
    std::string text;  // from '9'
    std::int16_t tiltX = 0;
    std::int16_t tiltY = 0;
    std::int8_t skipped1 = 0;  // 'F' to 'I'
    std::int8_t skipped2 = 0;  // 'H' and 'I'
    std::int8_t textScales = 0;

    // Common objects.
    static GapObject sheetImage(std::uint16_t sheet, std::uint16_t imageIndex, std::int16_t x = 0, std::int16_t y = 0);
    static GapObject subAnimation(std::uint16_t linked, std::uint16_t row, std::int16_t x = 0, std::int16_t y = 0,
                                  std::uint16_t parameter = 0);
    static GapObject particle(std::uint16_t particleName, std::int16_t x = 0, std::int16_t y = 0,
                              std::uint16_t parameter = 0);
    static GapObject linkNode(std::vector<std::uint8_t> children, std::int16_t x = 0, std::int16_t y = 0);
    static GapObject filledRect(std::uint16_t parameter, std::int16_t x = 0, std::int16_t y = 0);
    static GapObject textObject(const std::string& text, std::uint16_t parameter, std::int16_t x = 0,
                                std::int16_t y = 0);
};

struct GapArea {
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;
    std::uint8_t type = 0;
};

struct GapFrame {
    std::vector<GapObject> objects;
    // From '7' (with objects): the drawing order; empty writes the objects' own order.
    std::vector<std::uint8_t> drawOrder;
    // As many as the version carries (10, 15 or 20; int8 below 'C').
    std::array<std::int32_t, 20> values{};
    std::vector<GapArea> areas;

    // values[9]: the frame's tick count.
    GapFrame& ticks(int t) {
        values[9] = t;
        return *this;
    }
};

struct GapRow {
    std::uint8_t timeline = 0;    // from '7'
    std::uint8_t skipFlag = 0;    // from 'A'
    std::uint8_t byte2 = 0;       // from 'D'
    std::uint8_t flag = 0;        // from 'D'
    std::int32_t value = 0;       // from 'D'
    std::int32_t frameTime = 30;  // from '7'
    std::uint8_t rowByte = 0;
    std::vector<GapFrame> frames;
    // A frame count other than the number of frames written (to cut files short).
    std::optional<std::uint16_t> frameCountOverride;
};

struct GapParam {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int32_t value = 0;
    std::int16_t value1 = 0;   // from 'J'
    std::int16_t value2 = -1;  // from 'J'
    std::uint8_t align = 0;    // from 'J'
};

struct GapBox {
    std::array<std::int16_t, 4> values{};
    std::int32_t value = 0;
};

struct GapLayout {
    char version = 'P';
    std::array<char, 3> magic{'G', 'A', 'P'};
    std::uint8_t mode = 0;                   // from 'A'
    std::array<std::int32_t, 4> headerA{};   // from 'A'
    std::array<std::int32_t, 12> headerB{};  // from 'B'
    std::vector<std::string> sheets;
    std::vector<std::string> linked;
    std::vector<std::string> particles;
    std::vector<std::string> extra;  // from 'M'
    std::vector<GapRow> rows;
    std::vector<GapParam> parameters;
    std::vector<GapBox> boxes;
    // Counts other than the list sizes (the lists are written as they are).
    std::optional<std::uint8_t> sheetCountOverride;
    std::optional<std::int32_t> linkedCountOverride;
    std::optional<std::int32_t> particleCountOverride;
};

std::string writeGap(const GapLayout& layout);
// Writes <root>res/Ani/<name>.gap and returns the path.
std::string writeGapFile(const std::string& resourceRoot, const std::string& name, const GapLayout& layout);

// ".pdd" particle definitions: the header and then every number of the format in its order,
// as 32-bit big-endian integers. Keys not in `values` are written as 0. The one number of
// the X and Y sizes that a version-0 or -1 file carries is written under the X key.
struct PddLayout {
    int version = 6;  // 0 writes no header
    // The header's fourth byte, when it should be something other than '0' + version.
    std::optional<char> versionChar;
    std::map<std::string, std::int32_t> values;
    std::int32_t unused1 = 0;  // version 2 only
    std::int32_t unused2 = 0;  // version 2 only
    bool hasImage = false;
    // The encoded texture (written when hasImage); its length unless lengthOverride.
    std::string texture;
    std::optional<std::int32_t> lengthOverride;
};

std::string writePdd(const PddLayout& layout);
// Writes <root>res/Ani/<name>.pdd and returns the path.
std::string writePddFile(const std::string& resourceRoot, const std::string& name, const PddLayout& layout);

}  // namespace testsupport
