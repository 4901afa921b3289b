// The renderer's cache of 150 animations: loading by name from real files, linked
// animations, sheets and particle definitions, use counts, locks and release.
#include <gtest/gtest.h>

#include "engine/RXSound.h"
#include "graphics/RXGraphics.h"
#include "support/AniFixtures.h"
#include "support/AniWriter.h"
#include "support/GidWriter.h"
#include "support/ScopedRenderer.h"
#include "support/TempDir.h"

using testsupport::GapFrame;
using testsupport::GapLayout;
using testsupport::GapObject;
using testsupport::GapRow;

namespace {

// Writes animation, sheet and particle files into a temporary folder, loads them by name through
// the renderer and compares the slot records that result. The tests read the renderer's cache
// arrays directly as well as the returned pointers, so slot numbers, use counts and lock flags are
// checked and not just success. The renderer is reached through one shared instance, and the tests
// count on an empty cache at the start: the first load is expected in slot 0. A released record
// stays in its slot with its fields cleared, which is why tests go on reading pointers they have
// freed.
class AniCache : public ::testing::Test {
protected:
    void SetUp() override { g = RXGraphics::Instance(720, 1400, 0, 720); }

    // One frame-mode row with an image of sheet 0, and whatever the caller adds.
    static GapLayout simple(std::vector<std::string> sheets = {}, std::vector<std::string> linked = {},
                            std::vector<std::string> particles = {}) {
        // The image object names sheet 0 even when the sheet list is empty, and such a file still
        // loads, so tests that are not about sheets can leave them out. The row is needed: a file
        // without rows would not keep its slot.
        GapLayout layout;
        layout.sheets = std::move(sheets);
        layout.linked = std::move(linked);
        layout.particles = std::move(particles);
        GapRow row;
        GapFrame frame;
        frame.objects = {GapObject::sheetImage(0, 0)};
        row.frames = {frame};
        layout.rows = {row};
        return layout;
    }

    void writeAni(const std::string& name, const GapLayout& layout) {
        testsupport::writeGapFile(paths.resourceRoot(), name, layout);
    }
    void writeSheet(const std::string& name) {
        testsupport::GidLayout layout;
        layout.images.resize(2);
        layout.rectangles = {{0, 0, 4, 4}, {4, 0, 4, 4}};
        layout.sheetWidth = 8;
        layout.sheetHeight = 4;
        layout.packedPicture = testsupport::solidPng(8, 4, 1, 2, 3);
        testsupport::writeGidFile(paths.resourceRoot(), name, layout);
    }
    void writeParticle(const std::string& name) {
        testsupport::PddLayout layout;
        layout.values = {{"maxParticles", 5}, {"particleLifespan", 100}};
        testsupport::writePddFile(paths.resourceRoot(), name, layout);
    }
    RXAnimationInfo* load(const std::string& name, bool linked = true, bool sheets = true) {
        return g->loadAniData(name, 1.0f, linked, false, sheets);
    }
    int slotOf(const RXAnimationInfo* a) const { return g->aniSlotOf(a); }

    // Members are destroyed in reverse order, so the renderer's scope ends while the temporary
    // folder's scope still exists.
    testsupport::ScopedPlatformPaths paths;
    testsupport::ScopedRenderer renderer;
    RXGraphics* g = nullptr;
};

}  // namespace

TEST_F(AniCache, ASecondLoadHitsTheCache) {
    writeAni("hero", simple());
    RXAnimationInfo* a = load("hero");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(slotOf(a), 0);
    EXPECT_EQ(a->loadCount, 1);
    EXPECT_TRUE(a->loaded);
    // The file is gone: a second load can only come from the cache, unchanged.
    std::remove((paths.resourceRoot() + "res/Ani/hero.gap").c_str());
    EXPECT_EQ(load("hero"), a);
    // A cache hit does not raise loadCount. It stays at the 1 set by the first load, so it is no
    // count of users.
    EXPECT_EQ(a->loadCount, 1);
    EXPECT_EQ(g->findAnimation("hero"), a);
    EXPECT_EQ(g->findAnimationIdx("hero"), 0);
    EXPECT_EQ(g->findAnimation("other"), nullptr);
}

