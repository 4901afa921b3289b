// The ".pdd" parser on bytes made by the test writer: every key in its order per version,
// the value kinds, and the header rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/RXParticleData.h"
#include "support/AniWriter.h"

using testsupport::PddLayout;

namespace rxparticledatatest {
namespace {

// Hands the bytes over with their length, so zero bytes inside the data do not end it. The name
// comes from the caller and ends up in the record.
void parse(RXParticleData& data, const std::string& bytes, float scale = 1.0f, const std::string& name = "spark") {
    data.parse(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), name, scale);
}

// How a stored number turns into a value. With raw 250 and scale 1.5, Hundredths gives 2.5, Scaled
// gives 3.75, Factored gives 2.5 because the scale is left out, and Integer gives 250. Flag is
// true for any non-zero number, and LowByte keeps the lowest eight bits, so 0x1FF becomes 0xFF.
enum Kind { Hundredths, Scaled, Factored, Integer, Flag, LowByte };

// One row of the key table. In a file older than fromVersion the key has to be absent from the
// parsed values, which is not the same as being zero.
struct Key {
    const char* name;
    Kind kind;
    int fromVersion;  // present from this version on
};

// Every key of the format with its value kind; the Y sizes are checked on their own.
const std::vector<Key> kKeys = {
    {"speed", Scaled, 0},
    {"speedVariance", Scaled, 0},
    {"particleLifespan", Hundredths, 0},
    {"particleLifespanVariance", Hundredths, 0},
    {"startParticleSizeXVariance", Scaled, 0},
    {"startParticleSizeX", Scaled, 0},
    {"finishParticleSizeX", Scaled, 0},
    {"finishParticleSizeXVariance", Scaled, 0},
    {"radialAcceleration", Scaled, 0},
    {"tangentialAcceleration", Scaled, 0},
    {"radialAccelVariance", Factored, 0},
    {"tangentialAccelVariance", Scaled, 0},
    {"rotationEnd", Integer, 0},
    {"rotationEndVariance", Integer, 0},
    {"rotationStart", Integer, 0},
    {"rotationStartVariance", Integer, 0},
    {"maxRadius", Scaled, 0},
    {"maxRadiusVariance", Scaled, 0},
    {"radiusSpeed", Hundredths, 0},
    {"minRadius", Scaled, 0},
    {"minRadiusVariance", Scaled, 6},
    {"rotatePerSecond", Hundredths, 0},
    {"rotatePerSecondVariance", Hundredths, 0},
    {"angle", Integer, 0},
    {"angleVariance", Integer, 0},
    {"gravityx", Scaled, 0},
    {"gravityy", Scaled, 0},
    {"maxParticles", Integer, 0},
    {"duration", Hundredths, 0},
    {"startColorRed", Hundredths, 0},
    {"startColorGreen", Hundredths, 0},
    {"startColorBlue", Hundredths, 0},
    {"startColorAlpha", Hundredths, 0},
    {"startColorVarianceRed", Hundredths, 0},
    {"startColorVarianceGreen", Hundredths, 0},
    {"startColorVarianceBlue", Hundredths, 0},
    {"startColorVarianceAlpha", Hundredths, 0},
    {"finishColorRed", Hundredths, 0},
    {"finishColorGreen", Hundredths, 0},
    {"finishColorBlue", Hundredths, 0},
    {"finishColorAlpha", Hundredths, 0},
    {"finishColorVarianceRed", Hundredths, 0},
    {"finishColorVarianceGreen", Hundredths, 0},
    {"finishColorVarianceBlue", Hundredths, 0},
    {"finishColorVarianceAlpha", Hundredths, 0},
    {"sourcePositionVariancex", Scaled, 0},
    {"sourcePositionVariancey", Scaled, 0},
    {"bDodge", LowByte, 0},
    {"emitterType", Integer, 0},
    {"bOneShot", Flag, 1},
    {"bPlanAni", Flag, 2},
    {"nPlanAniCount", Integer, 2},
    {"nPlanAniSpeed", Hundredths, 2},
    {"bRandomPlanAni", Flag, 4},
};

}  // namespace

// The parameter is the file version, where 0 stands for a file without a header.
class PddVersionTest : public ::testing::TestWithParam<int> {};

