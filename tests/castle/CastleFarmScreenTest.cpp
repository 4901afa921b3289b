// The castle farm screen played through the whole application on the sample animations and
// the fixture tables, under a pinned clock: plots, seeds, watering cans, the harvest, the two
// buildings and the farm tutorial.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "castle/CastleFarmInfo.h"
#include "castle/CastleManager.h"
#include "castle/LobbyCastle.h"
#include "castle/LobbyCastleFarm.h"
#include "frame/DialogueManager.h"
#include "frame/OverlayFixture.h"
#include "lobby/LobbyFixture.h"
#include "online/HivePlugin.h"
#include "player/ItemInfo.h"
#include "store/StoreManager.h"

namespace {

using testsupport::ScreenDriver;
using Button = ScreenDriver::Button;

constexpr int kRowFarm = LobbyCastleFarm::kRowFarm;
constexpr int kRowPopup = LobbyCastleFarm::kRowPopup;
constexpr int kFramePlotTouch = 11;
constexpr int kFrameWater = 1, kFramePlant = 8, kFrameHarvest = 10, kFrameLevelUp = 13, kFrameDone = 14;
constexpr int kFrameTicket = 15, kFrameAd = 16;
// The popup layer's box: row 13 of "popup", frame 2 its first (yes) and 3 its second button.
constexpr int kBoxRow = 13, kBoxYes = 2, kBoxNo = 3;

// The farm of the fixture tables ("farmtable", "seedtable", "storehousetable"): plots 0 and 1
// open at level 1, seed 0 grows 600 s, the storehouse holds 1,000 at level 1.
class FarmScreen : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        ScreenDriver::addSound("map_99.mp3");
        LobbyTest::SetUp();
        clock.clock().setStepMicros(0);  // exact shares of the growing time
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{
            {kYes, "Yes"},
            {kNo, "No"},
            {kOk, "OK"},
            {kSoon, "Soon"},
            {kLocked, "Locked: [desc]"},
            {LobbyCastleFarm::kTextPlotLocked, "Opens at Lv.[num]"},
            {LobbyCastleFarm::kTextSeedTitle, "Choose a seed"},
            {LobbyCastleFarm::kTextLevel, "Lv."},
            {LobbyCastleFarm::kTextHarvestOverflow, "Too much to store. Harvest?"},
            {LobbyCastleFarm::kTextRewardTitle, "Harvest"},
            {LobbyCastleFarm::kTextBuildingLocked, "Opens at farm Lv.[num]."},
            {LobbyCastleFarm::kTextStorehouseTitle, "Storehouse"},
            {LobbyCastleFarm::kTextWindmillTitle, "Windmill"},
            {1272, "Keeps the harvest"},
            {1273, "Speeds the harvest"},
            {1274, "Holds more of the harvest."},
            {1275, "Raises every yield."}});
        farm()->init();  // the buildings' names and descriptions from these texts
        CastleManager* c = player()->getCastleManager();
        c->castleOpen = 1;
        farm()->isOpen = 1;
        items()->init();  // a new account's counters
        hub = lobby()->lobbyCastle;
        ASSERT_NE(hub, nullptr);
        screen = dynamic_cast<LobbyCastleFarm*>(hub->farmScreen);
        ASSERT_NE(screen, nullptr) << "the hub hosts the farm screen";
        main()->setState(LobbyMain::kTabCastle);
        hub->doButtonMenu(LobbyCastle::kStateFarm);
        driver->frame();
        ASSERT_EQ(hub->state, LobbyCastle::kStateFarm);
        NetDataManager::Instance()->reset();
    }

    static CastleFarmInfo* farm() { return player()->getCastleManager()->getFarmInfo(); }
    static ItemInfo* items() { return player()->getItemInfo(); }
    static long long held(ItemInfo::ETYPE id) { return items()->get(id).getInt64(); }
    static CastleOneFarmInfo* plot(int j) { return farm()->plots[static_cast<std::size_t>(j)].get(); }
    static CastleFarmBuildingInfo* building(int b) { return farm()->buildings[static_cast<std::size_t>(b)].get(); }
    static _FILETIME inSeconds(long long s) { return app::FTAddSec(app::FTGetNow(), static_cast<int>(s)); }

    // Plot j growing seed kind with whole seconds left.
    void growing(int j, long long left, int kind = 0) {
        plot(j)->state = CastleOneFarmInfo::STATE_GROWING;
        plot(j)->seedIndex = static_cast<unsigned char>(kind);
        plot(j)->endTime = inSeconds(left);
    }
    void ripe(int j, int kind = 0) {
        plot(j)->state = CastleOneFarmInfo::STATE_RIPE;
        plot(j)->seedIndex = static_cast<unsigned char>(kind);
    }

    const Button* farmButton(int row, int frame, int nth = 0) const {
        return driver->findFrameButton(screen->menuAni1, row, frame, nth);
    }
    // Taps a button of the last frame, then lets a popup's motion run out.
    bool tap(const Button* b, int settle = 30) {
        if (!b || !b->enabled) return false;
        driver->tapButton(*b);
        driver->frames(settle);
        return true;
    }
    // A popup closing into the next one: both motions.
    static constexpr int kToNextPopup = 60;
    bool tapPlot(int nth) { return tap(farmButton(kRowFarm, kFramePlotTouch, nth)); }
    bool tapBox(int frame) { return tap(driver->findFrameButton(popup()->popupAni, kBoxRow, frame), kToNextPopup); }

    // The crop stage plot j shows: the height of its plants (0 bare soil), from the sample's
    // stalks (8 pixels wide) inside the plot.
    int stalkHeight(int j) {
        platform::Vec2 origin = screen->origin;
        const platform::Vec2 at = g->getObjPos(screen->menuAni1, kRowFarm, 10, j, &origin);
        int tallest = 0;
        for (const platform::DrawCommand& c : driver->drawList()) {
            const platform::Rect& r = c.screenRect;
            if (r.size.width != 8.0f || r.origin.x < at.x - 100 || r.origin.x > at.x + 100) continue;
            if (r.origin.y < at.y - 120 || r.origin.y > at.y + 70) continue;
            tallest = std::max(tallest, static_cast<int>(r.size.height));
        }
        return tallest;
    }
    // Whether plot j shows ripe fruit (18 by 16 pixels).
    bool fruitShown(int j) {
        platform::Vec2 origin = screen->origin;
        const platform::Vec2 at = g->getObjPos(screen->menuAni1, kRowFarm, 10, j, &origin);
        for (const platform::DrawCommand& c : driver->drawList()) {
            const platform::Rect& r = c.screenRect;
            if (r.size.width == 18.0f && r.size.height == 16.0f && std::abs(r.origin.x - at.x) < 100 &&
                std::abs(r.origin.y - at.y) < 120)
                return true;
        }
        return false;
    }

    // The red dot a button of the last frame carries at its top right corner.
    bool hasDot(const Button* b) const {
        if (!b) return false;
        const float x = b->rect.origin.x + b->rect.size.width, y = b->rect.origin.y;
        for (const platform::DrawCommand& c : driver->drawList()) {
            const float cx = c.screenRect.origin.x + c.screenRect.size.width / 2;
            const float cy = c.screenRect.origin.y + c.screenRect.size.height / 2;
            if (c.opacity > 0 && c.screenRect.size.width <= 40.0f && c.screenRect.size.width > 10.0f &&
                std::fabs(cx - x) < 3.0f && std::fabs(cy - y) < 3.0f)
                return true;
        }
        return false;
    }

    LobbyCastle* hub = nullptr;
    LobbyCastleFarm* screen = nullptr;
};

