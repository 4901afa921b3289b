/*
 * Checks relics, costumes and awakening against the fixture tables, from single values up to a
 * save and the next login. Each test starts from the profile the fixture builds, changes items or
 * records through the managers, and then reads back both the records and the documents queued for
 * upload. The login tests turn a queued document into text and back, drop the whole player state
 * and load the document into a new one. Pointers into the old state must not be used after that
 * step.
 */
#include <gtest/gtest.h>

#include "player/AwakenManager.h"
#include "player/CostumeManager.h"
#include "player/ProfileFixture.h"
#include "player/RelicInfo.h"

namespace {

using testsupport::ProfileTest;

// --- relics

TEST_F(ProfileTest, ARelicValueIsComputedInTruncatingIntegers) {
    UserDataManagerBase* state = UserDataManager::Instance();
    RelicInfo* relic = state->addRelicInfo(410001, 2);
    ASSERT_NE(relic, nullptr);
    EXPECT_EQ(relic->get(RelicInfo::COLUMN_1), 1);
    EXPECT_EQ(relic->get(RelicInfo::LEVEL), 1);
    EXPECT_EQ(relic->get(RelicInfo::MAX_LEVEL), 5);
    EXPECT_EQ(relic->relicValue, 101);  // 100 + 0 + 150 / 100
    relic->setLevel(3);
    // Each division truncates before the multiplication: 250 / 100 gives 2, times two levels is 4,
    // and 450 / 100 gives 4, so the sum is 108. Multiplying first would give 5 for the middle term
    // and 109 in total.
    EXPECT_EQ(relic->relicValue, 108);  // 100 + 2 x (250 / 100) + 450 / 100
    EXPECT_EQ(relic->skillValue, 70);   // 50 + 2 x 10
    // Adding an id that is already held returns the same record and raises its amount, here 2 + 5
    // = 7, instead of growing the list.
    EXPECT_EQ(state->addRelicInfo(410001, 5), relic);
    EXPECT_EQ(relic->get(RelicInfo::AMOUNT), 7);
    EXPECT_EQ(state->getRelicList().size(), 1u);
}

// --- costumes

class CostumeTest : public ProfileTest {
protected:
    CostumeManager* costumes() { return profile->getCostumeManager(); }
};

TEST_F(CostumeTest, CostumesFollowTheTableOrderWithTheirFields) {
    ASSERT_EQ(costumes()->getCount(), 3);
    CostumeInfo* helm = costumes()->findCostumeInfo(16002);
    ASSERT_NE(helm, nullptr);
    EXPECT_EQ(costumes()->getCostumeArrayIdx(helm), 1);
    EXPECT_EQ(helm->slot, 1);
    EXPECT_EQ(helm->look, 6);
    EXPECT_EQ(helm->linked, 16001);
    EXPECT_EQ(helm->name, "Iron Helm");
    EXPECT_EQ(helm->abilities[2].get(BuffInfo::SOURCE), 30);
    EXPECT_EQ(helm->abilities[2].get(BuffInfo::DATA_ID), 16002);
    EXPECT_EQ(costumes()->getCostumeAniIdx(16003), 7);
    EXPECT_EQ(costumes()->getCostumeAniIdx(99), 0);
    EXPECT_EQ(costumes()->findCostumeInfo(99), nullptr);
    for (int slot : {-1, 0, 3, 4}) EXPECT_EQ(costumes()->getEquipCostumeInfo(slot), nullptr) << slot;
    // A null costume counts as being in a slot, so a true result does not prove that there is a
    // costume.
    EXPECT_TRUE(costumes()->isInSlot(nullptr));
}

TEST_F(CostumeTest, TheCostumeDocumentRoundTripsAndKeepsEmptySlots) {
    ASSERT_TRUE(costumes()->addCostume(16003));
    EXPECT_EQ(costumes()->findCostumeInfo(16003)->isNew, 1);
    EXPECT_FALSE(costumes()->addCostume(99));
    // A slot holds a position in the costume list, not a costume id: 2 is the third costume,
    // 16003. An empty slot holds -1.
    costumes()->slots[2] = 2;
    costumes()->save();
    const Json::Value document = saved("costume");
    EXPECT_EQ(document["EQUIP"].asInt(), -1);
    EXPECT_EQ(document["STATS"], parse("[0, 0, 1]"));

    // The state behind the earlier costumes() pointers is gone from here on. The document is a
    // separate parsed value, so it outlives the state it was saved from.
    CostumeManager* loaded = freshProfile()->getCostumeManager();
    ASSERT_TRUE(loaded->load(document));
    EXPECT_EQ(loaded->getEquipCostumeInfo(2), loaded->findCostumeInfo(16003));
    EXPECT_EQ(loaded->findCostumeInfo(16003)->owned, 1);
    EXPECT_EQ(loaded->slots[0], -1);
    EXPECT_TRUE(loaded->isInSlot(loaded->findCostumeInfo(16003)));
}

TEST_F(CostumeTest, LoadingReadsOnlyWhatTheDocumentHolds) {
    costumes()->slots[1] = 1;
    costumes()->at(0)->owned = 1;
    struct Case {
        const char* text;
        bool result;
        std::array<int, 3> owned;
        int slot1;
    } cases[] = {
        {R"({"STATS": [0, 1, 1]})", false, {1, 0, 0}, 1},                 // no "EQUIP": nothing
        {R"({"EQUIP": null, "STATS": [0, 1, 1]})", false, {1, 0, 0}, 1},  // a null one neither
        {R"({"EQUIP": 0, "STATS": [0, 1, 1, 1, 1]})", true, {0, 1, 1}, 1},
        {R"({"EQUIP": 0, "EQUIP1": -1, "STATS": [1]})", true, {1, 0, 0}, -1},
        {R"({"EQUIP": "x", "EQUIP1": 9, "STATS": ["1", 1]})", true, {0, 1, 0}, 9},
    };
    for (const Case& c : cases) {
        // Every case starts with the first costume owned and position 1 in slot 1, so a value that
        // load() leaves alone can be told from one it writes. In the last case the text "1" counts
        // as not owned, the number 1 as owned, and slot 1 takes the 9 without a range check.
        for (int i = 0; i < 3; ++i) costumes()->at(i)->owned = i == 0 ? 1 : 0;
        costumes()->slots[1] = 1;
        EXPECT_EQ(costumes()->load(parse(c.text)), c.result) << c.text;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(costumes()->at(i)->owned, c.owned[i]) << c.text << " " << i;
        EXPECT_EQ(costumes()->slots[1], c.slot1) << c.text;
    }
    EXPECT_EQ(costumes()->getEquipCostumeInfo(1), nullptr);  // index 9 is past the list
}

// --- awakening

class AwakenTest : public ProfileTest {
protected:
    AwakenManager* awaken() { return profile->getAwakenManager(); }
    testsupport::ScopedStringTable ui{{{836, "Not enough to reset."}, {1818, "Attack"}, {1823, "Skill"}}};
};

TEST_F(AwakenTest, CostsComeFromTheRowOfTheTotal) {
    EXPECT_EQ(awaken()->getLineCount(), 6);
    EXPECT_EQ(awaken()->get(AwakenManager::MAX_TOTAL), 3);
    EXPECT_EQ(awaken()->get(AwakenManager::RANDOM_ITEM), 300002);
    EXPECT_EQ(awaken()->get(AwakenManager::RESET_AMOUNT), 50);

    items()->set(ItemInfo::JEWEL, 15);
    // The second argument picks the cost: true pays the random cost, false the chosen one. At
    // total 0 the random cost is 10 jewels, so 15 become 5, and the total of 1 then selects the
    // next row with its own cost item.
    ASSERT_TRUE(awaken()->doLevelup(5, true));
    EXPECT_EQ(items()->get(ItemInfo::JEWEL), 5);
    EXPECT_EQ(awaken()->get(AwakenManager::TOTAL), 1);
    EXPECT_EQ(awaken()->get(AwakenManager::RANDOM_SPENT), 10);
    EXPECT_EQ(awaken()->getLine(5)->get(AwakenInfo::LEVEL), 1);
    EXPECT_EQ(awaken()->getLine(5)->get(AwakenInfo::BONUS), 100);
    EXPECT_EQ(awaken()->get(AwakenManager::RANDOM_ITEM), 300005);  // the next row's
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count("player_battle"), 1u);
    EXPECT_EQ(NetDataManager::Instance()->getUploadCountdown(), 0.0f);