// Works by giving the keys different numbers: if the parser read one key too many, too few or in
// the wrong order, the following keys would pick up a neighbour's number and fail by name.
TEST_P(PddVersionTest, EveryKeyInItsOrder) {
    const int version = GetParam();
    const float scale = 2.0f;
    PddLayout layout;
    layout.version = version;
    // Each key gets its own number (angles stay below 360, flags alternate).
    int n = 101;
    // The 54 keys get 101 to 154, flags using up a number too. A flag becomes 0 for an even number
    // and 7 for an odd one: bOneShot meets 150 and is 0, bPlanAni meets 151 and is 7. The 7 also
    // shows that a flag need not be stored as 1.
    for (const Key& k : kKeys) layout.values[k.name] = k.kind == Flag ? (n++ % 2) * 7 : n++;
    // Far outside the range used above, so a Y size cannot be mistaken for a copied X size.
    layout.values["startParticleSizeY"] = 7001;
    layout.values["finishParticleSizeY"] = 7002;
    // No check expects these numbers, so a parser that took one of them for a key would fail on
    // that key.
    layout.unused1 = 999999;
    layout.unused2 = 888888;

    RXParticleData data;
    parse(data, testsupport::writePdd(layout), scale);
    EXPECT_TRUE(data.loaded);
    // Parsing itself sets the first use; a cache that hands the record out again counts on from
    // there.
    EXPECT_EQ(data.useCount, 1);
    EXPECT_FLOAT_EQ(data.sizeFactor, 1.0f);
    EXPECT_EQ(data.name, "spark");
    // The name is kept twice, as a field and among the values under strName.
    EXPECT_EQ(platform::valueOf(data.params, "strName").asString(), "spark");
    EXPECT_FALSE(data.hasImage);
    EXPECT_FALSE(data.additive);

    for (const Key& k : kKeys) {
        const platform::Value& v = platform::valueOf(data.params, k.name);
        // Null tells a key the version does not have from one stored as 0. minRadiusVariance holds
        // 121 here: null up to version 5, and 121 / 100 * 2 = 2.42 in version 6.
        if (version < k.fromVersion) {
            EXPECT_TRUE(v.isNull()) << k.name;
            continue;
        }
        const int raw = layout.values[k.name];
        switch (k.kind) {
            case Hundredths:
                EXPECT_FLOAT_EQ(v.asFloat(), raw / 100.0f) << k.name;
                break;
            case Scaled:
                EXPECT_FLOAT_EQ(v.asFloat(), raw / 100.0f * scale) << k.name;
                break;
            // The scale of 2 must not show: radialAccelVariance with 111 stays 1.11, while its
            // neighbour tangentialAccelVariance with 112 becomes 2.24.
            case Factored:
                EXPECT_FLOAT_EQ(v.asFloat(), raw / 100.0f) << k.name;
                break;
            case Integer:
                EXPECT_TRUE(v.isInt()) << k.name;
                EXPECT_EQ(v.asInt(), raw) << k.name;
                break;
            // The number here is 148, which the mask leaves as it is; ValueKinds uses one wider
            // than a byte.
            case LowByte:
                EXPECT_EQ(v.asInt(), raw & 0xFF) << k.name;
                break;
            case Flag:
                EXPECT_TRUE(v.isBool()) << k.name;
                EXPECT_EQ(v.asBool(), raw != 0) << k.name;
                break;
        }
    }

    // The Y sizes copy the X sizes before version 2 and have their own numbers from it.
    const float startX = layout.values["startParticleSizeX"] / 100.0f * scale;
    const float finishX = layout.values["finishParticleSizeX"] / 100.0f * scale;
    // 7001 / 100 * 2 is 140.02. Before version 2 the X size with raw 106 is copied instead and
    // gives 2.12.
    EXPECT_FLOAT_EQ(platform::valueOf(data.params, "startParticleSizeY").asFloat(), version >= 2 ? 140.02f : startX);
    EXPECT_FLOAT_EQ(platform::valueOf(data.params, "finishParticleSizeY").asFloat(), version >= 2 ? 140.04f : finishX);
    // The variances have no Y number of their own in any version, so both follow X even where the
    // sizes are separate.
    EXPECT_FLOAT_EQ(platform::valueOf(data.params, "startParticleSizeYVariance").asFloat(),
                    layout.values["startParticleSizeXVariance"] / 100.0f * scale);
    EXPECT_FLOAT_EQ(platform::valueOf(data.params, "finishParticleSizeYVariance").asFloat(),
                    layout.values["finishParticleSizeXVariance"] / 100.0f * scale);
}

// Range leaves out its end, so this runs versions 0 to 6.
INSTANTIATE_TEST_SUITE_P(AllVersions, PddVersionTest, ::testing::Range(0, 7));

