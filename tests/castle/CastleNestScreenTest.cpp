/*
 * Drives the nest screen through simulated taps, the Back key and drawn frames, then checks the
 * nest, the log and the saved data behind it. Buttons are found by animation, row and frame, so a
 * test sees only what the latest frame drew. After a change in state a frame has to be drawn, or a
 * popup left to settle, before the new buttons can be looked up. Eggs are mostly placed straight
 * into the slots, which spares a test the feeding and the random roll.
 */
#include "castle/CastleBuildingScreenFixture.h"
#include "castle/EggInfo.h"
#include "castle/LobbyCastleDragonNest.h"
#include "growth/PetManager.h"
#include "player/PlayerBattleInfo.h"

namespace castlenestscreentest {
namespace {

// Fixture nest: food 300013 x 10 for one hour of feeding, two ads a day of 30 minutes each;
// eggs 700002 and 700003 hatch in two and four hours into dragon 710001.
constexpr int kRow = 18;
// Frames within row kRow that tell one button from another. The three egg frames, kWaiting to
// kHatched, must stay consecutive because slotFrame() tests them as a range.
constexpr int kFeed = 1, kFeeding = 2, kTakeEgg = 3, kEmpty = 4, kWaiting = 5, kHatching = 6, kHatched = 7;
constexpr int kHatch = 9, kClose = 11, kAd = 13, kTicket = 14;
constexpr int kFood = 300013;

// Opens the nest screen before each test and keeps a pointer to the nest, so a test can compare
// what is drawn with the data underneath.
class NestScreen : public castlescreens::BuildingScreenTest {
protected:
    void SetUp() override {
        BuildingScreenTest::SetUp();
        // The messages are looked up by these ids; the tests compare against the short texts given
        // here.
        useTexts({{1586, "Not enough food"}, {1853, "One at a time"}, {32, " min"}});
        nest = castle()->getDragonNestInfo();
        open(LobbyCastle::kStateDragonNest);
    }

    LobbyCastleDragonNest* screen() const { return static_cast<LobbyCastleDragonNest*>(hub->nestScreen); }
    RXAnimationInfo* ani() const { return screen()->menu2Ani; }
    const testsupport::ScreenDriver::Button* nestButton(int frame, int nth = 0) const {
        return button(ani(), kRow, frame, nth);
    }
    bool tapNest(int frame, int nth = 0) { return tap(ani(), kRow, frame, nth); }

    // Places an egg in the slot and destroys one already there, so older pointers to that slot
    // become invalid. The nest owns the egg; the returned pointer is good only while it stays in
    // its slot. The final frame makes the new button visible to the lookups.
    EggInfo* putEgg(int slot, int id, unsigned char state, long long secondsLeft = 0) {
        nest->eggs[slot] = std::make_unique<EggInfo>();
        EggInfo* egg = nest->eggs[slot].get();
        egg->eggId = id;
        // Needs eggId to be set first, as the egg's base values follow from its id.
        egg->calBaseStat();
        egg->state = state;
        // A waiting egg has no end time yet; it gets one when hatching starts.
        if (state != EggInfo::WAITING)
            egg->hatchEndTime = app::FTAddSec(app::FTGetNow(), static_cast<int>(secondsLeft));
        nest->checkUpgrade();
        driver->frame();
        return egg;
    }
    // The frame the slot's button was drawn with this frame; -1 when the slot has none.
    int slotFrame(int slot) const {
        int nth = 0;
        for (const auto& b : driver->buttons()) {
            if (b.anim != ani() || b.row != kRow || b.frame < kWaiting || b.frame > kHatched) continue;
            // Buttons placed left of the screen do not count as a slot.
            if (b.rect.origin.x < 0) continue;
            // Slots lie 250 apart, counted from x = 110: a centre at 610 gives (610 - 110) / 250 =
            // 2, the third slot.
            const int at = static_cast<int>((b.center().x - 110.0f) / 250.0f);
            if (at == slot) return b.frame;
            ++nth;
        }
        return -1;
    }

    static RXAnimationInfo* menu1() { return RXGraphics::Instance()->findAnimation("velmarch_menu1"); }

