// The gem record: making, levelling, sets, the summed list, equipping and the "gem" document,
// on small gem tables written into the download folder.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "battle/GameManager.h"
#include "engine/RXFile.h"
#include "engine/RXRandomUtility.h"
#include "growth/GemActions.h"
#include "growth/GemInfo.h"
#include "growth/GemManager.h"
#include "online/NetDataManager.h"
#include "player/ProfileFixture.h"
#include "support/TableFiles.h"

namespace {

using testsupport::cellsTable;

// Type numbers that type names in the tables, such as ATT_BONUS, turn into once loaded; the tests
// compare them with BuffInfo::TYPE.
constexpr int kAttBonus = 25, kHpBonus = 26, kDefBonus = 24, kAtt = 22, kDmgRed = 7, kCriRate = 51;

// Grades 2 (base 100, step 20, two sub abilities), 3 (150, 30, one) and 4 (200, 0, none);
// grade 2 picks sub-ability key 1 (weight 6000) or key 5 (4000, no sub rows), grade 3 key 1;
// key 1 has an attack bonus (100 to 499), a damage reduction (300 to 19,999) and a critical
// rate (flat 100); the main rows are one per kind and slot, but kind 0 slot 0 has two (weights
// 3000 and 7000, growth -2000); the sets of kinds 0 to 2 are attack, HP and defence bonuses.
class GemRules : public testsupport::ProfileTest {
protected:
    GemManager* gems = nullptr;

    void SetUp() override {
        // The order matters: the tables have to be on disk before loadExcelData reads them, and
        // initSetBuffs needs the loaded set table. The final reset drops pending saves, so that
        // savedGems starts out false.
        ProfileTest::SetUp();
        table("gemexptable", cellsTable({{2, 100, 20, 2}, {3, 150, 30, 1}, {4, 200, 0, 0}}, {}));
        table("gemgradetable", cellsTable({{2, 1, 6000}, {2, 5, 4000}, {3, 1, 10000}}, {}));
        table("gemsubability",
              cellsTable({{1, 500, 100}, {1, 20000, 300}, {1, 100, 100}}, {{"ATT_BONUS"}, {"DMG_RED"}, {"CRI_RATE"}}));
        // This row is data id 0. Its columns are kind, a zero, slot, weight, six base values and
        // growth; grade 2 reads the first base value and grade 3 the second.
        std::vector<std::vector<int>> mains = {{0, 0, 0, 3000, 100, 150, 200, 250, 300, 350, -2000}};
        std::vector<std::vector<std::string>> mainTypes = {{"ATT"}};
        for (int kind = 0; kind < 3; ++kind)
            for (int slot = 0; slot < 6; ++slot) {
                // The row's data id is 1 + kind x 6 + slot, so kind 1 slot 3 is row 10. Kind 0
                // slot 0 gets 7000 here because row 0 already holds the other 3000 of the 10000.
                mains.push_back({kind, 0, slot, kind == 0 && slot == 0 ? 7000 : 10000, 10, 20, 30, 40, 50, 60, 500});
                mainTypes.push_back({slot % 2 ? "HP_BONUS" : "ATT_BONUS"});
            }
        table("gemdefaultstat", cellsTable(mains, mainTypes));
        table("gemsetability", cellsTable({{0, 300, 600, 1000}, {1, 310, 610, 1010}, {2, 320, 620, 1020}},
                                          {{"ATT_BONUS"}, {"HP_BONUS"}, {"DEF_BONUS"}}));
        GameManager::Instance()->loadExcelData();
        gems = profile->getGemManager();
        gems->initSetBuffs();
        NetDataManager::Instance()->reset();
    }

