/*
 * Turns in-memory layouts into the bytes of two binary formats, appending field after field to one
 * string, so the order of the calls is the file layout. For ".gap", writeGap emits the header, the
 * name lists, the rows, then parameters and boxes; each frame goes through frame(), which passes
 * each of its objects to object(). The version character is compared in ASCII order, where digits
 * sort below capital letters, so a test such as V < 'E' also covers '0' to '9'. For ".pdd",
 * writePdd takes an integer version and looks its numbers up by key. The two file-writing
 * functions hand the finished bytes to writeAniFile.
 */
#include "support/AniWriter.h"

#include "support/ByteWriter.h"

namespace testsupport {
namespace {

using namespace bytes;

void object(std::string& out, const GapObject& o, char V) {
    s16(out, o.x);
    s16(out, o.y);
    u16(out, o.link);
    u16(out, o.image);
    u8(out, o.typeByte);
    u16(out, o.parameterIndex);
    // Only unset channels get the version's full value; a set one is written as it is, so its
    // scale must suit the version: 100 is full at 'P' but not at 'M'.
    const std::uint8_t full = V < 'N' ? 255 : 100;
    u8(out, o.red.value_or(full));
    u8(out, o.green.value_or(full));
    u8(out, o.blue.value_or(full));
    if (V >= 'P')
        for (std::uint8_t c : o.secondColor) u8(out, c);
    s16(out, o.rotation);
    // The layouts differ in size here: one number below 'E', two from 'E'. A set scale is ignored
    // from 'E' on, and scaleX and scaleY are ignored below it.
    if (V < 'E') {
        s16(out, o.scale.value_or(V < '6' ? 10 : 100));
    } else {
        s16(out, o.scaleX.value_or(100));
        s16(out, o.scaleY.value_or(100));
    }
    // Below 'G' the number runs backwards: by (255 - v) / 256, -1 is full, 127 is half and 255 is
    // none. A layout that sets alpha must therefore change it along with the version.
    s16(out, o.alpha.value_or(V < 'G' ? -1 : 100));
    u8(out, o.flipX ? 1 : 0);
    u8(out, o.flipY ? 1 : 0);
    // The object record ends here below '7', so visibility, parent and children are dropped,
    // whatever the layout holds.
    if (V < '7') return;
    u8(out, o.visible ? 1 : 0);
    // The cast keeps the bit pattern: the default parent of -1 is written as byte 255.
    u8(out, static_cast<std::uint8_t>(o.parent));
    u8(out, static_cast<unsigned>(o.children.size()));
    for (std::uint8_t c : o.children) u8(out, c);
    if (V >= '9') text(out, o.text);
    if (V >= 'E') {
        s16(out, o.tiltX);
        s16(out, o.tiltY);
    }
    // These bytes exist only in a window of versions, hence the upper bounds: 'G' writes one, 'H'
    // and 'I' write two, 'J' writes none.
    if (V >= 'F' && V <= 'I') u8(out, static_cast<std::uint8_t>(o.skipped1));
    if (V >= 'H' && V <= 'I') u8(out, static_cast<std::uint8_t>(o.skipped2));
    if (V >= 'L') u8(out, static_cast<std::uint8_t>(o.textScales));
}

void frame(std::string& out, const GapFrame& f, char V) {
    u8(out, static_cast<unsigned>(f.objects.size()));
    for (const auto& o : f.objects) object(out, o, V);
    // The table has no count of its own; its length is the object count. Surplus drawOrder entries
    // are dropped, and a short list is filled with the position itself, not with the objects left
    // over: {2} for three objects writes 2, 1, 2.
    if (V >= '7' && !f.objects.empty()) {
        for (std::size_t i = 0; i < f.objects.size(); ++i)
            u8(out, i < f.drawOrder.size() ? f.drawOrder[i] : static_cast<std::uint8_t>(i));
    }
    // 'H' carries 10 values, 'I' and 'J' 15, 'K' and later 20, which is the array's full size.
    // Values past the count are silently left out, so values[19] reaches the file only from 'K'.
    const int count = V < 'I' ? 10 : (V <= 'J' ? 15 : 20);
    for (int k = 0; k < count; ++k) {
        // One byte per value keeps just the low 8 bits: -10 becomes 246, which reads back as -10
        // in an int8, while 300 would become 44.
        if (V < 'C')
            u8(out, static_cast<std::uint8_t>(f.values[static_cast<std::size_t>(k)]));
        else
            s32(out, f.values[static_cast<std::size_t>(k)]);
    }
    u8(out, static_cast<unsigned>(f.areas.size()));
    for (const auto& a : f.areas) {
        s16(out, a.x1);
        s16(out, a.y1);
        s16(out, a.x2);
        s16(out, a.y2);
        u8(out, a.type);
    }
}

// Each string is both the lookup key and, by its place, the file position. The order is irregular:
// the start size has its variance first, the finish size has it second. A key that differs from
// the one in the layout's map yields 0, not an error.
const char* const kPddLeading[] = {"speed",
                                   "speedVariance",
                                   "particleLifespan",
                                   "particleLifespanVariance",
                                   "startParticleSizeXVariance",
                                   "startParticleSizeX",
                                   "finishParticleSizeX",
                                   "finishParticleSizeXVariance"};
// minRadius has to stay last, because writePdd puts minRadiusVariance directly after this group
// from version 6.
const char* const kPddMiddle[] = {
    "radialAcceleration", "tangentialAcceleration", "radialAccelVariance", "tangentialAccelVariance",
    "rotationEnd",        "rotationEndVariance",    "rotationStart",       "rotationStartVariance",
    "maxRadius",          "maxRadiusVariance",      "radiusSpeed",         "minRadius"};
const char* const kPddTrailing[] = {"rotatePerSecond",
                                    "rotatePerSecondVariance",
                                    "angle",
                                    "angleVariance",
                                    "gravityx",
                                    "gravityy",
                                    "maxParticles",
                                    "duration",
                                    "startColorRed",
                                    "startColorGreen",
                                    "startColorBlue",
                                    "startColorAlpha",
                                    "startColorVarianceRed",
                                    "startColorVarianceGreen",
                                    "startColorVarianceBlue",
                                    "startColorVarianceAlpha",
                                    "finishColorRed",
                                    "finishColorGreen",
                                    "finishColorBlue",
                                    "finishColorAlpha",
                                    "finishColorVarianceRed",
                                    "finishColorVarianceGreen",
                                    "finishColorVarianceBlue",
                                    "finishColorVarianceAlpha",
                                    "sourcePositionVariancex",
                                    "sourcePositionVariancey",
                                    "bDodge",
                                    "emitterType"};

}  // namespace

GapObject GapObject::sheetImage(std::uint16_t sheet, std::uint16_t imageIndex, std::int16_t x, std::int16_t y) {
    GapObject o;
    o.link = sheet;
    o.image = imageIndex;
    o.typeByte = 221;
    o.x = x;
    o.y = y;
    return o;
}

// The row travels in the image field, which for a sheet image holds the image index.
GapObject GapObject::subAnimation(std::uint16_t linked, std::uint16_t row, std::int16_t x, std::int16_t y,
                                  std::uint16_t parameter) {
    GapObject o;
    o.link = linked;
    o.image = row;
    o.typeByte = 218;
    o.x = x;
    o.y = y;
    o.parameterIndex = parameter;
    return o;
}

// The particle is named through the image field; link stays 0.
GapObject GapObject::particle(std::uint16_t particleName, std::int16_t x, std::int16_t y, std::uint16_t parameter) {
    GapObject o;
    o.image = particleName;
    o.typeByte = 217;
    o.x = x;
    o.y = y;
    o.parameterIndex = parameter;
    return o;
}

// The children reach the file only from '7'; below that the node is written without them.
GapObject GapObject::linkNode(std::vector<std::uint8_t> children, std::int16_t x, std::int16_t y) {
    GapObject o;
    o.typeByte = 219;
    o.children = std::move(children);
    o.x = x;
    o.y = y;
    return o;
}

// As the type byte is the stored type plus 1, 0 here means a stored type of -1.
GapObject GapObject::filledRect(std::uint16_t parameter, std::int16_t x, std::int16_t y) {
    GapObject o;
    o.typeByte = 0;
    o.parameterIndex = parameter;
    o.x = x;
    o.y = y;
    return o;
}

// The string is written only from '9'; older versions keep the object but lose its text.
GapObject GapObject::textObject(const std::string& t, std::uint16_t parameter, std::int16_t x, std::int16_t y) {
    GapObject o;
    o.typeByte = 216;
    o.parameterIndex = parameter;
    o.text = t;
    o.x = x;
    o.y = y;
    return o;
}

std::string writeGap(const GapLayout& layout) {
    const char V = layout.version;
    std::string out;
    for (char c : layout.magic) u8(out, static_cast<unsigned char>(c));
    u8(out, static_cast<unsigned char>(V));
    // The row count is a single byte placed before the version-dependent header fields, so a
    // layout can have at most 255 rows.
    u8(out, static_cast<unsigned>(layout.rows.size()));
    if (V >= 'A') {
        u8(out, layout.mode);
        for (std::int32_t v : layout.headerA) s32(out, v);
    }
    if (V >= 'B')
        for (std::int32_t v : layout.headerB) s32(out, v);

    // An override changes the count alone; the whole list still follows. The sheet count is one
    // byte, while the linked and particle counts are 32-bit.
    u8(out, layout.sheetCountOverride.value_or(static_cast<std::uint8_t>(layout.sheets.size())));
    for (const auto& s : layout.sheets) text(out, s);
    s32(out, layout.linkedCountOverride.value_or(static_cast<std::int32_t>(layout.linked.size())));
    for (const auto& s : layout.linked) text(out, s);
    s32(out, layout.particleCountOverride.value_or(static_cast<std::int32_t>(layout.particles.size())));
    for (const auto& s : layout.particles) text(out, s);
    if (V >= 'M') {
        u8(out, static_cast<unsigned>(layout.extra.size()));
        for (const auto& s : layout.extra) text(out, s);
    }

    for (const auto& row : layout.rows) {
        if (V >= '7') u8(out, row.timeline);
        if (V >= 'A') u8(out, row.skipFlag);
        if (V >= 'D') {
            u8(out, row.byte2);
            u8(out, row.flag);
            s32(out, row.value);
        }
        // Shares its condition with the timeline byte but cannot be merged with it: from 'D' the
        // fields above lie between the two.
        if (V >= '7') s32(out, row.frameTime);
        u8(out, row.rowByte);
        // With an override of 14 and two frames, the file announces 14 and holds 2. Below 'O' the
        // count has one byte, so it must not exceed 255.
        const unsigned count = row.frameCountOverride.value_or(static_cast<std::uint16_t>(row.frames.size()));
        if (V < 'O')
            u8(out, count);
        else
            u16(out, count);
        for (const auto& f : row.frames) frame(out, f, V);
    }

    u16(out, static_cast<unsigned>(layout.parameters.size()));
    for (const auto& p : layout.parameters) {
        s16(out, p.x);
        s16(out, p.y);
        s32(out, p.value);
        // A parameter takes 8 bytes below 'J' and 13 from 'J' on.
        if (V >= 'J') {
            s16(out, p.value1);
            s16(out, p.value2);
            u8(out, p.align);
        }
    }
    u16(out, static_cast<unsigned>(layout.boxes.size()));
    for (const auto& b : layout.boxes) {
        for (std::int16_t v : b.values) s16(out, v);
        s32(out, b.value);
    }
    return out;
}

std::string writeGapFile(const std::string& resourceRoot, const std::string& name, const GapLayout& layout) {
    return writeAniFile(resourceRoot, name, ".gap", writeGap(layout));
}

std::string writePdd(const PddLayout& layout) {
    const int v = layout.version;
    std::string out;
    // Version 0 and below start straight with the first number. The version is written as one
    // digit, so it has to stay within 1 to 9 unless versionChar is set.
    if (v > 0) {
        out += "PDD";
        out.push_back(layout.versionChar.value_or(static_cast<char>('0' + v)));
    }
    auto put = [&](const char* key) {
        auto it = layout.values.find(key);
        s32be(out, it == layout.values.end() ? 0 : it->second);
    };
    for (const char* key : kPddLeading) put(key);
    // In version 2 the Y sizes sit between two extra numbers, so the two version 2 tests cannot be
    // joined.
    if (v == 2) s32be(out, layout.unused1);
    if (v >= 2) {
        put("startParticleSizeY");
        put("finishParticleSizeY");
    }
    if (v == 2) s32be(out, layout.unused2);
    for (const char* key : kPddMiddle) put(key);
    if (v >= 6) put("minRadiusVariance");
    for (const char* key : kPddTrailing) put(key);
    if (v >= 1) {
        put("bOneShot");
        // The flag comes before the plan-animation numbers and the texture after them, so the
        // image needs a second test below. Version 0 has no flag, and its hasImage is ignored.
        s32be(out, layout.hasImage ? 1 : 0);
    }
    if (v >= 2) {
        put("bPlanAni");
        put("nPlanAniCount");
        put("nPlanAniSpeed");
    }
    if (v >= 4) put("bRandomPlanAni");
    if (v >= 1 && layout.hasImage) {
        // The override alters only the announced length; all the texture's bytes are still
        // appended.
        s32be(out, layout.lengthOverride.value_or(static_cast<std::int32_t>(layout.texture.size())));
        out += layout.texture;
    }
    return out;
}

std::string writePddFile(const std::string& resourceRoot, const std::string& name, const PddLayout& layout) {
    return writeAniFile(resourceRoot, name, ".pdd", writePdd(layout));
}

}  // namespace testsupport