// --- Plots

TEST_F(FarmScreen, ACropShowsItsStageByTheShareOfItsGrowingTimeLeft) {
    // Seed 0 grows 600 s; the sample's stalks are 10 (young), 22 (half) and 28 (grown) high.
    struct Case {
        long long left;
        int height;
        bool fruit;
        const char* what;
    };
    for (const Case& c : {Case{480, 10, false, "80 % left"}, Case{420, 22, false, "exactly 70 %"},
                          Case{300, 22, false, "50 %"}, Case{180, 28, true, "exactly 30 %"},
                          Case{120, 28, true, "20 %"}}) {
        growing(0, c.left);
        driver->frame();
        EXPECT_EQ(stalkHeight(0), c.height) << c.what;
        EXPECT_EQ(fruitShown(0), c.fruit) << c.what;
    }
    // Still young while the planting plays: bare soil under the effect.
    growing(0, 480);
    plot(0)->isSeedEffect = 1;
    plot(0)->ticker.reset(1);
    driver->frame();
    EXPECT_EQ(stalkHeight(0), 0);
    capture("farm_overview_growing");
}

TEST_F(FarmScreen, AClosedPlotNamesItsOpeningLevelAndTakesNoTap) {
    driver->frame();
    EXPECT_EQ(driver->countTexts("Opens at Lv.2"), 1);
    EXPECT_EQ(driver->countTexts("Opens at Lv.5"), 1);
    EXPECT_NE(farmButton(kRowFarm, kFramePlotTouch, 1), nullptr);
    EXPECT_EQ(farmButton(kRowFarm, kFramePlotTouch, 2), nullptr) << "only plots 0 and 1 are open at level 1";
    platform::Vec2 origin = screen->origin;
    const platform::Vec2 closed = g->getObjPos(screen->menuAni1, kRowFarm, 10, 2, &origin);
    driver->tap(closed.x, closed.y);
    driver->frames(30);
    EXPECT_EQ(screen->drawState, LobbyCastleFarm::kPopupNone);
    capture("farm_overview");
}

