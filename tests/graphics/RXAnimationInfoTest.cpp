// The ".gap" parser on bytes made by the test writer: every version branch, the limits of the
// record, the root-object search, slot numbering and the key-frame timing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "graphics/RXAnimationInfo.h"
#include "support/AniWriter.h"

using testsupport::GapArea;
using testsupport::GapFrame;
using testsupport::GapLayout;
using testsupport::GapObject;
using testsupport::GapRow;

namespace {

// Builds animation files in memory with the test writer, runs the parser on the bytes and compares
// the resulting record. One layout full of distinct values goes through the versions '5' to 'P',
// because a field read with the wrong size or in the wrong version shifts everything after it.
// Smaller layouts then cover cut files, counts that exceed the bytes or the record, object trees,
// slot numbers and key-frame times. A refused file has to leave the record empty, and an accepted
// one has its sizes and positions multiplied by the load scale.
bool parse(RXAnimationInfo& ani, const std::string& bytes, float scale = 1.0f, bool skipNested = false,
           std::string* error = nullptr) {
    return ani.parse(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), "test",
                     scale, skipNested, error);
}

// An object whose every field has its own value, so that a field read at the wrong place
// shows up in the fields after it.
GapObject busyObject() {
    GapObject o;
    o.x = -12;
    o.y = 34;
    o.link = 0x1203;  // only the low byte is kept
    o.image = 7;
    // The stored type byte is one above the type the parser keeps: 221 is expected back as 220.
    o.typeByte = 221;
    o.parameterIndex = 1;
    o.red = 50;
    o.green = 25;
    o.blue = 75;
    o.secondColor = {30, 60, 90, 200};
    o.rotation = -45;
    o.scale = 20;
    o.scaleX = 150;
    o.scaleY = 250;
    o.alpha = 40;
    o.flipX = true;
    o.flipY = false;
    o.visible = true;
    o.parent = 1;
    o.children = {0};
    o.text = "label";
    o.tiltX = 11;
    o.tiltY = -22;
    o.skipped1 = 99;
    o.skipped2 = 98;
    o.textScales = 3;
    return o;
}

GapLayout busyLayout(char version) {
    GapLayout layout;
    layout.version = version;
    layout.mode = 1;
    layout.headerA = {100, 200, 301, 401};
    for (int i = 0; i < 12; ++i) layout.headerB[static_cast<std::size_t>(i)] = (i + 1) * 100;
    layout.sheets = {"Sheet_A", "other"};
    layout.linked = {"SELF", "linked_b"};
    layout.particles = {"spark"};
    layout.extra = {"extra1", "extra2"};

    GapRow row;
    row.timeline = 0;
    row.skipFlag = 1;
    row.byte2 = 9;
    row.flag = 1;
    row.value = 250;
    row.frameTime = 1;
    row.rowByte = 5;
    GapFrame frame;
    // The link node's child is object 0, matching the parent of 1 in the busy object. It stands
    // second so that a misread of the long object before it shows in its x and y.
    frame.objects = {busyObject(), GapObject::linkNode({0}, 3, 4)};
    frame.drawOrder = {1, 0};
    for (int k = 0; k < 20; ++k) frame.values[static_cast<std::size_t>(k)] = k + 1;
    frame.areas = {GapArea{10, 20, 40, 60, 49}};
    row.frames = {frame};
    layout.rows = {row};
    layout.parameters = {testsupport::GapParam{10, 20, 0x11223344, 3, -1, 2},
                         testsupport::GapParam{-4, 8, 7, 1, 12, 1}};
    layout.boxes = {testsupport::GapBox{{1, 2, 3, 4}, 99}};
    return layout;
}

}  // namespace

class GapVersionTest : public ::testing::TestWithParam<char> {};