TEST(PddParse, ValueKinds) {
    PddLayout layout;
    layout.values = {{"angle", -370},
                     {"angleVariance", 725},
                     {"startParticleSizeX", 250},
                     {"radialAccelVariance", 250},
                     {"bDodge", 0x1FF}};
    RXParticleData data;
    parse(data, testsupport::writePdd(layout), 1.5f);
    // Whole turns are taken off and the sign stays: -370 becomes -10 and not 350, and 725 further
    // down becomes 5.
    EXPECT_EQ(platform::valueOf(data.params, "angle").asInt(), -10);
    EXPECT_EQ(platform::valueOf(data.params, "angleVariance").asInt(), 725);  // only "angle" wraps
    EXPECT_FLOAT_EQ(platform::valueOf(data.params, "startParticleSizeX").asFloat(), 3.75f);
    EXPECT_FLOAT_EQ(platform::valueOf(data.params, "radialAccelVariance").asFloat(), 2.5f);
    EXPECT_EQ(platform::valueOf(data.params, "bDodge").asInt(), 0xFF);

    layout.values = {{"angle", 725}};
    RXParticleData again;
    parse(again, testsupport::writePdd(layout));
    EXPECT_EQ(platform::valueOf(again.params, "angle").asInt(), 5);
}

TEST(PddParse, HeaderRules) {
    struct Case {
        const char* what;
        std::string prefix;  // bytes before the numbers
        int version;
    };
    // The numbers of a version-0 file (no "bOneShot"), with "speed" 300.
    PddLayout zero;
    zero.version = 0;
    zero.values = {{"speed", 300}};
    const std::string body = testsupport::writePdd(zero);
    // The expected version is 0 in each case; the difference lies in the cursor. A "PDD" start is
    // skipped with its version byte even when that byte is refused, so the numbers begin at byte
    // 4, while without a header they begin at byte 0.
    for (const Case& c : {Case{"no header", "", 0}, Case{"version byte outside 1 to 6", "PDD7", 0},
                          Case{"version byte zero", "PDD0", 0}}) {
        // Starts at a value that is no valid position, so the check below proves that readVersion
        // sets the cursor in the version 0 cases too.
        int cursor = -1;
        const std::string bytes = c.prefix + body;
        EXPECT_EQ(RXParticleData::readVersion(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &cursor),
                  c.version)
            << c.what;
        EXPECT_EQ(cursor, static_cast<int>(c.prefix.size())) << c.what;
        RXParticleData data;
        parse(data, bytes);
        // 300 reads as 3.0 only when the numbers are taken from right behind the prefix.
        EXPECT_FLOAT_EQ(platform::valueOf(data.params, "speed").asFloat(), 3.0f) << c.what;
        EXPECT_TRUE(platform::valueOf(data.params, "bOneShot").isNull()) << c.what;
        EXPECT_FALSE(data.hasImage) << c.what;
    }
    // A file whose first bytes only look like a header is still read from byte 0.
    int cursor = -1;
    const std::string near = "PDX5";
    // The digit would be a valid version; the wrong third letter alone makes it no header. The
    // length passed is just those four bytes.
    EXPECT_EQ(RXParticleData::readVersion(reinterpret_cast<const unsigned char*>(near.data()), 4, &cursor), 0);
    EXPECT_EQ(cursor, 0);
}

TEST(PddParse, ShortFilesReadAsZeros) {
    PddLayout layout;
    layout.values = {{"speed", 300}, {"maxParticles", 40}};
    const std::string bytes = testsupport::writePdd(layout);
    // maxParticles lies behind each of these cuts, so its 40 is out of reach and reads as 0. The
    // parser still marks the record loaded: a short file is not an error.
    for (std::size_t n : {std::size_t{0}, std::size_t{3}, std::size_t{6}, std::size_t{100}}) {
        RXParticleData data;
        parse(data, bytes.substr(0, n));
        EXPECT_TRUE(data.loaded);
        EXPECT_EQ(platform::valueOf(data.params, "maxParticles").asInt(), 0) << n;
        EXPECT_FALSE(data.hasImage);
    }
}

TEST(PddParse, ClearEmptiesTheRecord) {
    RXParticleData data;
    // Fills the record first, so that the flag, the use count, the values and the name all have
    // something to lose.
    parse(data, testsupport::writePdd(PddLayout{}));
    data.clear();
    EXPECT_FALSE(data.loaded);
    EXPECT_EQ(data.useCount, 0);
    EXPECT_TRUE(data.params.empty());
    EXPECT_TRUE(data.name.empty());
    EXPECT_EQ(data.image, nullptr);
}
}  // namespace rxparticledatatest