TEST_F(FarmScreen, PlantingSpendsTheChosenSeedAndStartsTheCrop) {
    items()->set(ItemInfo::FARM_SEEDS, 2);
    ASSERT_TRUE(tapPlot(0));
    ASSERT_EQ(screen->drawState, LobbyCastleFarm::kPopupSeed);
    EXPECT_EQ(driver->countTexts("Choose a seed"), 1);
    // No kind chosen: the plant button does nothing, the popup stays.
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFramePlant)));
    EXPECT_EQ(screen->drawState, LobbyCastleFarm::kPopupSeed);
    // Kind 1 has no seed held: nothing either.
    ASSERT_TRUE(tap(farmButton(kRowPopup, 5, 1), 1));
    ASSERT_EQ(screen->selectedIndex, 1);
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFramePlant)));
    EXPECT_EQ(plot(0)->state, CastleOneFarmInfo::STATE_EMPTY);
    ASSERT_TRUE(tap(farmButton(kRowPopup, 5, 0), 1));
    capture("farm_popup_seeds");
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFramePlant)));
    EXPECT_EQ(screen->drawState, LobbyCastleFarm::kPopupNone);
    EXPECT_EQ(plot(0)->state, CastleOneFarmInfo::STATE_GROWING);
    EXPECT_EQ(plot(0)->getRemainTime(), 600);
    EXPECT_EQ(held(ItemInfo::FARM_SEEDS), 1);
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count("castle_farm"), 1u);
    EXPECT_EQ(driver->countTexts("00:10:00"), 1) << "the plot's time left";
}

TEST_F(FarmScreen, TheWateringPageStartsWithTheCansThatCoverTheTimeLeft) {
    struct Case {
        long long left;
        int perCan;
        int cans;
        int start;
        const char* shown;  // time left after the chosen cans
    };
    for (const Case& c : {Case{3600, 600, 6, 6, "00:00:00"}, Case{3600, 600, 8, 6, "00:00:00"},
                          Case{3600, 600, 4, 4, "00:20:00"}, Case{100, 60, 5, 2, "00:00:00"},
                          Case{120, 60, 5, 2, "00:00:00"}}) {
        farm()->wateringCanCutSec = c.perCan;
        items()->set(ItemInfo::FARM_CANS, c.cans);
        growing(0, c.left, 2);
        driver->frame();
        ASSERT_TRUE(tapPlot(0));
        ASSERT_EQ(screen->drawState, LobbyCastleFarm::kPopupGrowing);
        ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameWater), kToNextPopup));
        ASSERT_EQ(screen->drawState, LobbyCastleFarm::kPopupWateringCan) << c.left;
        EXPECT_EQ(screen->wateringCanCount, c.start) << c.left << " " << c.cans;
        EXPECT_EQ(driver->countTexts(c.shown), 1) << c.left << " " << c.cans;
        EXPECT_EQ(driver->countTexts(std::to_string(c.start) + "/ " + std::to_string(c.cans)), 1);
        if (c.left == 3600 && c.cans == 4) capture("farm_popup_watering");
        screen->doButtonHidePopup();
        driver->frames(30);
    }
}