TEST_P(GapVersionTest, EveryFieldLandsWhereItsVersionPutsIt) {
    // Digits sort before letters in ASCII, so '5' to '9' compare below 'A' to 'P' and a plain >=
    // follows the order of the versions.
    const char V = GetParam();
    // A scale other than 1 separates scaled fields from unscaled ones: the layer width 100 must
    // become 200, while the row value 250 becomes 2.5 at any scale.
    const float s = 2.0f;
    RXAnimationInfo ani;
    std::string error;
    ASSERT_TRUE(parse(ani, testsupport::writeGap(busyLayout(V)), s, false, &error)) << error;

    EXPECT_EQ(ani.version(), static_cast<unsigned char>(V));
    EXPECT_EQ(ani.header[0], 'G');
    EXPECT_TRUE(ani.loaded);
    EXPECT_EQ(ani.loadCount, 1);
    EXPECT_FLOAT_EQ(ani.loadScale, s);
    EXPECT_EQ(ani.name, "test");
    ASSERT_EQ(ani.rowCount, 1);

    // Header values.
    if (V >= 'A') {
        EXPECT_EQ(ani.mode, 1);
        EXPECT_FLOAT_EQ(ani.layerWidth, 200.0f);
        EXPECT_FLOAT_EQ(ani.layerHeight, 400.0f);
        EXPECT_EQ(ani.headerInt1, 602);
        EXPECT_EQ(ani.headerInt2, 802);
    } else {
        EXPECT_EQ(ani.mode, 0);
        EXPECT_EQ(ani.layerWidth, 0.0f);
    }
    if (V >= 'B') {
        // The file holds 100 to 1200 in steps of 100, and the order here is not the file's. The
        // fifth and sixth values, 500 and 600, land in places 6 and 7, and the seventh and eighth,
        // 700 and 800, in 4 and 5. The ninth and tenth are hundredths: 900 / 100 * 2 = 18. The
        // last two become the integers 2200 and 2400.
        const float expected[10] = {200, 400, 600, 800, 1400, 1600, 1000, 1200, 18, 20};
        for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(ani.headerFloats[static_cast<std::size_t>(i)], expected[i]) << i;
        EXPECT_EQ(ani.headerInt3, 2200);
        EXPECT_EQ(ani.headerInt4, 2400);
    } else {
        EXPECT_EQ(ani.headerFloats[0], 0.0f);
        EXPECT_EQ(ani.headerInt3, 0);
    }

    // Names: sheet names lower-cased, the extra list from 'M'.
    EXPECT_EQ(ani.sheetNames, (std::vector<std::string>{"sheet_a", "other"}));
    EXPECT_EQ(ani.linkedNames, (std::vector<std::string>{"SELF", "linked_b"}));
    EXPECT_EQ(ani.particleNames, (std::vector<std::string>{"spark"}));
    EXPECT_EQ(ani.sheetNameCount, 2);
    EXPECT_EQ(ani.linkedCount, 2);
    EXPECT_EQ(ani.particleNameCount, 1);
    EXPECT_EQ(ani.extraNames.size(), V >= 'M' ? 2u : 0u);

    // Row fields.
    const RXAniRow& row = ani.rows[0];
    EXPECT_EQ(row.skipFlag, V >= 'A' ? 1 : 0);
    EXPECT_EQ(row.rowByte2, V >= 'D' ? 9 : 0);
    EXPECT_EQ(row.rowFlag, V >= 'D');
    EXPECT_FLOAT_EQ(row.rowValue, V >= 'D' ? 2.5f : 0.0f);
    EXPECT_EQ(row.frameTime, V >= '7' ? 30 : 0);  // the file's 1 is 30 ms
    EXPECT_EQ(row.rowByte, 5);
    ASSERT_EQ(row.frameCount, 1);
    ASSERT_EQ(row.frames.size(), 1u);

    // Frame: draw order from '7', values by version, the area.
    const RXAniFrame& f = row.frames[0];
    ASSERT_EQ(f.objectCount, 2);
    if (V >= '7')
        EXPECT_EQ(f.drawOrder, (std::vector<unsigned char>{1, 0}));
    else
        EXPECT_TRUE(f.drawOrder.empty());
    // Versions up to 'H' store 10 values, 'I' and 'J' 15, and later ones 20. The places a version
    // does not store must read 0, not stale or neighbouring bytes.
    const int valueCount = V < 'I' ? 10 : (V <= 'J' ? 15 : 20);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(f.values[static_cast<std::size_t>(k)], k < valueCount ? k + 1 : 0) << k;
    ASSERT_EQ(f.areaCount, 1);
    EXPECT_FLOAT_EQ(f.areas[0].x1, 20.0f);
    EXPECT_FLOAT_EQ(f.areas[0].y2, 120.0f);
    EXPECT_EQ(f.areas[0].type, 49);

    // The busy object.
    const RXAniObjInfo& o = f.objects[0];
    EXPECT_FLOAT_EQ(o.x, -24.0f);
    EXPECT_FLOAT_EQ(o.y, 68.0f);
    EXPECT_EQ(o.link, 0x03);
    EXPECT_EQ(o.image, 7);
    EXPECT_EQ(o.type, 220);
    EXPECT_EQ(o.parameterIndex, 1);
    // The same colour number changes meaning at 'N': 50 is 50 / 256, about 0.195, before it and 50
    // / 100 = 0.5 from then on.
    const float divisor = V < 'N' ? 256.0f : 100.0f;
    EXPECT_FLOAT_EQ(o.red, 50 / divisor);
    EXPECT_FLOAT_EQ(o.green, 25 / divisor);
    EXPECT_FLOAT_EQ(o.blue, 75 / divisor);
    // From 'P' the first three numbers of the second colour count as hundredths: 30, 60 and 90
    // average 0.6, so brightness is 0.4. The fourth, 200, plays no part.
    EXPECT_FLOAT_EQ(o.brightness, V >= 'P' ? 1.0f - (0.3f + 0.6f + 0.9f) / 3.0f : 1.0f);
    EXPECT_EQ(o.rotation, -45);
    if (V < 'E') {
        // Before 'E' one number serves both axes. The stored 20 means tenths in version '5',
        // giving 2.0, and hundredths from '6', giving 0.2.
        const float scale = V < '6' ? 2.0f : 0.2f;
        EXPECT_FLOAT_EQ(o.scaleX, scale);
        EXPECT_FLOAT_EQ(o.scaleY, scale);
    } else {
        EXPECT_FLOAT_EQ(o.scaleX, 1.5f);
        EXPECT_FLOAT_EQ(o.scaleY, 2.5f);
    }
    // Before 'G' the file stores transparency: 40 gives 215 / 256, about 0.84. From 'G' it stores
    // opacity in hundredths, so 40 gives 0.4.
    EXPECT_FLOAT_EQ(o.alpha, V < 'G' ? (255 - 40) / 256.0f : 0.4f);
    EXPECT_TRUE(o.flipX);
    EXPECT_FALSE(o.flipY);
    // Versions '5' and '6' leave visible at false, parent at -1 and the child list empty, whatever
    // the layout asked for.
    EXPECT_EQ(o.visible, V >= '7');
    EXPECT_EQ(o.parent, V >= '7' ? 1 : -1);
    EXPECT_EQ(o.children.size(), V >= '7' ? 1u : 0u);
    EXPECT_EQ(o.text, V >= '9' ? "label" : "");
    EXPECT_EQ(o.tiltX, V >= 'E' ? 11 : 0);
    EXPECT_EQ(o.tiltY, V >= 'E' ? -22 : 0);
    EXPECT_EQ(o.textScales, V >= 'L' ? 3 : 0);
    // The current values start as the key values.
    EXPECT_FLOAT_EQ(o.curAlpha, o.alpha);
    EXPECT_FLOAT_EQ(o.curScaleX, o.scaleX);

    // The object after it still reads right, so nothing was skipped or read twice.
    const RXAniObjInfo& node = f.objects[1];
    EXPECT_EQ(node.type, RXAniObjInfo::TYPE_LINK);
    EXPECT_FLOAT_EQ(node.x, 6.0f);
    EXPECT_FLOAT_EQ(node.y, 8.0f);

    // Parameters and boxes at the end.
    ASSERT_EQ(ani.parameterCount, 2);
    EXPECT_FLOAT_EQ(ani.parameters[0].x, 20.0f);
    EXPECT_FLOAT_EQ(ani.parameters[1].y, 16.0f);
    EXPECT_EQ(ani.parameters[0].value, 0x11223344);
    EXPECT_EQ(ani.parameters[1].value1, V >= 'J' ? 1 : 0);
    EXPECT_EQ(ani.parameters[1].value2, V >= 'J' ? 12 : 0);
    EXPECT_EQ(ani.parameters[0].align, V >= 'J' ? 2 : 0);
    ASSERT_EQ(ani.boxCount, 1);
    EXPECT_FLOAT_EQ(ani.boxes[0].values[3], 8.0f);
    EXPECT_EQ(ani.boxes[0].value, 99);
}