    static void table(const std::string& name, const datatable::Table& t) {
        testsupport::writeTable(RXFile::Instance()->downloadFolder + name + ".dat", t);
    }
    // A gem as a document element would make it, main row `main`, recomputed.
    GemInfo* gem(int kind, int slot, int grade = 2, int main = 1) {
        // The row defaults to 1 whatever the kind and slot, so a grade 2 gem brings an attack
        // bonus of 10. calBaseStat must come after the setters, since it derives type and value
        // from them. The list owns the gem, and the returned pointer lasts until that gem is
        // removed.
        auto g = std::make_unique<GemInfo>();
        g->set(GemInfo::KIND, kind);
        g->set(GemInfo::SLOT, slot);
        g->set(GemInfo::GRADE, grade);
        g->mainBuff->set(BuffInfo::DATA_ID, main);
        g->calBaseStat();
        gems->gems.push_back(std::move(g));
        return gems->gems.back().get();
    }
    // Tells only whether a "gem" document is pending since the last reset, so a test resets first
    // when it wants to watch a single step.
    static bool savedGems() { return NetDataManager::Instance()->pendingSaveData().count("gem") != 0; }
    BuffInfo* summed(int type) {
        // Returns the first entry of the type, so it cannot reveal a duplicate; the summing test
        // counts the entries itself.
        for (const auto& b : gems->equipGemBuffs())
            if (b->getInt(BuffInfo::TYPE) == type) return b.get();
        return nullptr;
    }
};

TEST_F(GemRules, SetLevelsFollowTheEquippedCountOfEachKindApart) {
    // Two gems of a kind give set level 0, three give 1, and four or more give 2; below two the
    // level is -1.
    struct Case {
        std::vector<int> kinds;  // kind of the gem equipped in slot i
        int set0, set1;
    } cases[] = {{{0}, -1, -1},
                 {{0, 0}, 0, -1},
                 {{0, 0, 0}, 1, -1},
                 {{0, 0, 0, 0}, 2, -1},
                 {{0, 0, 0, 0, 0, 0}, 2, -1},
                 {{0, 0, 1, 1, 1}, 0, 1},
                 {{0, 1, 0, 1, 2}, 0, 0}};
    for (const Case& c : cases) {
        // Takes the last case's gems off before the list that owns them is cleared, so that none
        // of them counts towards the next case.
        for (int s = 0; s < 6; ++s)
            if (GemInfo* worn = gems->equipped(s)) gems->unEquipSlot(worn);
        gems->gems.clear();
        for (std::size_t s = 0; s < c.kinds.size(); ++s) gems->equipSlot(gem(c.kinds[s], static_cast<int>(s)));
        EXPECT_EQ(gems->setLevel(0), c.set0) << c.kinds.size() << " gems";
        EXPECT_EQ(gems->setLevel(1), c.set1) << c.kinds.size() << " gems";
        BuffInfo* attack = summed(kAttBonus);
        if (c.set0 >= 0) {
            // The set's value rides on the attack bonus entry with the gems' own.
            ASSERT_NE(attack, nullptr);
            // At least, not equal, because the gems add their own bonus: two gems of kind 0 give
            // 300 from the set plus 10 each, 320 in all.
            EXPECT_GE(attack->getInt(BuffInfo::VALUE), gems->setBuff(0, c.set0)->getInt(BuffInfo::VALUE));
        }
    }
    EXPECT_EQ(gems->setBuff(0, 2)->getInt(BuffInfo::VALUE), 1000);
    EXPECT_EQ(gems->setBuff(2, 0)->name, "Def Bonus");
    // Kind 3 has no row in the set table, which gives null instead of an empty buff.
    EXPECT_EQ(gems->setBuff(3, 0), nullptr);
}

TEST_F(GemRules, EquippingIntoAnOccupiedSlotUnequipsTheGemThereAndRecomputes) {
    GemInfo* first = gem(0, 2);
    GemInfo* second = gem(0, 2);
    // Worn in another slot, this gem completes the pair, so the set level shows whether the
    // exchange below kept the count right.
    GemInfo* other = gem(0, 4);
    gems->equipSlot(first);
    gems->equipSlot(other);
    EXPECT_EQ(gems->setLevel(0), 0);
    // Were the first gem still counted, there would be three of kind 0 and the set level would be
    // 1.
    gems->equipSlot(second);
    EXPECT_EQ(first->equipSlot(), -1);
    EXPECT_EQ(second->equipSlot(), 2);
    EXPECT_EQ(gems->equipped(2), second);
    EXPECT_EQ(gems->setLevel(0), 0) << "still two of kind 0";
    EXPECT_TRUE(savedGems());
    gems->unEquipSlot(second);
    EXPECT_EQ(gems->setLevel(0), -1);
    EXPECT_EQ(gems->equipped(2), nullptr);
}

TEST_F(GemRules, UnequippingAGemThatIsNotEquippedChangesAndSavesNothing) {
    GemInfo* worn = gem(1, 0);
    GemInfo* free = gem(1, 1);
    gems->equipSlot(worn);
    // Equipping has just saved, so the pending data is cleared to make a save by the next call
    // visible.
    NetDataManager::Instance()->reset();
    const std::size_t entries = gems->equipGemBuffs().size();
    gems->unEquipSlot(free);
    EXPECT_FALSE(savedGems());
    EXPECT_EQ(gems->equipped(0), worn);
    EXPECT_EQ(gems->equipGemBuffs().size(), entries);
}

TEST_F(GemRules, ExperienceLevelsWithTheSurplusAndAZeroNeedEndsTheLevelling) {
    GemInfo* g = gem(0, 1);  // grade 2: needs 100, 120, 140, ...
    EXPECT_EQ(g->getTotalExp(), 100) << "a level-1 gem with 0 experience is worth its exp base";
    g->addExp(100);
    EXPECT_EQ(g->level(), 2);
    EXPECT_EQ(g->exp(), 0);
    // The total adds the full need of the level reached to the needs of the levels passed, plus
    // the experience held.
    EXPECT_EQ(g->getTotalExp(), 100 + 120);
    // From level 2, 120 leads to level 3 and 140 to level 4; the remaining 35 is short of the 160
    // needed next.
    g->addExp(120 + 140 + 35);
    EXPECT_EQ(g->level(), 4);
    EXPECT_EQ(g->exp(), 35);
    EXPECT_EQ(g->getTotalExp(), 100 + 120 + 140 + 160 + 35);
    g->addExp(-200);
    EXPECT_EQ(g->level(), 4) << "no level is taken back";

    GemInfo* none = gem(0, 1, 9);  // no exp row: need 0
    // With a need of 0, levelling has to stop at once: a level would use up nothing, and the 500
    // would never run out.
    none->addExp(500);
    EXPECT_EQ(none->level(), 1);
    EXPECT_EQ(none->exp(), 500);

    GemInfo* flat = gem(0, 1, 4);  // step 0: every level needs 200
    // A thousand levels at 200 each lift the gem from 1 to 1001 in one call and leave 7.
    flat->addExp(200 * 1000 + 7);
    EXPECT_EQ(flat->level(), 1001);
    EXPECT_EQ(flat->exp(), 7);
}

TEST_F(GemRules, TheMainAbilityGrowsByItsAbsoluteGrowthAndShowsTheNextLevel) {
    GemInfo* g = gem(0, 0, 3, 0);  // row 0: grade 3 base 150, growth -2000 read as 2000
    EXPECT_EQ(g->mainBuff->getInt(BuffInfo::TYPE), kAtt);
    EXPECT_EQ(g->mainBuff->getInt(BuffInfo::VALUE), 150);
    g->set(GemInfo::LEVEL, 4);
    g->calBaseStat();
    // Growth counts in ten-thousandths of the base for each level above 1: three levels of 30 on
    // 150 give 240, and the next level shows 270.
    EXPECT_EQ(g->mainBuff->getInt(BuffInfo::VALUE), 150 + 3 * 150 * 2000 / 10000);
    EXPECT_EQ(g->mainBuff->valueText, "240");
    EXPECT_EQ(g->nextLevelText, "270");
    EXPECT_EQ(GemInfo::mainValue(333, 10, 4), 333) << "333 x 3 x 10 / 10000 truncates to 0";
    // The arguments are base, growth and level. The whole product is divided once: 7 x 2 x 9999 /
    // 10000 gives 13. Dividing level by level would give 6 twice, and 19 in the end.
    EXPECT_EQ(GemInfo::mainValue(7, 9999, 3), 20) << "7 + 13.9986 truncated";
    g->set(GemInfo::LEVEL, 0);
    g->calBaseStat();
    EXPECT_EQ(g->level(), 1) << "a stored 0 reads as 1";
}

TEST_F(GemRules, TwoEquippedAbilitiesOfOneTypeSumIntoOneEntry) {
    // The two gems differ in kind, so no set bonus joins the sums checked below.
    GemInfo* a = gem(1, 0);  // main: attack bonus 10
    GemInfo* b = gem(2, 2);  // main: attack bonus 10
    auto sub = std::make_unique<BuffInfo>();
    sub->set(BuffInfo::DATA_ID, 2);  // critical rate, a rate type: its number is the display value
    sub->set(BuffInfo::VALUE, 100);
    a->subBuffs.push_back(std::move(sub));
    // Recomputing after the sub ability is attached lets it take its type from row 2 of the
    // sub-ability table.
    a->calBaseStat();
    auto sub2 = std::make_unique<BuffInfo>();
    sub2->set(BuffInfo::DATA_ID, 2);
    sub2->set(BuffInfo::VALUE, 150);
    b->subBuffs.push_back(std::move(sub2));
    b->calBaseStat();
    gems->equipSlot(a);
    gems->equipSlot(b);
    ASSERT_NE(summed(kAttBonus), nullptr);
    EXPECT_EQ(summed(kAttBonus)->getInt(BuffInfo::VALUE), 20);
    ASSERT_NE(summed(kCriRate), nullptr);
    EXPECT_EQ(summed(kCriRate)->getInt(BuffInfo::DISPLAY), 250);
    int attackEntries = 0;
    for (const auto& e : gems->equipGemBuffs()) attackEntries += e->getInt(BuffInfo::TYPE) == kAttBonus;
    EXPECT_EQ(attackEntries, 1);
    // One entry for the attack bonus and one for the critical rate, although four abilities are
    // worn.
    EXPECT_EQ(gems->equipGemBuffs().size(), 2u);
}

TEST_F(GemRules, ASeededGemEqualsTheReferenceDraws) {
    for (unsigned seed : {1u, 7u, 42u, 2026u}) {
        RXRandomUtility::m_randomEngine.seed(seed);
        // The copy replays the draws that makeGem should make from the same state. Their order is
        // part of the check: kind, slot, key, row and value for each sub ability, then the main
        // row.
        std::mt19937 reference = RXRandomUtility::m_randomEngine;
        auto draw = [&](int a, int b) { return RXRandomUtility::getRandomIntValue(a, b, reference); };
        // The declarators are evaluated from left to right, so the kind is drawn before the slot.
        const int kind = draw(0, 2), slot = draw(0, 5);
        const int keyRoll = draw(0, 9999);
        // The weights 6000 and 4000 split the roll: 0 to 5999 picks key 1, 6000 to 9999 picks key
        // 5.
        const bool keyOne = keyRoll < 6000;
        std::vector<std::pair<int, int>> subs;
        if (keyOne) {
            const int upper[] = {500, 20000, 100}, lower[] = {100, 300, 100};
            for (int i = 0; i < 2; ++i) {
                const int row = draw(0, 2);
                const int span = upper[row] - lower[row];
                // A flat range, such as 100 to 100, must not draw at all; one extra draw would
                // shift the ones after it.
                const int u = span < 1 ? 0 : draw(0, span - 1);
                // For row 0 the span is 400, so u runs from 0 to 399 and the whole-number division
                // adds 0 to 3 to the lower bound of 100.
                int value = lower[row] + u / 100;
                if (row == 1) value = -value;  // a reduction ends negative
                subs.emplace_back(row, value);
            }
        }
        const int mainRoll = draw(0, 9999);
        // The main roll is drawn even where a single row fits. It decides only for kind 0 slot 0,
        // where a roll below 3000 means row 0 and the rest row 1.
        int main = 1 + kind * 6 + slot;
        if (kind == 0 && slot == 0 && mainRoll < 3000) main = 0;

        GemInfo* g = gems->makeGem(2);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->kind(), kind) << seed;
        EXPECT_EQ(g->slot(), slot) << seed;
        EXPECT_EQ(g->grade(), 2);
        EXPECT_EQ(g->level(), 1);
        EXPECT_EQ(g->equipSlot(), -1);
        EXPECT_TRUE(g->isNew);
        EXPECT_EQ(g->mainBuff->getInt(BuffInfo::DATA_ID), main) << seed;
        ASSERT_EQ(g->subBuffs.size(), subs.size()) << seed << (keyOne ? ": key 1" : ": key 5 has no rows");
        for (std::size_t i = 0; i < subs.size(); ++i) {
            EXPECT_EQ(g->subBuffs[i]->getInt(BuffInfo::DATA_ID), subs[i].first) << seed;
            EXPECT_EQ(g->subBuffs[i]->getInt(BuffInfo::VALUE), subs[i].second) << seed;
        }
        // Comparing the engines also catches a surplus draw that changed none of the values above.
        EXPECT_EQ(RXRandomUtility::m_randomEngine, reference) << "no draw more, none fewer";
        // The kind fills the tens and the slot the units, so kind 2 slot 5 gives 800225.
        EXPECT_EQ(GemManager::rewardId(*g), 800200 + 10 * kind + slot);
    }
    EXPECT_FALSE(savedGems()) << "the maker saves";
}

