/*
 * Reads the byte stream of a particle definition into a map of named emitter parameters and, where
 * present, an embedded texture. The stream carries no keys: readVersion finds the version and the
 * first data position, then parse takes one number after another through the same cursor. The
 * order of the reads is therefore the file format, and one read added, dropped or moved shifts
 * everything after it.
 */
#include "graphics/RXParticleData.h"

#include "engine/RXFileBase.h"
#include "graphics/RXImage.h"

int RXParticleData::readVersion(const unsigned char* bytes, int size, int* cursor) {
    RXFileBase reader;
    reader.dataSize = size;
    const unsigned char p = reader.fsReadUint8(bytes);
    const unsigned char d1 = reader.fsReadUint8(bytes);
    const unsigned char d2 = reader.fsReadUint8(bytes);
    int version = 0;
    if (p == 'P' && d1 == 'D' && d2 == 'D') {
        const unsigned char v = reader.fsReadUint8(bytes);
        // "PDD3" gives 3. "PDD9" stays at 0, but its four bytes count as consumed.
        if (v >= '1' && v <= '6') version = v - '0';
    } else {
        // Without the three letters the bytes read so far are already data, so parse must get them
        // again as part of its first number.
        reader.readCursor = 0;
    }
    if (cursor) *cursor = reader.readCursor;
    return version;
}

void RXParticleData::parse(const unsigned char* bytes, int size, const std::string& definitionName, float scale) {
    RXFileBase reader;
    reader.dataSize = size < 0 ? 0 : size;
    const int version = readVersion(bytes, reader.dataSize, &reader.readCursor);

    useCount += 1;
    loaded = true;
    // Set before the lambdas below use it, so during a parse the factor is 1 and only the scale
    // argument resizes the effect.
    sizeFactor = 1.0f;
    params.clear();
    image.reset();
    hasImage = false;
    params["strName"] = definitionName;
    name = definitionName;

    auto next = [&] { return reader.fsReadSint32J(bytes); };
    auto hundredths = [&] { return static_cast<float>(next()) / 100.0f; };
    // The file stores hundredths: with a scale of 2, a stored 250 becomes 5.0.
    auto scaled = [&] { return static_cast<float>(next()) / 100.0f * sizeFactor * scale; };
    auto factored = [&] { return static_cast<float>(next()) / 100.0f * sizeFactor; };
    auto set = [&](const char* key, platform::Value v) { params[key] = std::move(v); };
    auto setBoth = [&](const char* x, const char* y, float v) {
        params[x] = v;
        params[y] = v;
    };

    set("speed", scaled());
    set("speedVariance", scaled());
    set("particleLifespan", hundredths());
    set("particleLifespanVariance", hundredths());
    // One stored number serves both axes here. From version 2 on, the Y values of the start and
    // finish sizes are replaced further down, so those reads must stay after these.
    setBoth("startParticleSizeXVariance", "startParticleSizeYVariance", scaled());
    setBoth("startParticleSizeX", "startParticleSizeY", scaled());
    setBoth("finishParticleSizeX", "finishParticleSizeY", scaled());
    setBoth("finishParticleSizeXVariance", "finishParticleSizeYVariance", scaled());
    // The number is dropped but must still be read, or the Y sizes would take the wrong values.
    if (version == 2) next();  // unused
    if (version >= 2) {
        set("startParticleSizeY", scaled());
        set("finishParticleSizeY", scaled());
    }
    if (version == 2) next();  // unused
    set("radialAcceleration", scaled());
    set("tangentialAcceleration", scaled());
    set("radialAccelVariance", factored());
    set("tangentialAccelVariance", scaled());
    set("rotationEnd", next());
    set("rotationEndVariance", next());
    set("rotationStart", next());
    set("rotationStartVariance", next());
    set("maxRadius", scaled());
    set("maxRadiusVariance", scaled());
    set("radiusSpeed", hundredths());
    set("minRadius", scaled());
    if (version >= 6) set("minRadiusVariance", scaled());
    set("rotatePerSecond", hundredths());
    set("rotatePerSecondVariance", hundredths());
    set("angle", next() % 360);  // keeps the sign: -370 is -10
    set("angleVariance", next());
    set("gravityx", scaled());
    set("gravityy", scaled());
    set("maxParticles", next());
    set("duration", hundredths());
    // The list's order is the file's order: each key takes the next number.
    for (const char* key :
         {"startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha", "startColorVarianceRed",
          "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha", "finishColorRed",
          "finishColorGreen", "finishColorBlue", "finishColorAlpha", "finishColorVarianceRed",
          "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha"})
        set(key, hundredths());
    set("sourcePositionVariancex", scaled());
    set("sourcePositionVariancey", scaled());
    set("bDodge", static_cast<int>(next() & 0xFF));
    set("emitterType", next());
    if (version >= 1) {
        set("bOneShot", next() != 0);
        // Version 0 has no such number, so hasImage keeps the false set above and no texture is
        // looked for.
        hasImage = next() != 0;
    }
    if (version >= 2) {
        set("bPlanAni", next() != 0);
        set("nPlanAniCount", next());
        set("nPlanAniSpeed", hundredths());
    }
    if (version >= 4) set("bRandomPlanAni", next() != 0);

    if (hasImage) {
        // From here hasImage only says that the file announces a picture. It stays true when the
        // length is bad or decoding fails, so test image itself before using the texture.
        const int length = next();
        // Held in 64 bits so that adding a huge length cannot overflow. In a 100-byte file with
        // the cursor at 60, a length of 40 fits and 41 is refused.
        const long long start = reader.readCursor;
        if (length > 0 && start >= 0 && start + length <= reader.dataSize) {
            auto texture = std::make_shared<RXImage>();
            // The decoder does not write to the bytes; the interface takes them unqualified.
            if (texture->loadTexture(const_cast<unsigned char*>(bytes + start), length, 0, 0, sizeFactor))
                image = std::move(texture);
        }
    }
}

void RXParticleData::clear() {
    useCount = 0;
    sizeFactor = 1.0f;
    loaded = false;
    params.clear();
    additive = false;
    // This empties the shared RXImage itself, so another holder of it loses the texture too; the
    // reset alone would only give up this record's share.
    if (image) image->release();
    image.reset();
    hasImage = false;
    name.clear();
}