    CastleDragonNestInfo* nest = nullptr;
};

TEST_F(NestScreen, FeedingSpendsTheFoodAndTheReadyEggIsTakenIntoItsPopup) {
    EXPECT_EQ(driver->countTexts("DRAGON NEST"), 1);
    capture("nest_idle");
    // Too little food: the rule's message, nothing spent.
    hold(kFood, 9);
    ASSERT_TRUE(tapNest(kFeed));
    EXPECT_EQ(nest->state, CastleDragonNestInfo::IDLE);
    EXPECT_EQ(popup()->message, "Not enough food");
    closeBox();

    hold(kFood, 25);
    driver->frame();
    ASSERT_TRUE(tapNest(kFeed));
    EXPECT_EQ(nest->state, CastleDragonNestInfo::FEEDING);
    // 25 held less the 10 spent.
    EXPECT_EQ(held(kFood), 15);
    EXPECT_TRUE(saved("castle"));
    EXPECT_EQ(lastLog()["type"].asInt(), 12);
    EXPECT_TRUE(lastLog()["log"].isMember("START FEED"));
    driver->frame();
    EXPECT_NE(nestButton(kFeeding), nullptr);
    EXPECT_EQ(driver->countTexts("01:00:00"), 1);
    capture("nest_feeding");
    // While it feeds the button does nothing.
    ASSERT_TRUE(tapNest(kFeeding));
    EXPECT_EQ(held(kFood), 15);

    // A second past the end the button takes the egg, without a touch between.
    later(3601);
    driver->frame();
    ASSERT_NE(nestButton(kTakeEgg), nullptr);
    // Forgets the save made by the feeding, so the check below proves that taking the egg saves
    // too.
    NetDataManager::Instance()->reset();
    ASSERT_TRUE(tapNest(kTakeEgg));
    EXPECT_EQ(screen()->drawState, LobbyCastleDragonNest::POPUP_GET_EGG);
    ASSERT_NE(nest->getEgg(0), nullptr);
    // The popup points at the egg in the slot itself and holds no copy.
    EXPECT_EQ(screen()->popupEgg, nest->getEgg(0));
    EXPECT_EQ(nest->state, CastleDragonNestInfo::IDLE);
    EXPECT_TRUE(saved("castle"));
    // The egg is rolled at random, so the log is compared with whatever id landed in the slot.
    EXPECT_EQ(lastLog()["log"]["GET EGG"].asInt(), nest->getEgg(0)->eggId.getInt());
    settle();
    EXPECT_EQ(driver->countTexts("YOU GOT"), 1);
    capture("nest_get_egg");
    // A tap on the popup closes it.
    driver->tap(360, 700);
    settle();
    EXPECT_EQ(screen()->drawState, LobbyCastleDragonNest::POPUP_NONE);
    EXPECT_EQ(slotFrame(0), kWaiting);
    capture("nest_one_egg");
}

TEST_F(NestScreen, APopupBlocksTheFeedButtonTheSlotsTheHelpAndBack) {
    putEgg(0, 700002, EggInfo::WAITING);
    putEgg(2, 700003, EggInfo::WAITING);
    // Food for three feedings, so a feed button that reached the nest through the popup would
    // change both the state and the amount.
    hold(kFood, 30);
    driver->frame();
    ASSERT_EQ(slotFrame(0), kWaiting);
    // With two waiting eggs this takes the first button drawn, the one of slot 0.
    ASSERT_TRUE(tapNest(kWaiting));
    EXPECT_EQ(screen()->drawState, LobbyCastleDragonNest::POPUP_EGG_INFO);
    settle();
    capture("nest_egg_waiting");
    // Only the popup's own buttons are there.
    EXPECT_EQ(nestButton(kFeed), nullptr);
    EXPECT_EQ(nestButton(kWaiting), nullptr);
    EXPECT_EQ(button(hub->nestScreen ? menu1() : nullptr, 3, 8), nullptr);
    EXPECT_NE(nestButton(kHatch), nullptr);
    // On the third slot, a tap is the popup's outside: it closes, the slot opens nothing.
    driver->tap(610, 1150);
    settle();
    EXPECT_EQ(screen()->drawState, LobbyCastleDragonNest::POPUP_NONE);
    EXPECT_EQ(screen()->popupEgg, nullptr);
    EXPECT_EQ(nest->state, CastleDragonNestInfo::IDLE);
    EXPECT_EQ(held(kFood), 30);

    // Back closes only the popup; a second Back leaves for the map.
    ASSERT_TRUE(tapNest(kWaiting));
    settle();
    ASSERT_TRUE(driver->backKey());
    settle();
    EXPECT_EQ(screen()->drawState, LobbyCastleDragonNest::POPUP_NONE);
    EXPECT_EQ(hub->state, LobbyCastle::kStateDragonNest);
    ASSERT_TRUE(driver->backKey());
    driver->frame();
    EXPECT_EQ(hub->state, LobbyCastle::kStateHub);
}

TEST_F(NestScreen, HatchingStartsFromThePopupAndOneEggHatchesAtATime) {
    putEgg(0, 700002, EggInfo::WAITING);
    putEgg(1, 700003, EggInfo::WAITING);
    ASSERT_TRUE(tapNest(kWaiting));
    settle();
    ASSERT_TRUE(tapNest(kHatch));
    EXPECT_EQ(nest->getEgg(0)->state, EggInfo::HATCHING);
    EXPECT_TRUE(saved("castle"));
    // A tap outside the popup closes it, which brings the slot buttons back.
    driver->tap(20, 100);
    settle();
    // The second egg's popup saw an egg hatching when it was drawn: the message, no start.
    ASSERT_TRUE(tapNest(kWaiting));
    settle();
    ASSERT_TRUE(tapNest(kHatch));
    EXPECT_EQ(nest->getEgg(1)->state, EggInfo::WAITING);
    EXPECT_EQ(popup()->message, "One at a time");
}

TEST_F(NestScreen, AHatchingSlotTurnsHatchedInTheFirstFrameASecondPastItsEnd) {
    putEgg(1, 700002, EggInfo::HATCHING, 10);
    EXPECT_EQ(slotFrame(1), kHatching);
    EXPECT_EQ(driver->countTexts("00:00:10"), 1);
    // The game clock counts whole seconds: at the end the slot reads 00:00:00 and still hatches.
    later(10);
    driver->frame();
    EXPECT_EQ(slotFrame(1), kHatching);
    EXPECT_EQ(nest->getEgg(1)->state, EggInfo::HATCHING);
    EXPECT_EQ(driver->countTexts("00:00:00"), 1);
    // Only a full second past the end does the egg turn: 10 seconds still hatch, 11 do not.
    later(1);
    driver->frame();
    EXPECT_EQ(nest->getEgg(1)->state, EggInfo::HATCHED);
    // The state flips during the frame before; the slot's new button is read from this one.
    driver->frame();
    EXPECT_EQ(slotFrame(1), kHatched);
}

TEST_F(NestScreen, AnEggPopupLeftOpenClosesItselfWhenItsEggHatches) {
    putEgg(0, 700002, EggInfo::HATCHING, 60);
    ASSERT_TRUE(tapNest(kHatching));
    settle();
    EXPECT_NE(nestButton(kAd), nullptr);
    // The time stands twice, once in the slot and once in the popup.
    EXPECT_EQ(driver->countTexts("00:01:00"), 2);
    capture("nest_egg_hatching");
    // One second past the 60, the point at which the egg hatches and its popup has nothing left to
    // offer.
    later(61);
    settle();
    EXPECT_EQ(screen()->drawState, LobbyCastleDragonNest::POPUP_NONE);
    EXPECT_EQ(slotFrame(0), kHatched);
}

TEST_F(NestScreen, TakingTheDragonFromSlotOneKeepsTheEggsOfSlotsZeroAndTwo) {
    // The pointers are kept to show that the neighbours remain the same objects in the same slots;
    // taking an egg shifts nothing.
    EggInfo* first = putEgg(0, 700002, EggInfo::WAITING);
    putEgg(1, 700003, EggInfo::HATCHED);
    EggInfo* third = putEgg(2, 700002, EggInfo::WAITING);
    PetManager* pets = player()->getPlayerBattleInfo()->getPetManager();
    const std::size_t before = pets->pets.size();
    NetDataManager::Instance()->reset();
    ASSERT_EQ(slotFrame(1), kHatched);
    const testsupport::ScreenDriver::Button* hatched = nestButton(kHatched);
    ASSERT_NE(hatched, nullptr);
    driver->tapButton(*hatched);
    driver->frame();
    EXPECT_EQ(screen()->drawState, LobbyCastleDragonNest::POPUP_DRAGON);
    ASSERT_EQ(pets->pets.size(), before + 1);
    // The popup shows the pet that was just appended to the manager's list.
    EXPECT_EQ(screen()->popupPet, pets->pets.back().get());
    EXPECT_EQ(nest->getEgg(0), first);
    EXPECT_EQ(nest->getEgg(1), nullptr);
    EXPECT_EQ(nest->getEgg(2), third);
    EXPECT_TRUE(saved("castle"));
    EXPECT_EQ(lastLog()["type"].asInt(), 12);
    EXPECT_EQ(lastLog()["log"]["GET PET"].asInt(), 710001);
    settle();
    capture("nest_dragon");
    ASSERT_TRUE(driver->backKey());
    settle();
    EXPECT_EQ(screen()->drawState, LobbyCastleDragonNest::POPUP_NONE);
    EXPECT_EQ(countButtons(ani(), kRow, kEmpty), 0);  // an empty slot is no button
    EXPECT_EQ(slotFrame(1), -1);
}

TEST_F(NestScreen, TheAdCountReadsZeroOfTwoAfterTheDaysTwoAdsAndAThirdDoesNothing) {
    // Four hours less two ads of 30 minutes leave the three hours checked below, well away from
    // hatching.
    EggInfo* egg = putEgg(0, 700003, EggInfo::HATCHING, 4 * 3600);
    ASSERT_TRUE(tapNest(kHatching));
    settle();
    EXPECT_EQ(driver->countTexts("2/2"), 1);
    EXPECT_EQ(driver->countTexts("30 min"), 1);
    for (int i = 0; i < 2; ++i) {
        // Each view needs its own loaded ad, then the tap, then the end of the ad; the cut is
        // checked after that last step.
        loadAd();
        ASSERT_TRUE(tapNest(kAd));
        finishAd();
    }
    driver->frame();
    EXPECT_EQ(nest->adCount, 0);
    EXPECT_EQ(driver->countTexts("0/2"), 1);
    EXPECT_EQ(egg->getRemainTime(), 3 * 3600);
    // Cuts are logged as negative seconds: 30 minutes is -1800.
    EXPECT_EQ(lastLog()["log"]["USE AD"].asInt(), -1800);
    EXPECT_TRUE(saved("castle"));
    // An ad is ready again, so it is the used-up daily count that keeps the time unchanged.
    loadAd();
    ASSERT_TRUE(tapNest(kAd));
    finishAd();
    EXPECT_EQ(egg->getRemainTime(), 3 * 3600);
}

TEST_F(NestScreen, TimeTicketsCutTheHatchingThroughTheLobbysTicketPopup) {
    EggInfo* egg = putEgg(0, 700002, EggInfo::HATCHING, 7200);
    // Two tickets cut 600 seconds together, 300 each.
    hold(ItemInfo::TIME_TICKET, 2);
    ASSERT_TRUE(tapNest(kHatching));
    settle();
    ASSERT_TRUE(tapNest(kTicket));
    // The nest screen hands over to the lobby's popup, so the state to check is the lobby's and
    // not the screen's own.
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupReduceTicket);
    EXPECT_EQ(main()->reduceTicketTag, "CDT");
    settle();
    capture("nest_ticket_popup");
    ASSERT_TRUE(useTicketPopup());
    EXPECT_EQ(held(ItemInfo::TIME_TICKET), 0);
    EXPECT_EQ(egg->getRemainTime(), 7200 - 600);
    EXPECT_EQ(lastLog()["log"]["USE TICKET"].asInt(), -600);
    EXPECT_TRUE(saved("castle"));
    // With no ticket left the button does nothing.
    driver->frame();
    ASSERT_TRUE(tapNest(kTicket));
    EXPECT_EQ(main()->drawState, 0);
}

}  // namespace
}  // namespace castlenestscreentest