TEST_F(GemRules, TheLevelupListKeepsOutLockedEquippedAndTargetGemsHighestGradeFirst) {
    GemInfo* target = gem(0, 0, 3);
    GemInfo* g2a = gem(0, 1, 2);
    GemInfo* g4 = gem(0, 1, 4);
    GemInfo* locked = gem(0, 1, 3);
    locked->lock = true;
    GemInfo* worn = gem(0, 3, 3);
    gems->equipSlot(worn);
    GemInfo* g5 = gem(0, 1, 5);
    GemInfo* g2b = gem(0, 1, 2);
    GemInfo* g3 = gem(0, 1, 3);
    g2a->material = true;
    // The second argument is the highest grade let in, so g5 stays out. Gems of equal grade keep
    // their order in the list, g2a before g2b.
    const std::vector<GemInfo*> four = gems->getGemSlotListForLevelup(target, 4);
    EXPECT_EQ(four, (std::vector<GemInfo*>{g4, g3, g2a, g2b}));
    EXPECT_FALSE(g2a->material) << "every rebuild clears the marks";
    EXPECT_EQ(gems->getGemSlotListForLevelup(target, 8).front(), g5);
    // The plain list of a slot has no such filter: the locked gem and the grade 5 gem are among
    // the six.
    EXPECT_EQ(gems->getGemSlotList(1).size(), 6u);
}