TEST_F(FarmScreen, ThePlusButtonStopsOnceTheCansMoreThanCoverTheTime) {
    farm()->wateringCanCutSec = 60;
    items()->set(ItemInfo::FARM_CANS, 5);
    auto enabled = [&](int frame) {
        const Button* b = farmButton(LobbyCastleFarm::kRowWatering, frame);
        return b && b->enabled;
    };
    // 100 s left: 2 cans to start; a third would pass the end by more than a can, so the plus
    // button is gray and takes no tap, and the count stays.
    growing(0, 100, 2);
    driver->frame();
    ASSERT_TRUE(tapPlot(0));
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameWater), kToNextPopup));
    ASSERT_EQ(screen->wateringCanCount, 2);
    EXPECT_FALSE(enabled(3));
    EXPECT_TRUE(enabled(2));
    screen->doButtonWateringCanSetQuantity(1);
    EXPECT_EQ(screen->wateringCanCount, 2);
    screen->doButtonHidePopup();
    driver->frames(30);
    // 120 s left: 2 to start; 3 allowed (60 s past the end), 4 not.
    growing(0, 120, 2);
    driver->frame();
    ASSERT_TRUE(tapPlot(0));
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameWater), kToNextPopup));
    ASSERT_EQ(screen->wateringCanCount, 2);
    ASSERT_TRUE(tap(farmButton(LobbyCastleFarm::kRowWatering, 3), 1));
    EXPECT_EQ(screen->wateringCanCount, 3);
    EXPECT_FALSE(enabled(3));
    // The minus button goes down to 0, then is gray; 0 leaves the use button gray and inert.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tap(farmButton(LobbyCastleFarm::kRowWatering, 2), 1));
    EXPECT_EQ(screen->wateringCanCount, 0);
    EXPECT_FALSE(enabled(2));
    EXPECT_TRUE(enabled(3));
    EXPECT_EQ(farmButton(LobbyCastleFarm::kRowCanButtons, LobbyCastleFarm::kFrameCanUse), nullptr);
    // With every can held chosen, the plus button is gray too.
    items()->set(ItemInfo::FARM_CANS, 1);
    screen->doButtonWateringCanSetQuantity(1);
    driver->frame();
    EXPECT_EQ(screen->wateringCanCount, 1);
    EXPECT_FALSE(enabled(3));
}

TEST_F(FarmScreen, WateringThatCoversTheTimeLeftRipensThePlotAtOnce) {
    // 600 s left and 1,800 s a can (the fixture): one can, and the crop is ripe.
    items()->set(ItemInfo::FARM_CANS, 2);
    growing(0, 600);
    driver->frame();
    ASSERT_TRUE(tapPlot(0));
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameWater), kToNextPopup));
    ASSERT_EQ(screen->wateringCanCount, 1);
    ASSERT_TRUE(tap(farmButton(LobbyCastleFarm::kRowCanButtons, LobbyCastleFarm::kFrameCanUse)));
    EXPECT_EQ(screen->drawState, LobbyCastleFarm::kPopupNone);
    EXPECT_EQ(plot(0)->state, CastleOneFarmInfo::STATE_RIPE);
    EXPECT_EQ(held(ItemInfo::FARM_CANS), 1);
    EXPECT_EQ(screen->wateringCanCount, 0);
    // Saved with the end moved (before the ripening, which a load repeats).
    const Json::Value doc = NetDataManager::Instance()->pendingSaveData().at("castle_farm");
    EXPECT_EQ(doc["FARM"]["0"][2].asUInt64(), app::FT2ULL(plot(0)->endTime));
    EXPECT_LE(app::FT2ULL(plot(0)->endTime), app::FT2ULL(app::FTGetNow()));
    // The watering plays over the plot; a tap on it meanwhile is ignored.
    plot(0)->isWaterEffect = 1;
    plot(0)->ticker.reset(1);
    driver->frame();
    ASSERT_TRUE(tapPlot(0));
    EXPECT_EQ(screen->drawState, LobbyCastleFarm::kPopupNone);
}