INSTANTIATE_TEST_SUITE_P(AllVersions, GapVersionTest,
                         ::testing::Values('5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J',
                                           'K', 'L', 'M', 'N', 'O', 'P'),
                         [](const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); });

TEST(GapParse, SixteenBitFrameCountFromVersionO) {
    for (char V : {'N', 'O'}) {
        GapLayout layout;
        layout.version = V;
        GapRow row;
        // One byte can count up to 255 frames, the most an 'N' file can state. A count of 300
        // needs the second byte; reading only the low one would give 44.
        row.frames.resize(V < 'O' ? 255 : 300);
        layout.rows = {row};
        RXAnimationInfo ani;
        ASSERT_TRUE(parse(ani, testsupport::writeGap(layout))) << V;
        EXPECT_EQ(ani.rows[0].frameCount, V < 'O' ? 255 : 300);
    }
}

TEST(GapParse, EightBitFrameValuesBeforeVersionC) {
    GapLayout layout;
    layout.version = 'B';
    GapRow row;
    GapFrame frame;
    // A negative value checks sign extension: the single byte for -3 would read as 253 if taken as
    // unsigned. Index 9 is the last value that version 'B' stores.
    frame.values[9] = -3;
    row.frames = {frame};
    layout.rows = {row};
    RXAnimationInfo ani;
    ASSERT_TRUE(parse(ani, testsupport::writeGap(layout)));
    EXPECT_EQ(ani.rows[0].frames[0].values[9], -3);
}