TEST_F(AniCache, MissingAndRefusedFilesChangeNoSlot) {
    EXPECT_EQ(load("nothing"), nullptr);
    EXPECT_EQ(g->anis[0].rowCount, 0);
    EXPECT_FALSE(g->anis[0].loaded);

    std::string bytes = testsupport::writeGap(simple());
    // With three bytes cut off, the file starts correctly and fails late, when part of the record
    // has already been read. The slot must still show no name and no loaded flag.
    testsupport::writeFile(paths.resourceRoot() + "res/Ani/cut.gap", bytes.substr(0, bytes.size() - 3));
    EXPECT_EQ(load("cut"), nullptr);
    EXPECT_NE(g->lastAniError.find("cut"), std::string::npos);
    EXPECT_FALSE(g->anis[0].loaded);
    EXPECT_TRUE(g->anis[0].name.empty());

    GapLayout tooMany = simple();
    tooMany.sheets.assign(61, "s");
    writeAni("many", tooMany);
    EXPECT_EQ(load("many"), nullptr);
    EXPECT_NE(g->lastAniError.find("too many"), std::string::npos);
    // Names that would leave the resource folder are not looked up.
    EXPECT_EQ(load("../escape"), nullptr);
    EXPECT_EQ(load(""), nullptr);
}

TEST_F(AniCache, TheDownloadFolderComesFirst) {
    writeAni("ui", simple());
    GapLayout newer = simple();
    // The resource file has one row and the download file two, so rowCount tells which of them was
    // read.
    newer.rows.push_back(newer.rows[0]);
    testsupport::writeFile(paths.writablePath() + "asset_tamsel/ui.gap", testsupport::writeGap(newer));
    RXAnimationInfo* a = load("ui");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rowCount, 2);
}