TEST_F(FarmScreen, BackAndTheCastleButtonCloseAPopupBeforeTheyLeaveTheFarm) {
    // The header's counts change only when the header is rewritten; the counters every frame.
    items()->set(ItemInfo::FARM_SEEDS, 7);
    items()->set(ItemInfo::FARM_CANS, 4);
    driver->frame();
    EXPECT_EQ(driver->countTexts("4/5"), 1);
    EXPECT_FALSE(hasText("7")) << "the seeds as the farm's opening wrote them";
    ASSERT_TRUE(tapPlot(0));
    ASSERT_EQ(screen->drawState, LobbyCastleFarm::kPopupSeed);
    ASSERT_TRUE(driver->backKey());
    driver->frames(30);
    EXPECT_EQ(screen->drawState, LobbyCastleFarm::kPopupNone);
    EXPECT_EQ(hub->state, LobbyCastle::kStateFarm);
    EXPECT_TRUE(hasText("7")) << "closing rewrote the header";
    // Tapping outside closes it too.
    ASSERT_TRUE(tapPlot(0));
    driver->tap(20, 20);
    driver->frames(30);
    EXPECT_EQ(screen->drawState, LobbyCastleFarm::kPopupNone);
    // The castle button's entry (a popup covers the bar; quests and events call it): first the
    // popup, then back to the castle map.
    ASSERT_TRUE(tapPlot(0));
    EXPECT_EQ(barButton(LobbyMain::kBarCastle), nullptr) << "the popup takes every touch";
    main()->doButtonMainMenu(LobbyMain::kBarCastle);
    driver->frames(30);
    EXPECT_EQ(screen->drawState, LobbyCastleFarm::kPopupNone);
    EXPECT_EQ(hub->state, LobbyCastle::kStateFarm);
    ASSERT_TRUE(tapBar(LobbyMain::kBarCastle));
    EXPECT_EQ(hub->state, LobbyCastle::kStateHub);
    // Opened again with a popup left open: none at once.
    hub->doButtonMenu(LobbyCastle::kStateFarm);
    driver->frame();
    screen->doButtonSelectOneFarm(plot(0));
    hub->setState(LobbyCastle::kStateHub);
    hub->doButtonMenu(LobbyCastle::kStateFarm);
    EXPECT_EQ(screen->drawState, LobbyCastleFarm::kPopupNone);
    EXPECT_EQ(screen->selectedIndex, -1);
}

// --- Harvest

TEST_F(FarmScreen, AHarvestPastTheStorehouseAsksFirstAndPaysWhatFits) {
    // 900 held, a storehouse of 1,000 and a yield of 150: the question; yes pays 100.
    farm()->seeds[0]->baseYield = 150;
    items()->set(ItemInfo::FARM_HARVEST, 900);
    ripe(0);
    driver->frame();
    ASSERT_TRUE(tapPlot(0));
    ASSERT_EQ(screen->drawState, LobbyCastleFarm::kPopupRipe);
    capture("farm_popup_ripe");
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameHarvest), kToNextPopup));
    EXPECT_EQ(driver->countTexts("Too much to store. Harvest?"), 1);
    capture("farm_harvest_question");
    // No: nothing changes.
    ASSERT_TRUE(tapBox(kBoxNo));
    EXPECT_EQ(plot(0)->state, CastleOneFarmInfo::STATE_RIPE);
    EXPECT_EQ(held(ItemInfo::FARM_HARVEST), 900);
    // Again, yes: 100 produce and the whole 150 as experience (the farm reaches level 2 at 100).
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameHarvest), kToNextPopup));
    const Button* yes = driver->findFrameButton(popup()->popupAni, kBoxRow, kBoxYes);
    ASSERT_NE(yes, nullptr);
    driver->tapButton(*yes);
    // The box's action runs when its close motion ends.
    ASSERT_TRUE(driver->runUntil([] { return plot(0)->state == CastleOneFarmInfo::STATE_EMPTY; },
                                 std::chrono::seconds(60)));
    EXPECT_EQ(screen->isFarmLevelUp, 1) << "the level-up plays over the bar";
    driver->frames(4);
    capture("farm_level_up");
    EXPECT_EQ(held(ItemInfo::FARM_HARVEST), 1000);
    EXPECT_EQ(plot(0)->state, CastleOneFarmInfo::STATE_EMPTY);
    EXPECT_EQ(farm()->get(CastleFarmInfo::LEVEL).getInt(), 2);
    EXPECT_EQ(farm()->get(CastleFarmInfo::EXP).getInt(), 50);
    driver->frames(60);
    EXPECT_EQ(screen->isFarmLevelUp, 0) << "played once";
    ASSERT_EQ(lobby()->buyRewards.rewards.size(), 1u);
    EXPECT_EQ(lobby()->buyRewards.rewards[0]->amount.get().getInt64(), 100);
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count("castle_farm"), 1u);
    capture("farm_harvest_reward");
}

