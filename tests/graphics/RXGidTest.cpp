/*
 * Checks that a GID sheet, built in memory by the test writer, comes back from RXGid::parse with
 * the right records, textures and costume tables, and that RXGraphics caches such sheets by name.
 * The parsing tests change a two-image layout, serialise it and parse the bytes, some after
 * cutting or patching them. The cache tests instead write files under temporary resource and
 * download folders, load them through loadGID and inspect the slots in gids. Those slots are
 * shared renderer state, so the order of loads and frees within a test decides the expected slot
 * numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "graphics/RXGid.h"
#include "graphics/RXGraphics.h"
#include "support/GidWriter.h"
#include "support/ScopedRenderer.h"
#include "support/TempDir.h"

using testsupport::GidImageLayout;
using testsupport::GidLayout;

namespace {

// Two images; separate sheets carry a red and a blue picture, packed sheets one picture.
GidLayout twoImages(char version, bool packed) {
    // The first image sets the optional fields and the second leaves them at their defaults, so a
    // value read from the wrong record shows up. The differing sizes, 8x4 and 6x2, do the same for
    // a misplaced record.
    GidLayout layout;
    layout.version = version;
    layout.packed = packed;
    layout.sheetWidth = 16;
    layout.sheetHeight = 8;
    layout.headerByte = 7;
    GidImageLayout a;
    a.width = 8;
    a.height = 4;
    a.anchorX = 2;
    a.anchorY = 1;
    a.ratio1 = 17;
    a.ratio2 = 9;
    a.additive = true;
    a.extraByte = 5;
    a.back = true;
    a.picture = testsupport::solidPng(8, 4, 255, 0, 0);
    GidImageLayout b;
    b.width = 6;
    b.height = 2;
    b.anchorX = 3;
    b.anchorY = 2;
    b.picture = testsupport::solidPng(6, 2, 0, 0, 255);
    layout.images = {a, b};
    // One rectangle per image, in image order, with the image's own size: the second starts at x =
    // 8, right where the first ends, and both fit the 16x8 sheet.
    layout.rectangles = {{0, 0, 8, 4}, {8, 0, 6, 2}};
    layout.packedPicture = testsupport::solidPng(16, 8, 0, 255, 0);
    return layout;
}

// Callers often pass a temporary string, so the returned sheet is inspected after its bytes are
// gone. Pass ok where the result of parse matters; without it a failure shows only through the
// sheet's contents.
RXGid parsed(const std::string& bytes, bool decode = true, bool* ok = nullptr) {
    RXGid gid;
    bool result = gid.parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), decode);
    if (ok) *ok = result;
    return gid;
}

// The version is a character, not a number. Comparisons such as v >= '8' hold for the letters too,
// because ASCII puts digits before capitals.
struct VersionCase {
    char version;
    bool packed;
};

class SheetVersions : public ::testing::TestWithParam<VersionCase> {};

}  // namespace

TEST_P(SheetVersions, ReadsRecordsAndPicturesOfEveryLayout) {
    const char v = GetParam().version;
    const bool packed = GetParam().packed;
    bool ok = false;
    RXGid gid = parsed(testsupport::writeGid(twoImages(v, packed)), true, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(gid.count, 2);
    EXPECT_EQ(gid.version, v);
    EXPECT_EQ(gid.packMode, packed ? 1 : 0);
    // The layout asks for 16 and 7 in every case, but a version that does not store the field
    // leaves it at 0: the sheet size is there from '8', the header byte from 'C'.
    EXPECT_EQ(gid.sheetWidth, v >= '8' ? 16 : 0);
    EXPECT_EQ(gid.headerByte, v >= 'C' ? 7 : 0);

    const RXImage& a = *gid.images[0];
    EXPECT_EQ(a.width, 8);
    EXPECT_EQ(a.height, 4);
    EXPECT_EQ(a.anchorPixelX, 2);
    // Anchors become fractions of the image size, and the vertical one is flipped: 2 / 8 = 0.25
    // across, 1 - 1 / 4 = 0.75 down.
    EXPECT_FLOAT_EQ(a.anchorX, 0.25f);
    EXPECT_FLOAT_EQ(a.anchorY, 0.75f);
    EXPECT_EQ(a.ratioX, 2);  // 17 / 8, fraction dropped
    // Divided by the height as the other is by the width: 9 / 4 gives 2 with the fraction dropped.
    EXPECT_EQ(a.ratioY, 2);
    EXPECT_TRUE(a.additive);
    EXPECT_FALSE(gid.images[1]->additive);
    // These two depend on the packing as well as the version: a separate sheet reads 0 and false
    // even for 'F', although the layout sets both.
    EXPECT_EQ(a.extraByte, packed && v >= 'B' ? 5 : 0);
    EXPECT_EQ(a.back, packed && v >= 'D');
    EXPECT_FALSE(a.hasCostumeTable);

    if (packed) {
        ASSERT_EQ(gid.rectangles.size(), 2u);
        EXPECT_EQ(gid.rectangles[1], (std::array<float, 4>{8, 0, 6, 2}));
        ASSERT_TRUE(a.texture);
        EXPECT_EQ(a.texture->getPixelsWide(), 16);
        EXPECT_EQ(a.texture->pixelAt(3, 3), (platform::Color4B{0, 255, 0, 255}));
        // Only image 0 holds the shared picture of a packed sheet. Code that draws another image
        // has to take the texture from there and the area from rectangles.
        EXPECT_FALSE(gid.images[1]->texture);
    } else {
        // Each picture is found where its record ends, whatever the version's offset rule.
        ASSERT_TRUE(a.texture);
        ASSERT_TRUE(gid.images[1]->texture);
        EXPECT_EQ(a.texture->pixelAt(0, 0), (platform::Color4B{255, 0, 0, 255}));
        // Pixel (5, 1) is the last one of the 6x2 picture, so this also shows that the picture was
        // read to its end.
        EXPECT_EQ(gid.images[1]->texture->pixelAt(5, 1), (platform::Color4B{0, 0, 255, 255}));
        EXPECT_EQ(a.texture->getPixelFormat(), platform::PixelFormat::RGBA4444);
        EXPECT_EQ(a.texture->getTexParameters(), platform::TexParams{});
    }
}

INSTANTIATE_TEST_SUITE_P(Gid, SheetVersions,
                         ::testing::Values(VersionCase{'7', false}, VersionCase{'8', false}, VersionCase{'8', true},
                                           VersionCase{'9', false}, VersionCase{'9', true}, VersionCase{'A', false},
                                           VersionCase{'A', true}, VersionCase{'B', false}, VersionCase{'B', true},
                                           VersionCase{'C', false}, VersionCase{'C', true}, VersionCase{'D', false},
                                           VersionCase{'D', true}, VersionCase{'E', false}, VersionCase{'E', true},
                                           VersionCase{'F', false}, VersionCase{'F', true}),
                         [](const auto& info) {
                             // GoogleTest needs unique alphanumeric names, and most versions occur
                             // twice, hence the suffix: "8Separate" and "8Packed".
                             return std::string(1, info.param.version) + (info.param.packed ? "Packed" : "Separate");
                         });

TEST(Gid, SeparatePicturesSitAtTheVersionsFixedDistanceFromTheStoredOffset) {
    // 'B': 61 bytes after the stored offset; '8': 20; 'D': 62.
    for (auto [version, addition] : {std::pair{'B', 61}, std::pair{'8', 20}, std::pair{'9', 60}, std::pair{'D', 62}}) {
        // Nothing is parsed here. The test pins down where the writer puts the first picture,
        // which the tests of separate sheets build on.
        GidLayout layout = twoImages(version, false);
        std::string bytes = testsupport::writeGid(layout);
        auto offsets = testsupport::gidRecordOffsets(layout);
        ASSERT_EQ(offsets.size(), 2u);
        EXPECT_EQ(bytes.substr(static_cast<std::size_t>(offsets[0] + addition), 4), std::string("\x89PNG")) << version;
    }
}

TEST(Gid, UndecodedSeparatePicturesLeaveTheImagesWithoutTextures) {
    // With decode off the records are still read, so count is 2; only the decoding of separate
    // pictures is skipped.
    RXGid gid = parsed(testsupport::writeGid(twoImages('D', false)), false);
    ASSERT_EQ(gid.count, 2);
    EXPECT_FALSE(gid.images[0]->texture);
    // A packed picture is decoded all the same.
    RXGid packed = parsed(testsupport::writeGid(twoImages('D', true)), false);
    EXPECT_TRUE(packed.images[0]->texture);
}

TEST(Gid, CostumeTablesOfThirtyAndFiftyEntriesWithTheFirstStandingInForMinusOne) {
    for (char v : {'E', 'F'}) {
        GidLayout layout = twoImages(v, true);
        layout.images[0].costumeFlag = true;
        // The -1 at index 1 must come back as the first value, 3. Filling up with 4 gives the
        // table its full length, and the -1 put at the end checks the replacement at index 29 or
        // 49 too.
        layout.images[0].costume16 = {3, -1, 7};
        layout.images[0].costume16.resize(v == 'E' ? 30 : 50, 4);
        layout.images[0].costume16.back() = -1;
        RXGid gid = parsed(testsupport::writeGid(layout));
        ASSERT_EQ(gid.count, 2) << v;
        const RXImage& a = *gid.images[0];
        ASSERT_TRUE(a.hasCostumeTable);
        ASSERT_EQ(a.costumeTable.size(), v == 'E' ? 30u : 50u);
        EXPECT_EQ(a.costumeTable[1], 3);
        EXPECT_EQ(a.costumeTable[2], 7);
        EXPECT_EQ(a.costumeTable.back(), 3);
        // The record after it is read from the right place.
        EXPECT_EQ(gid.images[1]->width, 6);
        EXPECT_FALSE(gid.images[1]->hasCostumeTable);
    }
    // The same 'F' file read as 'E' would misplace the next record: a separate 'F' table has 30.
    GidLayout separate = twoImages('F', false);
    separate.images[0].costumeFlag = true;
    separate.images[0].costume16 = {9};
    RXGid gid = parsed(testsupport::writeGid(separate));
    ASSERT_EQ(gid.count, 2);
    EXPECT_EQ(gid.images[0]->costumeTable.size(), 30u);
    // Only the first value was given, yet the last of the 30 entries reads 9.
    EXPECT_EQ(gid.images[0]->costumeTable[29], 9);
    EXPECT_TRUE(gid.images[1]->texture);
}

TEST(Gid, TenIntegerCostumeValuesMakeATableOnlyWhenOneIsNonNegative) {
    for (bool packed : {true, false}) {
        GidLayout layout = twoImages('9', packed);
        // 0x10002 is 65538, which does not fit a short; its low 16 bits leave 2. The -1 entries
        // take the first value, 5.
        layout.images[0].costume32 = {5, -1, 7, -1, -1, -1, -1, -1, -1, 0x10002};
        // All ten are negative, so no table is made, and the vector must stay empty rather than
        // hold ten unused values.
        layout.images[1].costume32 = {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10};
        RXGid gid = parsed(testsupport::writeGid(layout));
        ASSERT_EQ(gid.count, 2);
        const RXImage& a = *gid.images[0];
        ASSERT_TRUE(a.hasCostumeTable);
        EXPECT_EQ(a.costumeTable, (std::vector<short>{5, 5, 7, 5, 5, 5, 5, 5, 5, 2}));  // low 16 bits kept
        EXPECT_FALSE(gid.images[1]->hasCostumeTable);
        EXPECT_TRUE(gid.images[1]->costumeTable.empty());
    }
}

TEST(Gid, ForeignMagicAndOldLayoutsGiveASheetWithoutImages) {
    std::string bytes = testsupport::writeGid(twoImages('F', true));
    // Damages the magic only; the rest of the sheet stays intact.
    bytes[1] = 'X';
    bool ok = false;
    EXPECT_EQ(parsed(bytes, true, &ok).count, 0);
    // Bytes of another format count as a successful parse with no images, unlike a truncated
    // sheet, where parse returns false.
    EXPECT_TRUE(ok);
    for (char v : {'5', '6'}) {
        RXGid old = parsed(testsupport::writeGid(twoImages(v, false)), true, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(old.count, 0);
        // The version is kept even though the layout is not read, so a caller can tell an old
        // sheet from a foreign one.
        EXPECT_EQ(old.version, v);
    }
}

TEST(Gid, EveryTruncationOfASheetLoadsEmptyOrWholeAndStaysInsideItsBytes) {
    for (VersionCase c :
         {VersionCase{'F', true}, VersionCase{'F', false}, VersionCase{'B', false}, VersionCase{'9', true}}) {
        std::string whole = testsupport::writeGid(twoImages(c.version, c.packed));
        std::size_t firstPicture = whole.find("\x89PNG");
        for (std::size_t n = 0; n < whole.size(); ++n) {
            // A copy of exactly n bytes, so the sanitiser sees any read past them.
            std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            RXGid gid;
            bool ok = gid.parse(cut.data(), cut.size(), true);
            // Before the first picture begins, a cut must give no images at all, not the records
            // that happened to be complete.
            if (n < firstPicture) {
                EXPECT_EQ(gid.count, 0) << c.version << " at " << n;
                EXPECT_TRUE(gid.images.empty());
                // Five bytes hold the magic, version and count. Below that only the empty result
                // is required, and the return value is left open.
                if (n >= 5) {
                    EXPECT_FALSE(ok) << c.version << " at " << n;
                }
            } else if (gid.count > 0) {
                // A cut inside the picture data may end either way, but a sheet with one image out
                // of two would be a partial load.
                EXPECT_EQ(gid.count, 2);
            }
        }
    }
}

TEST(Gid, OffsetsAndCountsBeyondTheBytesAreRefused) {
    GidLayout layout = twoImages('D', false);
    std::string bytes = testsupport::writeGid(layout);
    // For version 'D' this comes to 11, the position of the first 4-byte offset; the second
    // follows at 15.
    std::size_t table = 3 + 2 + 5 + 1;  // magic, version, count, pack byte and sizes, header byte
    // Writes v in little-endian order into a copy, since the string is taken by value; bytes stays
    // intact for the next case.
    auto poke32 = [&](std::string b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    // The first value is -1 when read as signed. The second is the largest signed 32-bit number,
    // which overflows once the fixed distance is added. The third points just past the last byte.
    for (std::uint32_t bad : {0xFFFFFFFFu, 0x7FFFFFFFu, static_cast<std::uint32_t>(bytes.size())}) {
        bool ok = true;
        EXPECT_EQ(parsed(poke32(bytes, table, bad), true, &ok).count, 0);
        EXPECT_FALSE(ok);
    }
    // Offsets out of order make a picture of negative length.
    auto offsets = testsupport::gidRecordOffsets(layout);
    std::string swapped = poke32(poke32(bytes, table, static_cast<std::uint32_t>(offsets[1])), table + 4,
                                 static_cast<std::uint32_t>(offsets[0]));
    EXPECT_EQ(parsed(swapped).count, 0);
    // A count far above the records there.
    std::string many = bytes;
    // Both count bytes become 0xFF, which reads as 65535 unsigned or -1 signed; neither may lead
    // to images.
    many[3] = '\xFF';
    many[4] = '\xFF';
    EXPECT_EQ(parsed(many).count, 0);
}

TEST(Gid, AZeroSizedImageGetsATopLeftAnchorInsteadOfADivisionByZero) {
    GidLayout layout = twoImages('F', true);
    layout.images[1].width = 0;
    layout.images[1].height = 0;
    // A ratio other than zero makes this a real 5 / 0 case. The anchors 3 and 2 from twoImages
    // stay set for the same reason.
    layout.images[1].ratio1 = 5;
    RXGid gid = parsed(testsupport::writeGid(layout));
    ASSERT_EQ(gid.count, 2);
    EXPECT_EQ(gid.images[1]->anchorX, 0.0f);
    EXPECT_EQ(gid.images[1]->anchorY, 1.0f);
    EXPECT_EQ(gid.images[1]->ratioX, 0.0f);
}

TEST(Gid, AnUnreadablePictureLeavesTheImagesWithoutATexture) {
    GidLayout layout = twoImages('F', true);
    layout.packedPicture = "not a picture";
    RXGid gid = parsed(testsupport::writeGid(layout));
    // A picture that fails to decode does not undo the records: both images stay, just without a
    // texture.
    EXPECT_EQ(gid.count, 2);
    EXPECT_FALSE(gid.images[0]->texture);
}

// --- The renderer's cache of 250 sheets

namespace {

class SheetCache : public ::testing::Test {
protected:
    // Runs after the members below are constructed, so the temporary paths and the renderer are in
    // place when Instance is called.
    void SetUp() override { g = RXGraphics::Instance(720, 1400, 0, 720); }
    std::string write(const std::string& name, const GidLayout& layout) {
        return testsupport::writeGidFile(paths.resourceRoot(), name, layout);
    }
    // Declared before the renderer, so the paths are destroyed after it.
    testsupport::ScopedPlatformPaths paths;
    testsupport::ScopedRenderer renderer;
    RXGraphics* g = nullptr;
};

}  // namespace

TEST_F(SheetCache, LoadsIntoTheFirstFreeSlotOnceByName) {
    write("ui_a", twoImages('F', true));
    write("ui_b", twoImages('D', false));
    int a = g->loadGID("ui_a", 1.5f, 1);
    int b = g->loadGID("ui_b", 1.0f, 1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    const RXGid& sheet = g->gids[0];
    EXPECT_TRUE(sheet.loaded);
    EXPECT_EQ(sheet.name, "ui_a");
    EXPECT_EQ(sheet.loadScale, 1.5f);
    EXPECT_EQ(sheet.useCount, 1);
    EXPECT_EQ(sheet.count, 2);
    // A name already loaded: -1 and the slot unchanged.
    EXPECT_EQ(g->loadGID("ui_a", 3.0f, 1), -1);
    EXPECT_EQ(g->gids[0].loadScale, 1.5f);
    EXPECT_EQ(g->gids[0].useCount, 1);
    EXPECT_EQ(g->getGIDIdx("ui_b"), 1);
    EXPECT_EQ(g->getGIDIdx("ui_c"), -1);
    EXPECT_EQ(g->findEmptyGID(), 2);
}

TEST_F(SheetCache, MissingFilesAndUnsafeNamesLeaveTheSlotFree) {
    EXPECT_EQ(g->loadGID("nothing", 1, 1), -1);
    EXPECT_FALSE(g->gids[0].loaded);
    EXPECT_EQ(g->gids[0].useCount, 0);
    // Sheets are looked up in res/Ani, so "../../secret" would lead to exactly this valid file.
    // The -1 below therefore comes from the name and not from a missing file.
    testsupport::writeFile(paths.resourceRoot() + "secret.gid", testsupport::writeGid(twoImages('F', true)));
    EXPECT_EQ(g->loadGID("../../secret", 1, 1), -1);
    EXPECT_EQ(g->loadGID("/etc/passwd", 1, 1), -1);
    EXPECT_EQ(g->findEmptyGID(), 0);
}

TEST_F(SheetCache, TheDownloadFolderCopyWins) {
    write("ui_a", twoImages('F', true));
    GidLayout newer = twoImages('F', true);
    // With one image instead of two, the count tells which of the two copies was loaded.
    newer.images.resize(1);
    testsupport::writeFile(paths.writablePath() + "asset_tamsel/ui_a.gid", testsupport::writeGid(newer));
    int slot = g->loadGID("ui_a", 1, 1);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(g->gids[static_cast<std::size_t>(slot)].count, 1);
}

TEST_F(SheetCache, BadSheetsStayLoadedWithoutImages) {
    std::string bytes = testsupport::writeGid(twoImages('F', false));
    // The cut sheet makes parse return false and the foreign one true, yet both end the same way:
    // the slot is taken and marked loaded, with a count of 0. Only a file that cannot be found
    // leaves the slot free.
    testsupport::writeFile(paths.resourceRoot() + "res/Ani/cut.gid", bytes.substr(0, 20));
    testsupport::writeFile(paths.resourceRoot() + "res/Ani/foreign.gid", "PK\x03\x04 whatever");
    int cut = g->loadGID("cut", 1, 1);
    int foreign = g->loadGID("foreign", 1, 1);
    ASSERT_GE(cut, 0);
    ASSERT_GE(foreign, 0);
    EXPECT_TRUE(g->gids[static_cast<std::size_t>(cut)].loaded);
    EXPECT_EQ(g->gids[static_cast<std::size_t>(cut)].count, 0);
    EXPECT_EQ(g->gids[static_cast<std::size_t>(foreign)].count, 0);
    // Objects of such a sheet draw nothing.
    RXAniObjInfo object;
    g->addVertices(&g->gids[static_cast<std::size_t>(cut)], &object, 0, 0, false);
    EXPECT_EQ(g->spritesUsed, 0);
}

TEST_F(SheetCache, UseCountsAndLocksDecideTheRelease) {
    write("ui_a", twoImages('F', true));
    int slot = g->loadGID("ui_a", 1, 1);
    RXGid& sheet = g->gids[static_cast<std::size_t>(slot)];
    // Set by hand, because loading the same name again returns -1 without raising the count.
    sheet.useCount = 2;
    g->freeGIDIdx(slot, 0);
    EXPECT_TRUE(sheet.loaded);
    EXPECT_EQ(sheet.useCount, 1);
    sheet.useCount = 2;
    g->freeGIDIdx(slot, 1);  // forced: freed while others still use it
    EXPECT_FALSE(sheet.loaded);
    EXPECT_EQ(sheet.count, 0);
    EXPECT_TRUE(sheet.name.empty());
    EXPECT_EQ(sheet.useCount, 0);
    EXPECT_TRUE(sheet.images.empty());

    slot = g->loadGID("ui_a", 1, 1);
    g->setGidLock("ui_a", true);
    // None of these four calls may touch a locked sheet, not even the forced one or
    // freeLockGIDAll, and the use count must not drop either. Only freeLockGIDResID, called with
    // the name, releases it.
    g->freeGIDIdx(slot, 1);
    g->freeGIDResID("ui_a");
    g->freeGIDAll();
    g->freeLockGIDAll();
    EXPECT_TRUE(g->gids[static_cast<std::size_t>(slot)].loaded);
    EXPECT_EQ(g->gids[static_cast<std::size_t>(slot)].useCount, 1);
    g->freeLockGIDResID("ui_a");
    EXPECT_FALSE(g->gids[static_cast<std::size_t>(slot)].loaded);
    // The freed slot does not pass the lock on.
    write("ui_b", twoImages('D', true));
    int next = g->loadGID("ui_b", 1, 1);
    EXPECT_EQ(next, slot);
    EXPECT_FALSE(g->gids[static_cast<std::size_t>(next)].locked);
    // An unforced release of the only use takes the count from 1 to 0 and frees the slot, which
    // would fail if the old lock were still in force.
    g->freeGIDIdx(next, 0);
    EXPECT_FALSE(g->gids[static_cast<std::size_t>(next)].loaded);

    // Slots outside the cache and free slots are ignored.
    g->freeGIDIdx(-1, 1);
    // kSheetSlots is one past the last valid index. Slot 5 below is valid but free, and its count
    // must stay 0 instead of going to -1.
    g->freeGIDIdx(RXGraphics::kSheetSlots, 1);
    g->freeGIDIdx(5, 0);
    EXPECT_EQ(g->gids[5].useCount, 0);
}

TEST_F(SheetCache, AFullCacheRefusesTheNextSheet) {
    std::string bytes = testsupport::writeGid(twoImages('8', true));
    // The <= is intended: it writes one file more than there are slots, s0 to s250, so that s250
    // exists and is refused only for lack of room.
    for (int i = 0; i <= RXGraphics::kSheetSlots; ++i)
        testsupport::writeFile(paths.resourceRoot() + "res/Ani/s" + std::to_string(i) + ".gid", bytes);
    for (int i = 0; i < RXGraphics::kSheetSlots; ++i) ASSERT_EQ(g->loadGID("s" + std::to_string(i), 1, 0), i);
    EXPECT_EQ(g->loadGID("s250", 1, 0), -1);
    g->freeGIDIdx(17, 0);
    // Slot 17 is now the only free one, so the sheet refused before must land there; the refusal
    // left nothing behind that blocks its name.
    EXPECT_EQ(g->loadGID("s250", 1, 0), 17);
}

TEST_F(SheetCache, SpritesOfAPackedSheetShareItsPictureThroughRectangles) {
    auto scene = platform::Scene::create(platform::Size(720, 1400));
    auto layer = platform::Layer::create();
    scene->addChild(layer);
    g->setupArrays(layer.get());
    // Locals are destroyed in reverse order, so this one goes before layer and scene. The
    // fixture's own renderer object outlives the whole test body.
    testsupport::ScopedRenderer endsBeforeTheLayer;
    write("ui_a", twoImages('F', true));
    write("ui_b", twoImages('F', false));
    RXGid& packed = g->gids[static_cast<std::size_t>(g->loadGID("ui_a", 1, 1))];
    RXGid& separate = g->gids[static_cast<std::size_t>(g->loadGID("ui_b", 1, 1))];
    RXAniObjInfo object;
    // Index 1 is the image that has no texture of its own in the packed sheet, which makes the
    // lookup through image 0 visible.
    object.image = 1;
    g->addVertices(&packed, &object, 0, 0, false);
    g->addVertices(&separate, &object, 0, 0, false);
    const auto& list = scene->render();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].texture, packed.images[0]->texture.get());
    // The packed sprite shows its rectangle within the shared picture, while the separate one
    // below shows its own picture from (0, 0) at the full 6x2.
    EXPECT_EQ(list[0].textureRect, platform::Rect(8, 0, 6, 2));
    EXPECT_EQ(list[1].texture, separate.images[1]->texture.get());
    EXPECT_EQ(list[1].textureRect, platform::Rect(0, 0, 6, 2));
}