TEST_F(AniCache, FreedSlotsAreReusedAndFilesWithoutRowsCountAsFree) {
    writeAni("a", simple());
    writeAni("b", simple());
    writeAni("empty", GapLayout{});
    RXAnimationInfo* a = load("a");
    RXAnimationInfo* b = load("b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(slotOf(b), 1);
    g->freeAniData(a, false);
    EXPECT_FALSE(g->anis[0].loaded);
    EXPECT_TRUE(g->anis[0].name.empty());
    EXPECT_EQ(g->anis[0].loadCount, 0);
    // The first free slot is the freed one.
    RXAnimationInfo* e = load("empty");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(slotOf(e), 0);
    EXPECT_EQ(e->rowCount, 0);
    // A file without rows leaves its slot free: the next load takes it.
    RXAnimationInfo* again = load("a");
    // The pointers e and again now name the same record: loading "a" replaced the rowless one,
    // although that had loaded without error. Having rows is what makes a slot count as taken.
    EXPECT_EQ(slotOf(again), 0);
    EXPECT_EQ(again->name, "a");
}

// A kept lookup answers as a search does through a free, a reuse of its slot and a reload
// into another slot.
TEST_F(AniCache, AKeptLookupFollowsItsAnimationAcrossFreesAndReuses) {
    writeAni("a", simple());
    writeAni("b", simple());
    RXGraphics::KeptAnimation kept;
    EXPECT_EQ(g->findAnimation("a", &kept), nullptr);
    // Loading "b" first puts it in slot 0 and "a" in slot 1. After both are freed, the opposite
    // order swaps them.
    RXAnimationInfo* b = load("b");
    RXAnimationInfo* a = load("a");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(g->findAnimation("a", &kept), a);
    EXPECT_EQ(g->findAnimation("a", &kept), a);
    g->freeAniData(a, false);
    EXPECT_EQ(g->findAnimation("a", &kept), nullptr);
    g->freeAniData(b, false);
    // "a" again, now in the slot "b" had; then "b" in the slot "a" had.
    RXAnimationInfo* again = load("a");
    RXAnimationInfo* other = load("b");
    ASSERT_TRUE(again && other);
    // Slot 1, where "a" was when the lookup was kept, now holds "b", loaded and valid. Checking
    // only that the kept slot is loaded would return the wrong animation, so the name has to match
    // too.
    EXPECT_EQ(g->findAnimation("a", &kept), again);
    EXPECT_EQ(g->findAnimation("a", &kept), g->findAnimation("a"));
}

TEST_F(AniCache, AFullCacheGivesNull) {
    for (int i = 0; i < RXGraphics::kAniSlots; ++i) {
        writeAni("a" + std::to_string(i), simple());
        ASSERT_NE(load("a" + std::to_string(i)), nullptr) << i;
    }
    writeAni("one_more", simple());
    // The file exists and has a row, so null here means that no slot was free. Nothing is evicted
    // to make room.
    EXPECT_EQ(load("one_more"), nullptr);
    EXPECT_NE(load("a7"), nullptr);  // cached names still answer
}

TEST_F(AniCache, SheetsAreLowerCasedSharedAndGivenBack) {
    writeSheet("sheet_a");
    // The parse lower-cases the name, so it finds the file written as "sheet_a" and later shares
    // one slot with the second animation.
    writeAni("one", simple({"Sheet_A"}));
    writeAni("two", simple({"sheet_a"}));
    RXAnimationInfo* one = load("one");
    ASSERT_NE(one, nullptr);
    const int sheet = one->sheetSlots[0];
    ASSERT_GE(sheet, 0);
    EXPECT_EQ(g->gids[static_cast<std::size_t>(sheet)].name, "sheet_a");
    EXPECT_EQ(g->gids[static_cast<std::size_t>(sheet)].useCount, 1);
    for (int i = 1; i < RXAnimationInfo::kMaxSheets; ++i) EXPECT_EQ(one->sheetSlots[static_cast<std::size_t>(i)], -1);
    RXAnimationInfo* two = load("two");
    EXPECT_EQ(two->sheetSlots[0], sheet);
    EXPECT_EQ(g->gids[static_cast<std::size_t>(sheet)].useCount, 2);

    // The use count goes 2, 1, 0. The sheet outlives the first release because the other animation
    // still uses it, and the second release unloads it.
    g->freeAniData(one, false);
    EXPECT_TRUE(g->gids[static_cast<std::size_t>(sheet)].loaded);
    EXPECT_EQ(g->gids[static_cast<std::size_t>(sheet)].useCount, 1);
    g->freeAniData(two, false);
    EXPECT_FALSE(g->gids[static_cast<std::size_t>(sheet)].loaded);
}

TEST_F(AniCache, WithoutLoadSheetsOnlyLoadedSheetsAreFound) {
    writeSheet("s1");
    writeSheet("s2");
    writeAni("x", simple({"s1", "s2"}));
    // This call accounts for the use count of 1 checked below. Loading "x" with sheets off only
    // looks sheets up, so "s2" stays out although its file exists.
    g->loadGID("s1", 1.0f, 1);
    RXAnimationInfo* x = load("x", true, false);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->sheetSlots[0], 0);
    EXPECT_EQ(x->sheetSlots[1], -1);
    EXPECT_EQ(g->gids[0].useCount, 1);  // found, not claimed
    EXPECT_EQ(g->getGIDIdx("s2"), -1);
}

TEST_F(AniCache, ForcedReleaseFreesSharedSheets) {
    writeSheet("s");
    writeAni("one", simple({"s"}));
    writeAni("two", simple({"s"}));
    RXAnimationInfo* one = load("one");
    load("two");
    // Two animations use the sheet, so a plain release would only lower its count to 1. The forced
    // one unloads it even though "two" was not released.
    g->freeAniData(one, true);
    EXPECT_FALSE(g->gids[0].loaded);
}

