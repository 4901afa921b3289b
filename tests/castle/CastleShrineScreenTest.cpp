/*
 * Taps the shrine screen's change, start and stop buttons and compares what is painted with the
 * shrine's state, the items held and the saves queued. The screen is opened after the shrine is
 * set up, and the tests set gold, jewels or level and paint a frame before they tap. Starting
 * swaps change and start for stop; stopping, or the end of the two hours, swaps them back.
 */
#include "castle/CastleBuildingScreenFixture.h"
#include "castle/LobbyCastleShrine.h"

namespace castleshrinescreentest {
namespace {

// Fixture shrine: levels 1 to 8, a start costs 400 gold (and counts 400 experience), a change
// 50 of item 300002; level 2 needs 300 experience for the next level; slots open at levels
// 1, 3, 5 and 7.
constexpr int kRow = 15;
constexpr int kChange = 8, kStart = 9, kStop = 10;

class ShrineScreen : public castlescreens::BuildingScreenTest {
protected:
    // The slot text and the shrine are ready before open() brings up the screen that paints them.
    void SetUp() override {
        BuildingScreenTest::SetUp();
        useTexts({{1277, "Opens at shrine level [num]"}});
        shrine = castle()->getShrineInfo();
        shrine->initShrine();
        open(LobbyCastle::kStateShrine);
    }

    LobbyCastleShrine* screen() const { return static_cast<LobbyCastleShrine*>(hub->shrineScreen); }
    RXAnimationInfo* ani() const { return screen()->menu1Ani; }
    bool offered(int frame) const { return button(ani(), kRow, frame) != nullptr; }
    bool tapShrine(int frame) { return tap(ani(), kRow, frame); }

    CastleShrineInfo* shrine = nullptr;
};

TEST_F(ShrineScreen, DuringAPeriodNeitherChangeNorStartIsOfferedAndStoppingBringsBothBack) {
    hold(ItemInfo::GOLD, 1000);
    driver->frame();
    EXPECT_TRUE(offered(kChange));
    EXPECT_TRUE(offered(kStart));
    EXPECT_FALSE(offered(kStop));
    EXPECT_EQ(driver->countTexts("0/100"), 1);
    EXPECT_EQ(driver->countTexts("Opens at shrine level 3"), 1);
    // Each price reads with its currency: the start's gold and the change's jewels beside them.
    EXPECT_EQ(driver->countTexts("400"), 1);
    EXPECT_EQ(driver->countTexts("GOLD"), 1);
    EXPECT_EQ(driver->countTexts("JEWEL"), 1);
    capture("shrine_idle");

    ASSERT_TRUE(tapShrine(kStart));
    EXPECT_EQ(shrine->shrineActive, 1);
    EXPECT_EQ(held(ItemInfo::GOLD), 600);
    EXPECT_TRUE(saved("castle_shrine"));
    driver->frame();
    EXPECT_FALSE(offered(kChange));
    EXPECT_FALSE(offered(kStart));
    EXPECT_TRUE(offered(kStop));
    EXPECT_EQ(driver->countTexts("02:00:00"), 1);
    capture("shrine_active");

    later(600);
    driver->frame();
    EXPECT_EQ(driver->countTexts("01:50:00"), 1);
    ASSERT_TRUE(tapShrine(kStop));
    EXPECT_EQ(shrine->shrineActive, 0);
    driver->frame();
    EXPECT_TRUE(offered(kChange));
    EXPECT_TRUE(offered(kStart));
    EXPECT_FALSE(offered(kStop));
    EXPECT_EQ(held(ItemInfo::GOLD), 600);  // nothing refunded
}

TEST_F(ShrineScreen, APeriodEndingWhileShownBringsTheButtonsBackAtTheNextFrame) {
    hold(ItemInfo::GOLD, 400);
    driver->frame();
    ASSERT_TRUE(tapShrine(kStart));
    later(2 * 3600);
    driver->frame();
    // Two frames leave one for the period to end and one for the buttons to return.
    driver->frame();
    EXPECT_EQ(shrine->shrineActive, 0);
    EXPECT_TRUE(offered(kStart));
}

TEST_F(ShrineScreen, ASlotOpenedByTheLevelOfAStartShowsItsAbilityOnTheNextFrame) {
    shrine->set(CastleShrineInfo::LEVEL, 2);
    // The new level's values are worked out before the start: level 2 needs 300, so the 400
    // experience of one start reaches level 3, where the second slot opens.
    shrine->calBaseStat();
    hold(ItemInfo::GOLD, 400);
    driver->frame();
    EXPECT_EQ(driver->countTexts("Opens at shrine level 3"), 1);
    ASSERT_TRUE(tapShrine(kStart));
    EXPECT_EQ(shrine->get(CastleShrineInfo::LEVEL), 3);
    CastleOneShrineInfo* second = shrine->getSlot(1);
    ASSERT_TRUE(second->isOpen());
    // A kind of -1 would mean a slot without an ability.
    ASSERT_GE(second->kind(), 0);
    driver->frame();
    EXPECT_EQ(driver->countTexts("Opens at shrine level 3"), 0);
    EXPECT_EQ(driver->countTexts(second->slotText), 1);
}

TEST_F(ShrineScreen, AtTheMaximumLevelTheBarReadsMax) {
    shrine->set(CastleShrineInfo::LEVEL, 8);
    // Leftover experience would show as a figure at lower levels; at level 8 the bar reads MAX
    // instead.
    shrine->set(CastleShrineInfo::EXP, 5);
    shrine->calBaseStat();
    driver->frame();
    EXPECT_EQ(driver->countTexts("MAX"), 1);
    EXPECT_EQ(driver->countTexts("Lv.8"), 1);
    capture("shrine_max");
}

TEST_F(ShrineScreen, AChangeWithoutThePriceHeldStillRunsTheRuleWhichRefuses) {
    hold(300002, 0);
    driver->frame();
    const int kind = shrine->getSlot(0)->kind();
    const int value = shrine->getSlot(0)->get(CastleOneShrineInfo::AMOUNT).getInt();
    // Clears earlier saves, so that a save found below can come from the tap alone.
    NetDataManager::Instance()->reset();
    ASSERT_TRUE(tapShrine(kChange));
    // Both kind and amount are compared, as a roll may land on the same kind again.
    EXPECT_EQ(shrine->getSlot(0)->kind(), kind);
    EXPECT_EQ(shrine->getSlot(0)->get(CastleOneShrineInfo::AMOUNT), value);
    EXPECT_FALSE(saved("castle_shrine"));
    hold(300002, 50);
    driver->frame();
    ASSERT_TRUE(tapShrine(kChange));
    // The new ability may equal the old one, so the spent price and the save prove the change.
    EXPECT_EQ(held(300002), 0);
    EXPECT_TRUE(saved("castle_shrine"));
}

}  // namespace
}  // namespace castleshrinescreentest