TEST(GapParse, EveryShorterPrefixIsRefusedAndLeavesTheRecordEmpty) {
    GapLayout layout = busyLayout('P');
    // A timeline row is used so that complete input also goes through the key-frame timing.
    layout.rows[0].timeline = 1;
    const std::string bytes = testsupport::writeGap(layout);
    // The cut falls once at each byte, so every count, string and number in this layout loses its
    // end in some round. Parsing may have filled names and rows by then, and a refusal must take
    // them back.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        RXAnimationInfo ani;
        std::string error;
        ASSERT_FALSE(parse(ani, bytes.substr(0, n), 1.0f, false, &error)) << n;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(ani.loaded);
        EXPECT_EQ(ani.rowCount, 0);
        EXPECT_TRUE(ani.name.empty());
        EXPECT_TRUE(ani.rows.empty());
    }
    RXAnimationInfo ani;
    EXPECT_TRUE(parse(ani, bytes));
    // Bytes after the boxes are ignored.
    RXAnimationInfo longer;
    EXPECT_TRUE(parse(longer, bytes + "trailing"));
}

TEST(GapParse, CountsBeyondTheBytesAreRefusedWithoutBuildingThem) {
    GapLayout layout;
    layout.version = 'P';
    GapRow row;
    // Together the rows claim 255 * 65535 frames, over 16 million, in a file of a few kilobytes at
    // most. A parser that sized its arrays from the counts would allocate them before noticing
    // that the data ends.
    row.frameCountOverride = 65535;  // and no frame follows
    layout.rows.assign(255, row);
    RXAnimationInfo ani;
    EXPECT_FALSE(parse(ani, testsupport::writeGap(layout)));
    EXPECT_TRUE(ani.rows.empty());
}

TEST(GapParse, NameListsBeyondTheRecordAreRefused) {
    struct Case {
        const char* what;
        int sheets, linked, particles;
        bool ok;
    };
    // The first case sits exactly on the limits of 60, 30 and 31 names, and the others go one over
    // in a single list, so each limit is tested on its own.
    const Case cases[] = {
        {"limits", 60, 30, 31, true},
        {"sheets", 61, 0, 0, false},
        {"linked", 0, 31, 0, false},
        {"particles", 0, 0, 32, false},
    };
    for (const Case& c : cases) {
        GapLayout layout;
        layout.sheets.assign(static_cast<std::size_t>(c.sheets), "s");
        layout.linked.assign(static_cast<std::size_t>(c.linked), "l");
        layout.particles.assign(static_cast<std::size_t>(c.particles), "p");
        layout.rows.resize(1);
        RXAnimationInfo ani;
        std::string error;
        EXPECT_EQ(parse(ani, testsupport::writeGap(layout), 1.0f, false, &error), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_NE(error.find("too many"), std::string::npos) << error;
        }
    }
    GapLayout negative;
    negative.rows.resize(1);
    // A negative count passes a check against the upper limit alone and would turn into a huge
    // size if converted to unsigned, so it has to be refused separately.
    negative.linkedCountOverride = -1;
    RXAnimationInfo ani;
    EXPECT_FALSE(parse(ani, testsupport::writeGap(negative)));
}