TEST_F(AniCache, SelfAndOwnNameLinksPointAtTheAnimationItself) {
    writeAni("me", simple({}, {"SELF", "SELF_2", "me", "other"}));
    writeAni("other", simple());
    RXAnimationInfo* me = load("me");
    ASSERT_NE(me, nullptr);
    const int self = slotOf(me);
    EXPECT_EQ(me->linkedSlots[0], self);
    EXPECT_EQ(me->linkedSlots[1], self);
    EXPECT_EQ(me->linkedSlots[2], self);
    RXAnimationInfo* other = g->findAnimation("other");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(me->linkedSlots[3], slotOf(other));
    // Four names were listed, so the fifth entry stays at -1; 0 could not mark an unused entry,
    // being a valid slot number.
    EXPECT_EQ(me->linkedSlots[4], -1);
    // Releasing it does not recurse into itself, and releases the linked one.
    g->freeAniData(me, false);
    EXPECT_FALSE(g->anis[static_cast<std::size_t>(self)].loaded);
    EXPECT_FALSE(other->loaded);
}

TEST_F(AniCache, LinkedAnimationsLoadRecursivelyAndCyclesEnd) {
    writeAni("a", simple({}, {"b"}));
    writeAni("b", simple({}, {"a", "c"}));
    writeAni("c", simple({}, {"missing"}));
    // Loading "a" brings in "b", which links back to "a". The cycle can end because "a" is already
    // found by name when the links of "b" are resolved, and so "b" gets that slot and not a second
    // copy.
    RXAnimationInfo* a = load("a");
    ASSERT_NE(a, nullptr);
    RXAnimationInfo* b = g->findAnimation("b");
    RXAnimationInfo* c = g->findAnimation("c");
    ASSERT_TRUE(b && c);
    EXPECT_EQ(a->linkedSlots[0], slotOf(b));
    EXPECT_EQ(b->linkedSlots[0], slotOf(a));
    EXPECT_EQ(b->linkedSlots[1], slotOf(c));
    // A link without a file leaves -1 and does not fail the animation that names it.
    EXPECT_EQ(c->linkedSlots[0], -1);
    // The release meets the same cycle, from "a" to "b" and back, and must not enter a record it
    // is already releasing. One call frees the three.
    g->freeAniData(a, false);
    EXPECT_FALSE(a->loaded);
    EXPECT_FALSE(b->loaded);
    EXPECT_FALSE(c->loaded);

    // Without loadLinked nothing else is loaded.
    RXAnimationInfo* alone = load("a", false);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->linkedSlots[0], -1);
    EXPECT_EQ(g->findAnimation("b"), nullptr);
}

TEST_F(AniCache, LocksSpreadToSheetsAndLinkedAnimations) {
    writeSheet("s");
    writeAni("top", simple({"s"}, {"SELF", "child"}));
    writeAni("child", simple({}, {"top"}));
    RXAnimationInfo* top = load("top");
    RXAnimationInfo* child = g->findAnimation("child");
    ASSERT_TRUE(top && child);
    g->lockAni(top, true);
    EXPECT_TRUE(top->locked);
    EXPECT_TRUE(child->locked);
    EXPECT_TRUE(g->gids[0].locked);
    // Even a forced release leaves locked records alone, and the sheet with them.
    g->freeAniData(top, true);
    g->freeAniData(child, true);
    EXPECT_TRUE(top->loaded);
    EXPECT_TRUE(child->loaded);
    EXPECT_TRUE(g->gids[0].loaded);
    g->lockAni(top, false);
    EXPECT_FALSE(top->locked);
    EXPECT_FALSE(child->locked);
    EXPECT_FALSE(g->gids[0].locked);
    // The refused releases above must not have lowered any count or dropped a link: after
    // unlocking, one plain release still frees the animation, its child and the sheet.
    g->freeAniData(top, false);
    EXPECT_FALSE(top->loaded);
    EXPECT_FALSE(child->loaded);
    EXPECT_FALSE(g->gids[0].loaded);
    // Only loaded records take a lock.
    g->lockAni(top, true);
    EXPECT_FALSE(top->locked);
}