TEST_F(FarmScreen, AFullStorehouseGrantsNothingYetEmptiesThePlot) {
    items()->set(ItemInfo::FARM_HARVEST, 1000);
    ripe(0);
    driver->frame();
    ASSERT_TRUE(tapPlot(0));
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameHarvest), kToNextPopup));
    ASSERT_TRUE(tapBox(kBoxYes));
    EXPECT_EQ(held(ItemInfo::FARM_HARVEST), 1000);
    EXPECT_EQ(plot(0)->state, CastleOneFarmInfo::STATE_EMPTY);
    ASSERT_EQ(lobby()->buyRewards.rewards.size(), 1u) << "the reward popup still opens";
    EXPECT_EQ(lobby()->buyRewards.rewards[0]->amount.get().getInt64(), 0);
    EXPECT_EQ(farm()->get(CastleFarmInfo::LEVEL).getInt(), 2) << "the whole yield counts as experience";
}

TEST_F(FarmScreen, AnUnripePlotIsNeverHarvested) {
    // The tutorial presses the harvest whatever the plot's state: a growing crop pays nothing.
    growing(0, 300);
    screen->selectFarm = plot(0);
    screen->doButtonHarvest();
    driver->frames(30);
    EXPECT_EQ(plot(0)->state, CastleOneFarmInfo::STATE_GROWING);
    EXPECT_EQ(held(ItemInfo::FARM_HARVEST), 0);
    EXPECT_EQ(farm()->get(CastleFarmInfo::EXP).getInt(), 0);
    EXPECT_TRUE(lobby()->buyRewards.rewards.empty());
    EXPECT_FALSE(popup()->isOpen);
    // One whose time ran out this frame ripens first and is paid.
    growing(0, 0);
    screen->doButtonHarvest();
    EXPECT_EQ(plot(0)->state, CastleOneFarmInfo::STATE_EMPTY);
    EXPECT_EQ(held(ItemInfo::FARM_HARVEST), 100);
}

// --- Buildings

TEST_F(FarmScreen, TheBuildingPopupShowsEachPowerInItsOwnForm) {
    // The windmill opens at farm level 2.
    driver->frame();
    EXPECT_EQ(building(1)->get(CastleFarmBuildingInfo::LEVEL).getInt(), 0);
    ASSERT_NE(farmButton(kRowFarm, 4), nullptr);
    ASSERT_TRUE(tap(farmButton(kRowFarm, 4), kToNextPopup));
    EXPECT_EQ(driver->countTexts("Opens at farm Lv.2."), 1) << "the closed windmill's notice";
    EXPECT_EQ(screen->drawState, LobbyCastleFarm::kPopupNone);
    EXPECT_EQ(driver->countTexts("LOCKED"), 1);
    capture("farm_building_locked");
    closeBox();

    farm()->set(CastleFarmInfo::LEVEL, 2);
    farm()->calBaseStat();
    building(0)->set(CastleFarmBuildingInfo::POWER, 12000);
    driver->frame();
    ASSERT_TRUE(tap(farmButton(kRowFarm, 3)));
    ASSERT_EQ(screen->drawState, LobbyCastleFarm::kPopupBuilding);
    EXPECT_GE(driver->countTexts("12,000"), 1);
    screen->doButtonHidePopup();
    driver->frames(30);
    ASSERT_TRUE(tap(farmButton(kRowFarm, 5)));
    EXPECT_EQ(driver->countTexts("+15.5%"), 2) << "the current power, and again beside the next";
    EXPECT_EQ(driver->countTexts("+20.0%"), 1) << "level 2's";
    capture("farm_popup_windmill");
    screen->doButtonHidePopup();
    driver->frames(30);

    // At the maximum level: "MAX", the current power again, no button of any kind.
    building(1)->set(CastleFarmBuildingInfo::LEVEL, 3);
    building(1)->calBaseStat();
    driver->frame();
    ASSERT_TRUE(tap(farmButton(kRowFarm, 5)));
    EXPECT_EQ(driver->countTexts("MAX"), 2) << "the next level's mark and frame 18";
    EXPECT_EQ(driver->countTexts("+25.0%"), 2);
    for (int f : {kFrameLevelUp, kFrameDone, kFrameTicket, kFrameAd}) EXPECT_EQ(farmButton(kRowPopup, f), nullptr) << f;
    capture("farm_popup_building_max");
}