TEST_F(GemRules, TheDocumentRoundTripsAndBadEntriesLoadAsSafeValues) {
    GemInfo* worn = gem(1, 3, 3, 1);
    auto reduction = std::make_unique<BuffInfo>();
    reduction->set(BuffInfo::DATA_ID, 1);  // damage reduction
    // Stored as a positive number on purpose: recomputing makes it negative, and further
    // recomputing on equipping or loading must not turn it back.
    reduction->set(BuffInfo::VALUE, 450);
    worn->subBuffs.push_back(std::move(reduction));
    worn->lock = true;
    worn->set(GemInfo::EXP, 33);
    worn->calBaseStat();
    EXPECT_EQ(worn->subBuffs[0]->getInt(BuffInfo::VALUE), -450) << "a reduction ends negative";
    gems->equipSlot(worn);
    Json::Value doc = saved("gem");
    ASSERT_TRUE(doc.isArray());
    // The element holds grade, kind, slot, equip slot, level, the abilities, lock and experience.
    // The abilities start with the main row, followed by a pair of row and value for each sub
    // ability.
    EXPECT_EQ(doc[0], parse("[3, 1, 3, 3, 1, [1, [1, -450]], 1, 33]"));

    // Loading replaces the whole list, so the old gem pointer must not be used from here on.
    ASSERT_TRUE(gems->load(doc));
    ASSERT_EQ(gems->gems.size(), 1u);
    GemInfo* back = gems->gems[0].get();
    EXPECT_EQ(gems->equipped(3), back);
    EXPECT_TRUE(back->lock);
    EXPECT_EQ(back->exp(), 33);
    EXPECT_EQ(back->subBuffs[0]->getInt(BuffInfo::VALUE), -450);
    EXPECT_EQ(back->subBuffs[0]->getInt(BuffInfo::TYPE), kDmgRed);
    EXPECT_FALSE(back->isNew);
    EXPECT_EQ(gems->saveDocument(), doc);

    // The first gem ends before lock and experience, which then read as unlocked and 0, and its
    // level 0 becomes 1. The second names rows that neither table has. The text entry is skipped,
    // which puts the last gem at index 3.
    Json::Value odd = parse(R"([[2, 0, 1, -1, 0, [1]], [3, 2, 4, 9, 2, [999, [77, 5]], 0, 1], "no gem", [],
                               [4, 2, 5, 5, 1, [1], 1]])");
    ASSERT_TRUE(gems->load(odd));
    ASSERT_EQ(gems->gems.size(), 4u) << "only arrays are gems (an empty one reads as zeros, and is kept)";
    GemInfo* six = gems->gems[0].get();
    EXPECT_FALSE(six->lock);
    EXPECT_EQ(six->exp(), 0);
    EXPECT_EQ(six->level(), 1);
    GemInfo* strange = gems->gems[1].get();
    EXPECT_EQ(strange->equipSlot(), -1) << "equip slot 9 loads unequipped";
    EXPECT_EQ(strange->mainBuff->getInt(BuffInfo::TYPE), -1) << "a row outside the table";
    EXPECT_EQ(strange->subBuffs[0]->getInt(BuffInfo::TYPE), -1);
    EXPECT_EQ(gems->equipped(5), gems->gems[3].get());
    EXPECT_TRUE(gems->slotRedDots[1]) << "slot 1 is empty and a gem of it exists";
    EXPECT_FALSE(gems->slotRedDots[5]) << "an equipped slot has no dot";
    EXPECT_TRUE(gems->redDot);

    Json::Value notArray = parse(R"({"0": [2, 0, 1, -1, 1, [1]]})");
    // The refused document leaves the list as it was, with the four gems of the previous load.
    EXPECT_FALSE(gems->load(notArray));
    EXPECT_EQ(gems->gems.size(), 4u) << "a non-array document is ignored";
}