TEST_F(AniCache, ParticleDefinitionsAreSharedAndGivenBack) {
    writeParticle("spark");
    GapLayout layout = simple({}, {}, {"spark", "gone", ""});
    // Index 0 names "spark", 1 names a definition without a file, and 7 lies past the list of
    // three names. The last two must both end as -1.
    layout.rows[0].frames[0].objects = {GapObject::particle(0), GapObject::particle(1), GapObject::particle(7)};
    writeAni("one", layout);
    writeAni("two", simple({}, {}, {"spark"}));
    RXAnimationInfo* one = load("one");
    ASSERT_NE(one, nullptr);
    const int spark = g->findParticleData("spark");
    ASSERT_GE(spark, 0);
    EXPECT_EQ(one->particleSlots[0], spark);
    EXPECT_EQ(one->particleSlots[1], -1);  // no file: no claim on a slot
    EXPECT_EQ(one->particleSlots[2], -1);  // empty name: not loaded
    // Particle objects now name the definition's cache slot.
    const auto& objects = one->rows[0].frames[0].objects;
    // The load rewrites image from an index into the animation's own name list to a slot in the
    // shared cache, so afterwards it no longer matches particleNames.
    EXPECT_EQ(objects[0].image, spark);
    EXPECT_EQ(objects[1].image, -1);
    EXPECT_EQ(objects[2].image, -1);

    RXAnimationInfo* two = load("two");
    EXPECT_EQ(two->particleSlots[0], spark);
    EXPECT_EQ(g->particleData[static_cast<std::size_t>(spark)].useCount, 2);
    g->freeAniData(one, false);
    EXPECT_EQ(g->particleData[static_cast<std::size_t>(spark)].useCount, 1);
    g->freeAniData(two, false);
    EXPECT_FALSE(g->particleData[static_cast<std::size_t>(spark)].loaded);
}

TEST_F(AniCache, ALoadZeroesTheFrameTime) {
    writeAni("x", simple());
    g->frameTime = 0.03f;
    ASSERT_NE(load("x"), nullptr);
    EXPECT_EQ(g->frameTime, 0.0f);
    g->frameTime = 0.03f;
    load("x");  // a cache hit parses nothing and leaves it
    EXPECT_EQ(g->frameTime, 0.03f);
}

TEST_F(AniCache, SoundCuesArePreloadedFromVersionK) {
    // Both sound files exist, so the absence of 18.mp3 at the end comes from the version and not
    // from a missing file.
    testsupport::writeFile(paths.resourceRoot() + "res/Sound/17.mp3", "sound");
    testsupport::writeFile(paths.resourceRoot() + "res/Sound/18.mp3", "sound");
    for (char v : {'J', 'K'}) {
        GapLayout layout = simple();
        layout.version = v;
        // The last of the 20 frame values carries the cue number. A version 'J' file has only 15
        // of them, so its 18 is never read, while the 17 in the 'K' file is.
        layout.rows[0].frames[0].values[19] = v == 'K' ? 17 : 18;
        writeAni(std::string("cue") + v, layout);
        ASSERT_NE(load(std::string("cue") + v), nullptr);
    }
    const auto& effects = RXSound::Instance()->getEffectList();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "17.mp3"), effects.end());
    EXPECT_EQ(std::find(effects.begin(), effects.end(), "18.mp3"), effects.end());
}

TEST_F(AniCache, IsInAniByIdentityOrASharedLink) {
    writeAni("a", simple({}, {"shared"}));
    writeAni("b", simple({}, {"shared"}));
    writeAni("c", simple());
    writeAni("shared", simple());
    RXAnimationInfo* a = load("a");
    RXAnimationInfo* b = load("b");
    RXAnimationInfo* c = load("c");
    EXPECT_TRUE(g->isInAni(a, a));
    EXPECT_TRUE(g->isInAni(a, b));
    // "c" has no links, so its entries are -1, as are the unused ones of "a". Two equal -1 entries
    // must not count as a shared link.
    EXPECT_FALSE(g->isInAni(a, c));
    EXPECT_FALSE(g->isInAni(nullptr, c));
}