TEST(GapParse, AFileWithoutRowsLoadsWithRowCountZero) {
    GapLayout layout;
    RXAnimationInfo ani;
    ASSERT_TRUE(parse(ani, testsupport::writeGap(layout)));
    // No rows is valid input: the record is loaded with rowCount 0. The two fields have to be read
    // separately, since the cache counts such a slot as free.
    EXPECT_EQ(ani.rowCount, 0);
    EXPECT_TRUE(ani.loaded);
}

TEST(GapParse, AreasKeepAMirroredRectangle) {
    AREAINFO a;
    a.set(10.0f, 20.0f, 50.0f, 80.0f, 3);
    EXPECT_FLOAT_EQ(a.rect.x, 10.0f);
    EXPECT_FLOAT_EQ(a.rect.y, 20.0f);
    EXPECT_FLOAT_EQ(a.rect.width, 40.0f);
    EXPECT_FLOAT_EQ(a.rect.height, 60.0f);
    EXPECT_FLOAT_EQ(a.rect.centerX, 30.0f);
    EXPECT_FLOAT_EQ(a.rect.centerY, 50.0f);
    EXPECT_EQ(a.rect.type, 3);
    // The mirror is taken about x = 0: the span 10 to 50 becomes -50 to -10, so the left edge is
    // the negated right edge and the centre is -50 + 40 / 2 = -30. Vertical values stay the same.
    EXPECT_FLOAT_EQ(a.flipRect.x, -50.0f);
    EXPECT_FLOAT_EQ(a.flipRect.centerX, 20.0f - 50.0f);
    EXPECT_FLOAT_EQ(a.flipRect.y, 20.0f);
    EXPECT_FLOAT_EQ(a.flipRect.width, 40.0f);
    EXPECT_FLOAT_EQ(a.flipRect.centerY, 50.0f);
    // Corners given the other way round still give a positive size.
    a.set(50.0f, 80.0f, 10.0f, 20.0f, 3);
    EXPECT_FLOAT_EQ(a.rect.width, 40.0f);
    EXPECT_FLOAT_EQ(a.rect.height, 60.0f);
}

TEST(GapParse, SkipNestedTurnsParticlesAndSubAnimationsIntoFilledRectangles) {
    GapLayout layout;
    GapRow row;
    GapFrame frame;
    frame.objects = {GapObject::particle(0), GapObject::subAnimation(0, 1), GapObject::linkNode({})};
    row.frames = {frame};
    layout.rows = {row};
    layout.particles = {"p"};
    layout.linked = {"l"};
    // The same bytes are parsed both ways. Skipping replaces the type of the particle and the
    // sub-animation with 255 and clears the row's particle flag, but link nodes keep their type.
    for (bool skip : {false, true}) {
        RXAnimationInfo ani;
        ASSERT_TRUE(parse(ani, testsupport::writeGap(layout), 1.0f, skip));
        const auto& objs = ani.rows[0].frames[0].objects;
        EXPECT_EQ(objs[0].type, skip ? 255 : RXAniObjInfo::TYPE_PARTICLE);
        EXPECT_EQ(objs[1].type, skip ? 255 : RXAniObjInfo::TYPE_SUB_ANIMATION);
        EXPECT_EQ(objs[2].type, RXAniObjInfo::TYPE_LINK);
        EXPECT_EQ(ani.rows[0].hasParticles, !skip);
    }
}

TEST(GapParse, SubAnimationKeysTakeSlotsUpToFortyNine) {
    GapLayout layout;
    layout.linked = {"a", "b"};
    GapRow row;
    // Frame 0: 52 distinct keys (row r of linked 0, each at its own index); frame 1 repeats
    // key 3 at the same index and adds one that differs only by its link.
    GapFrame first;
    for (int i = 0; i < 52; ++i) first.objects.push_back(GapObject::subAnimation(0, static_cast<std::uint16_t>(i)));
    GapFrame second;
    for (int i = 0; i < 4; ++i) second.objects.push_back(GapObject::subAnimation(0, static_cast<std::uint16_t>(i)));
    second.objects.push_back(GapObject::subAnimation(1, 4));
    row.frames = {first, second};
    layout.rows = {row};
    RXAnimationInfo ani;
    ASSERT_TRUE(parse(ani, testsupport::writeGap(layout)));
    const auto& a = ani.rows[0].frames[0].objects;
    // A key is made of the link, the row and the object's index in its frame. The first 50 keys
    // take slots 0 to 49 in order, and later ones share slot 49.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a[static_cast<std::size_t>(i)].subSlot, i);
    EXPECT_EQ(a[50].subSlot, 49);  // the 51st key
    EXPECT_EQ(a[51].subSlot, 49);
    const auto& b = ani.rows[0].frames[1].objects;
    EXPECT_EQ(b[3].subSlot, 3);   // the same key again
    // This object has row 4 and index 4, like a key of the first frame, and differs only in its
    // link. Slot 4 here would mean that the link was left out of the comparison.
    EXPECT_EQ(b[4].subSlot, 49);  // new key (other link) after fifty
}