TEST_F(FarmScreen, TicketsShortenALevelUpAndTwoFinishIt) {
    CastleFarmBuildingInfo* store = building(0);
    store->set(CastleFarmBuildingInfo::DURATION, 600);
    driver->frame();
    ASSERT_TRUE(tap(farmButton(kRowFarm, 3)));
    // The level-up's dot is on exactly when the material covers the cost (2).
    for (auto [material, dot] : {std::pair{0, false}, std::pair{1, false}, std::pair{2, true}, std::pair{3, true}}) {
        items()->set(ItemInfo::FARM_LEVEL_MATERIAL, material);
        driver->frame();
        EXPECT_EQ(hasDot(farmButton(kRowPopup, kFrameLevelUp)), dot) << material;
    }
    // Too little material: nothing happens.
    items()->set(ItemInfo::FARM_LEVEL_MATERIAL, 1);
    driver->frame();
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameLevelUp), 1));
    EXPECT_EQ(store->state, CastleFarmBuildingInfo::STATE_IDLE);
    EXPECT_EQ(held(ItemInfo::FARM_LEVEL_MATERIAL), 1);
    items()->set(ItemInfo::FARM_LEVEL_MATERIAL, 2);
    driver->frame();
    capture("farm_popup_storehouse");
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameLevelUp), 1));
    ASSERT_EQ(store->state, CastleFarmBuildingInfo::STATE_LEVELLING);
    EXPECT_EQ(held(ItemInfo::FARM_LEVEL_MATERIAL), 0);
    EXPECT_EQ(store->getRemainTime(), 600);

    // One ticket: 300 s earlier, still running.
    items()->set(ItemInfo::TIME_TICKET, 1);
    driver->frame();
    capture("farm_popup_levelling");
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameTicket)));
    ASSERT_EQ(main()->drawState, LobbyMain::kPopupReduceTicket);
    EXPECT_EQ(main()->reduceTicketTag, "CFT");
    capture("farm_ticket_popup");
    ASSERT_TRUE(tap(farmButton(LobbyCastleFarm::kRowCanButtons, LobbyCastleFarm::kFrameCanUse)));
    EXPECT_EQ(store->getRemainTime(), 300);
    EXPECT_EQ(store->state, CastleFarmBuildingInfo::STATE_LEVELLING);
    EXPECT_EQ(items()->getAmount(ItemInfo::TIME_TICKET), 0);

    // Two more on a fresh 600 s: finished at once, the completion offered.
    store->endTime = inSeconds(600);
    items()->set(ItemInfo::TIME_TICKET, 2);
    driver->frame();
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameTicket)));
    ASSERT_TRUE(tap(farmButton(LobbyCastleFarm::kRowCanButtons, LobbyCastleFarm::kFrameCanUse)));
    EXPECT_EQ(store->state, CastleFarmBuildingInfo::STATE_FINISHED);
    ASSERT_NE(farmButton(kRowPopup, kFrameDone), nullptr);
    EXPECT_EQ(farmButton(kRowPopup, kFrameTicket), nullptr);

    // The completion: level 2 with its power, the texts rewritten, the effect once.
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameDone), 1));
    EXPECT_EQ(store->get(CastleFarmBuildingInfo::LEVEL).getInt(), 2);
    EXPECT_EQ(store->get(CastleFarmBuildingInfo::POWER).getInt(), 2000);
    EXPECT_EQ(store->state, CastleFarmBuildingInfo::STATE_IDLE);
    EXPECT_EQ(screen->isBuildingLevelUp, 1);
    EXPECT_GE(driver->countTexts("Lv.3"), 1) << "the next level";
    driver->frames(120);
    EXPECT_EQ(screen->isBuildingLevelUp, 0) << "played once";
}