TEST_F(GemRules, TheSaveDownloadLoadsTheGemArray) {
    Json::Value saves;
    saves["gem"] = parse("[[3, 2, 1, 1, 2, [1, [0, 120]], 0, 5]]");
    // Takes the path of a downloaded save set, where each document is found by its name, and must
    // reach the same gem record that the fixture holds.
    ASSERT_TRUE(NetDataManager::applySaveSet(UserDataManager::Instance(), saves));
    ASSERT_EQ(gems->gems.size(), 1u);
    EXPECT_EQ(gems->equipped(1), gems->gems[0].get());
    EXPECT_EQ(gems->gems[0]->subBuffs[0]->getInt(BuffInfo::VALUE), 120);
}

}  // namespace

// --- The gem actions: what each changes, saves and uploads, and that a level-up without a
// material changes nothing.

class GemActions : public GemRules {
protected:
    // A countdown of exactly 0 is how a request for an immediate upload shows.
    static bool uploadAsked() { return NetDataManager::Instance()->getUploadCountdown() == 0.0f; }
    void startCounting() {
        // Clears the pending saves and brings the countdown back to a value other than 0, so that
        // both checks start false.
        NetDataManager::Instance()->reset();
        NetDataManager::Instance()->restoreStartState();
    }
};

TEST_F(GemActions, ALevelUpTakesThePreviewsLevelSpendsTheMaterialsAndIsUploaded) {
    GemInfo* target = gem(0, 0, 3);
    GemInfo* a = gem(0, 1, 2);
    GemInfo* b = gem(0, 1, 2);
    GemInfo* kept = gem(0, 1, 2);
    startCounting();
    // A target level of 5 is asked for, but the empty material list alone makes the action refuse.
    const ActionResult none = levelupGem(*gems, *target, 5, 7, {});
    const int before = target->level();
    EXPECT_FALSE(none.applied);
    EXPECT_EQ(target->level(), before);
    EXPECT_FALSE(savedGems() || uploadAsked());
    EXPECT_EQ(gems->gems.size(), 4u);

    // Level and experience are taken as passed, not worked out from the materials: the two gems
    // are worth 100 each, while two levels of a grade 3 gem need 150 + 180.
    const ActionResult r = levelupGem(*gems, *target, before + 2, 7, {a, b});
    EXPECT_TRUE(r.applied && r.powerMeasured);
    EXPECT_EQ(target->level(), before + 2);
    EXPECT_EQ(target->exp(), 7);
    // The materials are destroyed, so a and b must not be used after this; the remaining gems keep
    // their order.
    ASSERT_EQ(gems->gems.size(), 2u) << "the two materials are gone";
    EXPECT_EQ(gems->gems[0].get(), target);
    EXPECT_EQ(gems->gems[1].get(), kept);
    EXPECT_TRUE(savedGems() && uploadAsked());
}