TEST(GapParse, ParticleObjectsAreNumberedWithinTheirFrame) {
    GapLayout layout;
    layout.particles = {"p"};
    GapRow row;
    GapFrame frame;
    frame.objects = {GapObject::particle(0), GapObject::sheetImage(0, 0), GapObject::particle(0)};
    GapFrame next;
    next.objects = {GapObject::particle(0)};
    row.frames = {frame, next};
    GapRow plain;
    plain.frames = {GapFrame{}};
    layout.rows = {row, plain};
    RXAnimationInfo ani;
    ASSERT_TRUE(parse(ani, testsupport::writeGap(layout)));
    // Only particle objects are counted, so the image between them takes no number, and the count
    // starts again at 0 in the next frame.
    EXPECT_EQ(ani.rows[0].frames[0].objects[0].particleSlot, 0);
    EXPECT_EQ(ani.rows[0].frames[0].objects[2].particleSlot, 1);
    EXPECT_EQ(ani.rows[0].frames[1].objects[0].particleSlot, 0);
    EXPECT_TRUE(ani.rows[0].hasParticles);
    EXPECT_FALSE(ani.rows[1].hasParticles);
}

TEST(GapParse, RootObjectSearch) {
    using O = GapObject;
    auto child = [](O o, std::int8_t parent) {
        o.parent = parent;
        return o;
    };
    struct Case {
        const char* what;
        std::vector<std::vector<O>> frames;
        // The index of the root within its frame, or 255 when no frame of the row has one.
        int root;
    };
    // In the third case nodes 0, 1 and 2 each hold just one further link node, so the search
    // passes through them and stops at 3, which holds two images. In the fifth, child 9 does not
    // exist in a frame of two objects; skipping it leaves the image at 1, which makes node 0 the
    // root.
    const Case cases[] = {
        {"a top link node with an image child is the root",
         {{O::sheetImage(0, 0), O::linkNode({2}), child(O::sheetImage(0, 0), 1)}},
         1},
        {"a link child with two children is the root",
         {{O::linkNode({1}), child(O::linkNode({2, 3}), 0), child(O::sheetImage(0, 0), 1),
           child(O::sheetImage(0, 0), 1)}},
         1},
        {"followed down first children",
         {{O::linkNode({1}), child(O::linkNode({2}), 0), child(O::linkNode({3}), 1), child(O::linkNode({4, 5}), 2),
           child(O::sheetImage(0, 0), 3), child(O::sheetImage(0, 0), 3)}},
         3},
        {"a node with a parent is not a start", {{child(O::linkNode({1}), 5), O::sheetImage(0, 0)}}, 255},
        {"child indices outside the frame are skipped", {{O::linkNode({9, 1}), child(O::sheetImage(0, 0), 0)}}, 0},
        {"the first frame without a root leaves the search to the next",
         {{O::sheetImage(0, 0)}, {O::linkNode({1}), child(O::sheetImage(0, 0), 0)}},
         0},
        {"no link nodes", {{O::sheetImage(0, 0)}}, 255},
    };
    for (const Case& c : cases) {
        GapLayout layout;
        GapRow row;
        for (const auto& objs : c.frames) {
            GapFrame f;
            f.objects = objs;
            row.frames.push_back(f);
        }
        layout.rows = {row};
        RXAnimationInfo ani;
        ASSERT_TRUE(parse(ani, testsupport::writeGap(layout))) << c.what;
        EXPECT_EQ(ani.rows[0].rootObject, c.root) << c.what;
    }
}