TEST_F(FarmScreen, AnAdTakesWholeSecondsOfItsCutOffTheLevelUp) {
    CastleFarmBuildingInfo* store = building(0);
    store->state = CastleFarmBuildingInfo::STATE_LEVELLING;
    store->endTime = inSeconds(3600);
    farm()->adCutSec = 1800.9f;
    farm()->adCount = 2;
    farm()->maxAdCount = 3;
    // The ad-free pass: the ad's action runs at once.
    StoreManager* passes = player()->getStoreManager();
    passes->timePassAddTime(0, 30);
    ASSERT_TRUE(passes->getTimePassActivation(0));
    driver->frame();
    ASSERT_TRUE(tap(farmButton(kRowFarm, 3)));
    EXPECT_EQ(driver->countTexts("2/3"), 1);
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameAd), 1));
    EXPECT_EQ(store->getRemainTime(), 1800);
    EXPECT_EQ(farm()->adCount, 1);
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameAd), 1));
    EXPECT_EQ(farm()->adCount, 0);
    EXPECT_EQ(store->state, CastleFarmBuildingInfo::STATE_FINISHED) << "the second ad passes the end";
    // None left: the button does nothing.
    store->state = CastleFarmBuildingInfo::STATE_LEVELLING;
    store->endTime = inSeconds(3600);
    driver->frame();
    ASSERT_TRUE(tap(farmButton(kRowPopup, kFrameAd), 1));
    EXPECT_EQ(store->getRemainTime(), 3600);
}

// --- The tutorial

TEST_F(FarmScreen, TheFarmTutorialPlantsWatersAndHarvestsOnAFreshAccount) {
    // Sixteen rows: the lesson's presses at rows 3, 4, 9, 10, 12, 14 and 15, short waits between.
    std::vector<frametest::Row> rows(16, frametest::step(DialogueManager::kStepWait, 0, 0, 100));
    for (int r : {3, 4, 9, 10, 12, 14, 15}) rows[static_cast<std::size_t>(r)] = frametest::step(DialogueManager::kStepAction);
    testsupport::writeTable(paths.resourceRoot() + "res/Data/tutorial21_en.dat", frametest::tutorialTable(rows));
    ripe(0, 2);  // whatever the plot held, the lesson starts on bare soil
    items()->set(ItemInfo::FARM_SEEDS, 0);
    items()->set(ItemInfo::FARM_CANS, 0);
    frametest::ScopedOverlay overlay;
    DialogueManager* d = DialogueManager::Instance();
    d->init(21, 1);
    int ended = 0;
    d->setPostAction([&ended] { ++ended; });
    auto press = [&](int row, const char* picture = nullptr) {
        ASSERT_TRUE(driver->runUntil([&] { return d->stepIndex == row && d->state == DialogueManager::kStepAction; },
                                     std::chrono::seconds(60)));
        driver->frames(picture ? 40 : 1);  // the pointer on its way, the popup open
        if (picture) capture(picture);
        const Button* b = driver->findButton(DialogueManager::kRowStepButton, 0, d->dialogueAni);
        ASSERT_NE(b, nullptr) << row;
        driver->tapButton(*b);
    };
    press(3);
    EXPECT_EQ(screen->drawState, LobbyCastleFarm::kPopupSeed);
    EXPECT_EQ(held(ItemInfo::FARM_SEEDS), 1) << "one seed granted";
    press(4);  // the seed card
    EXPECT_EQ(screen->selectedIndex, 0);
    EXPECT_EQ(d->stepIndex, 4);
    driver->frame();
    const Button* plant = driver->findButton(DialogueManager::kRowStepButton, 0, d->dialogueAni);
    ASSERT_NE(plant, nullptr);
    driver->tapButton(*plant);
    EXPECT_EQ(plot(0)->state, CastleOneFarmInfo::STATE_GROWING);
    EXPECT_EQ(held(ItemInfo::FARM_SEEDS), 0);
    press(9);
    driver->frames(30);
    EXPECT_EQ(screen->drawState, LobbyCastleFarm::kPopupGrowing);
    press(10);
    driver->frames(30);
    EXPECT_EQ(screen->drawState, LobbyCastleFarm::kPopupWateringCan);
    EXPECT_EQ(screen->wateringCanCount, 1) << "two cans granted, one covers the 600 s";
    press(12, "farm_tutorial_watering");
    EXPECT_EQ(plot(0)->state, CastleOneFarmInfo::STATE_RIPE);
    driver->frames(60);  // the watering plays out
    press(14);
    driver->frames(30);
    EXPECT_EQ(screen->drawState, LobbyCastleFarm::kPopupRipe);
    press(15);
    EXPECT_EQ(plot(0)->state, CastleOneFarmInfo::STATE_EMPTY);
    EXPECT_EQ(held(ItemInfo::FARM_HARVEST), 100);
    ASSERT_TRUE(driver->runUntil([&] { return ended == 1; }, std::chrono::seconds(60)));
}

}  // namespace