    // Short of the next cost: refused, nothing changes.
    EXPECT_FALSE(awaken()->doLevelup(0, false));
    EXPECT_EQ(awaken()->get(AwakenManager::TOTAL), 1);
}

TEST_F(AwakenTest, TheMaximumTotalRefusesAwakeningWhateverIsHeld) {
    items()->set(ItemInfo::JEWEL, 1000);
    items()->set(ItemInfo::SKILL_SUMMON_TICKET, 1000);
    ASSERT_TRUE(awaken()->doLevelup(0, true));
    ASSERT_TRUE(awaken()->doLevelup(0, true));
    ASSERT_TRUE(awaken()->doLevelup(1, true));
    EXPECT_TRUE(awaken()->isMaxLevel());
    // Read after the three paid upgrades, so a payment taken before a refusal would show.
    const RXInteger held = items()->get(ItemInfo::SKILL_SUMMON_TICKET);
    EXPECT_FALSE(awaken()->isCanRandomAwaken());
    EXPECT_FALSE(awaken()->doLevelup(2, true));
    EXPECT_FALSE(awaken()->doLevelup(2, false));
    EXPECT_EQ(items()->get(ItemInfo::SKILL_SUMMON_TICKET), held);
    EXPECT_EQ(awaken()->get(AwakenManager::TOTAL), 3);
    awaken()->checkUpgrade();
    EXPECT_EQ(awaken()->badgeAny, 0);
}