TEST(GapParse, TimelineKeyFramesGetTimesAndDeltas) {
    GapLayout layout;
    GapRow row;
    row.timeline = 1;
    row.frameTime = 30;
    GapObject a = GapObject::sheetImage(0, 0, 10, 20);
    a.rotation = 10;
    a.alpha = 100;
    a.scaleX = 100;
    GapObject b = GapObject::sheetImage(0, 0, 30, -20);
    b.rotation = 40;
    b.alpha = 50;
    b.scaleX = 300;
    GapObject hidden = b;
    hidden.visible = false;
    GapFrame f0, f1, f2;
    f0.objects = {a, a};
    f0.ticks(3);
    f1.objects = {b, hidden};
    f1.ticks(2);
    f2.objects = {a};
    f2.ticks(4);
    row.frames = {f0, f1, f2};
    layout.rows = {row};
    RXAnimationInfo ani;
    ASSERT_TRUE(parse(ani, testsupport::writeGap(layout), 2.0f));
    const RXAniRow& r = ani.rows[0];
    EXPECT_FLOAT_EQ(r.frames[0].duration, 90.0f);  // 3 ticks of 30 ms
    // Each frame starts where the one before it ends. With 3, 2 and 4 ticks of 30 ms the ends are
    // 90, 150 and 270, and the last is also the total.
    EXPECT_FLOAT_EQ(r.frames[0].startTime, 0.0f);
    EXPECT_FLOAT_EQ(r.frames[0].endTime, 90.0f);
    EXPECT_FLOAT_EQ(r.frames[1].startTime, 90.0f);
    EXPECT_FLOAT_EQ(r.frames[1].endTime, 150.0f);
    EXPECT_FLOAT_EQ(r.frames[2].startTime, 150.0f);
    EXPECT_FLOAT_EQ(r.frames[2].endTime, 270.0f);
    EXPECT_EQ(r.totalTime, 270);

    const RXAniObjInfo& o = r.frames[0].objects[0];
    // A delta is the next frame's value minus this one's, between objects at the same index. The
    // load scale of 2 is already in the positions: y goes from 40 to -40, so -80. Rotation goes
    // from 10 to 40, scaleX from 1.0 to 3.0 and alpha from 1.0 to 0.5.
    EXPECT_FLOAT_EQ(o.deltas[0], 40.0f);  // scaled x: 60 - 20
    EXPECT_FLOAT_EQ(o.deltas[1], -80.0f);
    EXPECT_FLOAT_EQ(o.deltas[2], 30.0f);
    EXPECT_FLOAT_EQ(o.deltas[7], 2.0f);
    EXPECT_FLOAT_EQ(o.deltas[9], -0.5f);
    // Towards an invisible object nothing moves.
    for (float d : r.frames[0].objects[1].deltas) EXPECT_EQ(d, 0.0f);
    // Object 1 of frame 1 has no partner in frame 2 and keeps zero deltas; the last frame
    // moves towards itself.
    for (float d : r.frames[1].objects[1].deltas) EXPECT_EQ(d, 0.0f);
    for (float d : r.frames[2].objects[0].deltas) EXPECT_EQ(d, 0.0f);
}

TEST(GapParse, TimelineTotalTimeIsAtLeastOne) {
    GapLayout layout;
    GapRow empty;
    empty.timeline = 1;
    GapRow zeroTicks;
    zeroTicks.timeline = 1;
    zeroTicks.frames = {GapFrame{}};
    // One row has no frames and the other a frame of no ticks. Both durations sum to 0 and are
    // raised to 1.
    layout.rows = {empty, zeroTicks};
    RXAnimationInfo ani;
    ASSERT_TRUE(parse(ani, testsupport::writeGap(layout)));
    EXPECT_EQ(ani.rows[0].totalTime, 1);
    EXPECT_EQ(ani.rows[1].totalTime, 1);
}

TEST(GapParse, HugeTickCountsDoNotOverflow) {
    GapLayout layout;
    GapRow row;
    row.timeline = 1;
    // One frame lasts about 4.6e18 ms, far beyond the 2.1e9 a 32-bit int can hold, and signed
    // overflow is undefined in C++. The product has to be formed in a wider or floating type and
    // limited before it becomes totalTime. A float reaches about 3.4e38, so the end times stay
    // finite.
    row.frameTime = 0x7FFFFFFF;
    GapFrame f;
    f.ticks(0x7FFFFFFF);
    row.frames = {f, f};
    layout.rows = {row};
    RXAnimationInfo ani;
    ASSERT_TRUE(parse(ani, testsupport::writeGap(layout)));
    EXPECT_GT(ani.rows[0].totalTime, 1);
    EXPECT_TRUE(std::isfinite(ani.rows[0].frames[1].endTime));
}
