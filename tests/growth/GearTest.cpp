#include <gtest/gtest.h>

#include <algorithm>

#include "frame/IconFixture.h"
#include "frame/LobbyManager.h"
#include "player/ContentsOpenManager.h"
#include "player/GearInfo.h"
#include "player/GearSlotInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "store/StoreFixture.h"

namespace {

// Gear pieces and gear-slot enchants on the sample content: "string_gearname_en" rows 1 to 9
// are prefixes (row 0 is empty) and 10 to 18 base names; "slotenchanttable" runs from level
// 0 to 10 (level 2's bonus is 500, level 1's 200) at 10 x (level + 1) enchant stones a try.
class GearTest : public storetest::StoreFixture {
protected:
    PlayerBattleInfo* profile() const { return user->getPlayerBattleInfo(); }
    GearSlotInfo& slot(int i) const { return profile()->getGearSlot(i); }
    static GearInfo piece(int grade, int prefix, int base) {
        GearInfo g;
        g.set(GearInfo::PRESENCE, 1);
        g.set(GearInfo::GRADE, grade);
        g.set(GearInfo::NAME_PREFIX, prefix);
        g.set(GearInfo::NAME_BASE, base);
        return g;
    }
    void holdStones(const RXInteger& n) { items->set(ItemInfo::SLOT_ENCHANT_MATERIAL, n); }
};

TEST_F(GearTest, APiecesTitleCarriesItsGradesColourAndTitleAndACopyCarriesItAlong) {
    GearInfo top = piece(11, 9, 14);
    top.calBaseStat();
    EXPECT_EQ(top.name, "Ancient Blade");
    const std::string colour = LobbyManager::Instance()->getGradeColorString(11);
    EXPECT_EQ(top.title, "<c" + colour + ">[Immortal] Ancient Blade</c>");

    // An empty prefix row keeps the single space before the base name.
    GearInfo plain = piece(0, 0, 10);
    plain.calBaseStat();
    EXPECT_EQ(plain.name, " Helm");

    // The worn entry takes the title as it is, without rebuilding it.
    GearInfo& worn = profile()->getGear(4);
    worn.copyFrom(&top);
    EXPECT_EQ(worn.title, top.title);
    EXPECT_EQ(worn.get(GearInfo::GRADE), 11);
    worn.copyFrom(&worn);
    EXPECT_EQ(worn.title, top.title);
    EXPECT_EQ(worn.get(GearInfo::NAME_BASE), 14);
}

TEST_F(GearTest, AClearedOrEmptyPieceKeepsItsTexts) {
    for (int presence : {-1, 0}) {
        GearInfo g = piece(3, 2, 11);
        g.set(GearInfo::PRESENCE, presence);
        g.name = "kept";
        g.title = "kept title";
        g.calBaseStat();
        EXPECT_EQ(g.name, "kept") << presence;
        EXPECT_EQ(g.title, "kept title") << presence;
    }
    GearInfo cleared;
    cleared.init();
    EXPECT_EQ(cleared.get(GearInfo::PRESENCE), -1);
    EXPECT_EQ(cleared.get(GearInfo::kValues), 0);  // outside the 17 values
}

TEST_F(GearTest, ANewSlotReadsLevelZerosRowAndTheNextLevelsBonus) {
    GearSlotInfo& s = slot(3);
    EXPECT_EQ(s.get(GearSlotInfo::SLOT_ID), 3);
    EXPECT_EQ(s.get(GearSlotInfo::LEVEL), 0);
    EXPECT_EQ(s.get(GearSlotInfo::BONUS), 0);
    EXPECT_EQ(s.get(GearSlotInfo::NEXT_BONUS), 200);
    EXPECT_EQ(s.get(GearSlotInfo::CHANCE), 10000);
    EXPECT_EQ(s.get(GearSlotInfo::COST_ITEM), ItemInfo::SLOT_ENCHANT_MATERIAL);
    EXPECT_EQ(s.get(GearSlotInfo::COST_AMOUNT), 10);
    EXPECT_EQ(s.get(GearSlotInfo::MAX_LEVEL), 10);
}

TEST_F(GearTest, AnEnchantIsPaidWithExactlyTheCostAndRefusedAtTheMaximumOrWhileSwitchedOff) {
    GearSlotInfo& s = slot(0);
    holdStones(10);
    ASSERT_TRUE(s.isCanUpgrade());
    s.doEnchant();
    EXPECT_EQ(s.get(GearSlotInfo::LEVEL), 1);
    EXPECT_EQ(items->get(ItemInfo::SLOT_ENCHANT_MATERIAL), 0);
    EXPECT_EQ(s.get(GearSlotInfo::BONUS), 200);
    EXPECT_EQ(s.get(GearSlotInfo::COST_AMOUNT), 20);
    s.doEnchant();  // one short: nothing changes
    EXPECT_EQ(s.get(GearSlotInfo::LEVEL), 1);

    // At the maximum the next bonus is the current one, however much is held.
    holdStones(RXInteger(std::string("1000000000000")));
    s.set(GearSlotInfo::LEVEL, 10);
    s.calBaseStat();
    EXPECT_TRUE(s.isMaxLevel());
    EXPECT_EQ(s.get(GearSlotInfo::NEXT_BONUS), s.get(GearSlotInfo::BONUS));
    EXPECT_FALSE(s.isCanUpgrade());
    s.doEnchant();
    EXPECT_EQ(s.get(GearSlotInfo::LEVEL), 10);

    // The content's switch (its record's value 7) off refuses at any level.
    s.set(GearSlotInfo::LEVEL, 0);
    s.calBaseStat();
    ContentsOpenInfo* content = user->getContentsOpenManager()->getContentsOpenInfo(GearSlotInfo::kContentGearSlots);
    content->set(ContentsOpenInfo::DAYS, 0);
    EXPECT_FALSE(s.isCanUpgrade());
    s.doEnchant();
    EXPECT_EQ(s.get(GearSlotInfo::LEVEL), 0);
}

TEST_F(GearTest, AHoldingBeyondThirtyTwoBitsPaysAnEnchant) {
    holdStones(RXInteger(std::string("3000000000")));
    EXPECT_TRUE(slot(2).isCanUpgrade());
    slot(2).doEnchant();
    EXPECT_EQ(slot(2).get(GearSlotInfo::LEVEL), 1);
    EXPECT_EQ(items->get(ItemInfo::SLOT_ENCHANT_MATERIAL).str(), "2999999990");
}

TEST_F(GearTest, ASlotsBonusRaisesHpAttackAndDefenceOfItsPieceRemainderDropped) {
    PlayerInfo* hero = profile()->getHero();
    ASSERT_NE(hero, nullptr);
    slot(4).set(GearSlotInfo::LEVEL, 2);  // bonus 500: 5 %
    slot(4).calBaseStat();
    ASSERT_EQ(slot(4).get(GearSlotInfo::BONUS), 500);
    hero->calBaseStat(nullptr, 1.0f);
    const RXInteger hp = hero->get(PlayerInfo::HP), attack = hero->get(PlayerInfo::ATTACK),
                    defence = hero->get(PlayerInfo::DEFENCE);
    GearInfo& worn = profile()->getGear(4);
    worn.set(GearInfo::PRESENCE, 1);
    worn.set(GearInfo::HP, 1999);
    worn.set(GearInfo::ATTACK, 399);
    worn.set(GearInfo::DEFENCE, 19);
    hero->calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(hero->get(PlayerInfo::HP), hp + RXInteger(1999 + 99));
    EXPECT_EQ(hero->get(PlayerInfo::ATTACK), attack + RXInteger(399 + 19));
    EXPECT_EQ(hero->get(PlayerInfo::DEFENCE), defence + RXInteger(19));
}

// The icon painter shows level 0 as the first level, two digits wide.
class GearIconTest : public frametest::IconTest {};

TEST_F(GearIconTest, LevelZeroShowsAsLvZeroOne) {
    GearInfo gear;
    gear.set(GearInfo::PRESENCE, 1);
    gear.set(GearInfo::GEAR_LEVEL, 0);
    paint([&] { lobby->drawGearIcon(platform::Vec2(360, 600), &gear, 1.0f, 0, 1); });
    const std::vector<std::string> texts = driver->texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Lv.01"), texts.end());
}

}  // namespace