TEST_F(AniCache, CostumeTablesOfTheHeroAnimation) {
    GapLayout hero;
    hero.linked = {"Costume_cap", "Back_decoration", "Costume_Face", "Costume_Weapon"};
    GapRow row;
    GapFrame frame;
    // The tables store object indices. Object 0 is the image, 1, 3 and 6 use the cap link, 2 the
    // back, 4 the face and 5 the weapon, which gives cap {1, 3}, back 2, face 4 and weapon 5.
    frame.objects = {GapObject::sheetImage(0, 0),   GapObject::subAnimation(0, 0), GapObject::subAnimation(1, 0),
                     GapObject::subAnimation(0, 0), GapObject::subAnimation(2, 0), GapObject::subAnimation(3, 0),
                     GapObject::subAnimation(0, 0)};
    row.frames = {frame};
    GapRow bare;
    bare.frames = {GapFrame{}};
    hero.rows = {row, bare};
    writeAni("Ch00_novice", hero);
    writeAni("Not_novice", hero);
    g->setWingIdx(3);
    g->setCostumeCapIdx(5);

    // Linked loading is off and no costume files were written, so the tables have to come from the
    // linked names alone.
    RXAnimationInfo* other = load("Not_novice", false);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->costumeCapable);
    RXAnimationInfo* novice = load("Ch00_novice", false);
    ASSERT_NE(novice, nullptr);
    EXPECT_TRUE(novice->costumeCapable);
    EXPECT_EQ(g->costumeAni, novice);
    EXPECT_EQ(g->wingIdx, -1);
    EXPECT_EQ(g->costumeCapIdx, 0);
    ASSERT_EQ(g->costumeRows.size(), 2u);
    EXPECT_EQ(g->costumeRows[0].cap[0], 1);
    EXPECT_EQ(g->costumeRows[0].cap[1], 3);  // the third cap object is not used
    EXPECT_EQ(g->costumeRows[0].back, 2);
    EXPECT_EQ(g->costumeRows[0].face, 4);
    EXPECT_EQ(g->costumeRows[0].weapon, 5);
    // The second row has a frame without objects. It still gets an entry, filled with -1, so
    // costumeRows can be indexed by row number.
    EXPECT_EQ(g->costumeRows[1].cap[0], -1);
    EXPECT_EQ(g->costumeRows[1].back, -1);
    // The release also clears costumeAni, which would otherwise point at an emptied record.
    g->freeAniData(novice, false);
    EXPECT_EQ(g->costumeAni, nullptr);
}

TEST_F(AniCache, FixtureAnimationsLoadWithTheirSheetAndParticle) {
    testsupport::writeFixtureAnimations(paths.resourceRoot());
    for (const char* name : {"common_ui", "digits", "loading", "popup", "fixture_timeline"}) {
        RXAnimationInfo* a = g->loadAniData(name, g->scale, true, false, true);
        ASSERT_NE(a, nullptr) << name << ": " << g->lastAniError;
        EXPECT_GE(a->sheetSlots[0], 0) << name;
    }
    RXAnimationInfo* ui = g->findAnimation("common_ui");
    EXPECT_EQ(ui->rowCount, testsupport::kCommonUiRows);
    EXPECT_EQ(ui->rows[testsupport::kNoticeDotRow].frameCount, 4);
    EXPECT_EQ(ui->rows[testsupport::kFadeRow].frames[0].objects[0].type, RXAniObjInfo::TYPE_FILLED_RECT);
    RXAnimationInfo* timeline = g->findAnimation("fixture_timeline");
    // "loading" was loaded on its own earlier in the loop, so the timeline's link has to resolve
    // to that slot and not to a second copy.
    EXPECT_EQ(timeline->linkedSlots[0], g->findAnimationIdx("loading"));
    EXPECT_GE(timeline->particleSlots[0], 0);
    const RXParticleData& spark = g->particleData[static_cast<std::size_t>(timeline->particleSlots[0])];
    // The chain runs from particle slot to definition, image and texture. The asserts end the test
    // before a null in it is followed.
    ASSERT_NE(spark.image, nullptr);
    ASSERT_NE(spark.image->texture, nullptr);
    EXPECT_EQ(spark.image->texture->getPixelsWide(), 4);
    const RXGid& sheet = g->gids[static_cast<std::size_t>(ui->sheetSlots[0])];
    EXPECT_EQ(sheet.count, testsupport::kFixtureImages);
}