TEST_F(GemActions, LockingTogglesAndEquippingMeasuresThePowerEachSavedAndUploaded) {
    GemInfo* g = gem(0, 2, 2);
    // The cases share one gem and build on each other: unlock needs the lock before it, and
    // unequip needs the equip.
    const struct {
        const char* what;
        std::function<ActionResult()> action;
        std::function<bool()> holds;
        bool measured;
    } cases[] = {
        {"lock", [&] { return toggleGemLock(*gems, *g); }, [&] { return g->lock; }, false},
        {"unlock", [&] { return toggleGemLock(*gems, *g); }, [&] { return !g->lock; }, false},
        {"equip", [&] { return equipGem(*gems, *g); }, [&] { return gems->isInSlot(g); }, true},
        {"unequip", [&] { return unequipGem(*gems, *g); }, [&] { return !gems->isInSlot(g); }, true},
    };
    for (const auto& c : cases) {
        // Starts afresh for every case, since the save and upload of the one before would
        // otherwise satisfy the checks.
        startCounting();
        const ActionResult r = c.action();
        EXPECT_TRUE(r.applied) << c.what;
        EXPECT_EQ(r.powerMeasured, c.measured) << c.what;
        EXPECT_TRUE(c.holds()) << c.what;
        EXPECT_TRUE(savedGems() && uploadAsked()) << c.what;
    }
}