TEST_F(AwakenTest, AResetRefundsToTheCostItemsOfTheTotalZeroRow) {
    awaken()->doReset();  // total 0: nothing, not even the popup
    EXPECT_FALSE(PopupManager::Instance()->isOpen);

    items()->set(ItemInfo::JEWEL, 10);
    items()->set(ItemInfo::UNIT_SUMMON_TICKET, 2000);
    ASSERT_TRUE(awaken()->doLevelup(0, true));   // 10 jewels (row 0)
    ASSERT_TRUE(awaken()->doLevelup(1, false));  // 2000 unit tickets (row 1)
    items()->set(ItemInfo::JEWEL, 0);
    items()->set(ItemInfo::GOLD, 0);
    items()->set(ItemInfo::MAGIC_BOX, 0);

    awaken()->doReset();  // no reset items: the popup, nothing else
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(PopupManager::Instance()->message, "Not enough to reset.");
    EXPECT_EQ(awaken()->get(AwakenManager::TOTAL), 2);

    items()->set(ItemInfo::MAGIC_BOX, 60);
    // The upgrades above queued the same document already. Emptying the queue makes the last check
    // prove that the reset itself saves.
    NetDataManager::Instance()->reset();
    awaken()->doReset();
    EXPECT_EQ(items()->get(ItemInfo::MAGIC_BOX), 10);
    EXPECT_EQ(awaken()->get(AwakenManager::TOTAL), 0);
    for (int kind = 0; kind < 6; ++kind) EXPECT_EQ(awaken()->getLine(kind)->get(AwakenInfo::LEVEL), 0) << kind;
    // The two spent sums are refunded separately, each in the cost item that row 0 names for its
    // kind: 10 as jewels and 2000 as gold, although the 2000 were paid in unit tickets.
    EXPECT_EQ(items()->get(ItemInfo::JEWEL), 10);
    EXPECT_EQ(items()->get(ItemInfo::GOLD), 2000);  // the chosen cost of row 0, not row 1's tickets
    EXPECT_EQ(awaken()->get(AwakenManager::RANDOM_SPENT), 0);
    EXPECT_EQ(awaken()->get(AwakenManager::SELECT_SPENT), 0);
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count("player_battle"), 1u);
}

TEST_F(AwakenTest, AwakeningAndRelicsSurviveTheNextLogin) {
    items()->set(ItemInfo::JEWEL, 10);
    items()->set(ItemInfo::UNIT_SUMMON_TICKET, 2000);
    ASSERT_TRUE(awaken()->doLevelup(4, true));
    ASSERT_TRUE(awaken()->doLevelup(4, false));
    UserDataManager::Instance()->addRelicInfo(410002, 3)->setLevel(2);
    profile->save(0);
    const Json::Value document = saved("player_battle");
    // The array holds the levels of the six lines, then the random and the chosen amounts spent. A
    // relic is stored under its id as level, then amount.
    EXPECT_EQ(document["AWAKEN"], parse("[0, 0, 0, 0, 2, 0, 10, 2000]"));
    EXPECT_EQ(document["RELIC"], parse(R"({"410002": [2, 3]})"));

    PlayerBattleInfo* loaded = freshProfile();
    ASSERT_TRUE(loaded->load(document));
    AwakenManager* restored = loaded->getAwakenManager();
    EXPECT_EQ(restored->get(AwakenManager::TOTAL), 2);
    EXPECT_EQ(restored->getLine(4)->get(AwakenInfo::BONUS), 250);
    EXPECT_EQ(restored->get(AwakenManager::SELECT_SPENT), 2000);
    EXPECT_EQ(restored->get(AwakenManager::RANDOM_ITEM), 300005);
    RelicInfo* relic = UserDataManager::Instance()->findRelicInfo(410002);
    ASSERT_NE(relic, nullptr);
    EXPECT_EQ(relic->get(RelicInfo::LEVEL), 2);
    EXPECT_EQ(relic->get(RelicInfo::AMOUNT), 3);
    EXPECT_EQ(relic->get(RelicInfo::MAX_LEVEL), 3);
    EXPECT_EQ(relic->relicValue, 50 + 1 + 2);

    // A document from before these keys: awakening stays at 0, no relics.
    PlayerBattleInfo* older = freshProfile();
    ASSERT_TRUE(older->load(parse(R"({"stats": [2]})")));
    EXPECT_EQ(older->getAwakenManager()->get(AwakenManager::TOTAL), 0);
    EXPECT_TRUE(UserDataManager::Instance()->getRelicList().empty());
}

}  // namespace
