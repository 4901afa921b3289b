// The tower tab as a player meets it: the whole application on the sample animations and the
// fixture tables (three floors, three goods, six bands), logged in, the tab opened from the
// lobby's tower button; the ladder, the health, the unit slots, the start and ranking buttons,
// the battle bar, and the unit, rank-band and shop popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/GameManager.h"
#include "engine/RXUtil.h"
#include "frame/FrameFixture.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/InfinityTowerManager.h"
#include "modes/LobbyInfinityTower.h"
#include "online/HttpManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"
#include "support/SaveQueue.h"

namespace {

using T = LobbyInfinityTower;

class TowerTab : public frametest::FrameTest {
protected:
    void SetUp() override {
        frametest::dropLeftoverApplication();
        copyFixtureTables();
        start();
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{{kYes, "Yes"},
                                                                                            {kNo, "No"},
                                                                                            {kOk, "OK"},
                                                                                            {66, " - buy it?"},
                                                                                            {836, "Not enough items."},
                                                                                            {1717, "[day]d [hour]h"},
                                                                                            {1718, "[hour]h [min]m [sec]s"},
                                                                                            {1762, "Resets in"}});
        enterLobby();
        at(2026, 1, 1, 9, 0, 0);  // a Thursday morning, far from the midnight pause
        tower()->init();
        tower()->open = 1;
        tower()->seasonEnd = app::FTSetTime(2026, 1, 8, 0, 0, 0);
        NetDataManager::Instance()->reset();
        driver->frame();
    }
    void TearDown() override {
        stop();
        UserDataManager::resetInstance();
    }

    static UserDataManager* state() { return UserDataManager::Instance(); }
    static InfinityTowerManager* tower() { return state()->getInfinityTowerManager(); }
    T* tab() const { return lobby()->lobbyInfinityTower; }
    LobbyMain* main() const { return lobby()->lobbyMain; }
    void at(int y, int mo, int d, int h, int mi, int s) {
        clock.clock().setMicros(testsupport::deviceMicros(y, mo, d, h, mi, s));
    }
    static Json::Value pending(const std::string& name) { return testsupport::pendingSave(name); }

    // The lobby's tower button: the header shows it only for a tower content with its days, which the fixture's
    // contents table lacks, so its action is run as its tap would.
    void openTab() {
        main()->doButtonInfinityTower();
        driver->advance(0.3f);
        ASSERT_EQ(main()->state, LobbyMain::kTabInfinityTower);
    }
    const testsupport::ScreenDriver::Button* button(int frame) const {
        return driver->findFrameButton(tab()->eventAni, T::kMainRow, frame);
    }
    bool canTap(int frame) const {
        const auto* b = button(frame);
        return b && b->enabled;
    }
    bool tapFrame(int frame) {
        if (!canTap(frame)) return false;
        driver->tapButton(*button(frame));
        driver->frame();
        return true;
    }
    bool shows(const std::string& t) const { return hasText(t); }
    // A text drawn inside the clip in force (the ladder draws the floors just outside its window clipped).
    bool visible(const std::string& t) const {
        for (const auto& c : driver->drawList()) {
            if (c.kind != platform::DrawCommand::Kind::Label || c.text != t) continue;
            if (!c.clipEnabled) return true;
            const float y = g->height - (c.screenRect.origin.y + c.screenRect.size.height / 2);  // y from the bottom
            if (y >= c.clipRect.origin.y && y <= c.clipRect.origin.y + c.clipRect.size.height) return true;
        }
        return false;
    }
    int count(const std::string& t) const {
        const auto all = driver->texts();
        return static_cast<int>(std::count(all.begin(), all.end(), t));
    }
    void tapAt(platform::Vec2 p) { driver->tap(p.x, p.y); }
    void tapClose() {
        const auto* close = driver->findFrameButton(tab()->eventAni, T::kUnitPopupRow, T::kCloseFrame);
        ASSERT_NE(close, nullptr);
        driver->tapButton(*close);
    }
    void capture(const std::string& name) { ASSERT_TRUE(driver->writePicture(name)); }

    // Owned units of kind 2 with ids from 2001, after the units the player has already; returns
    // how many tower candidates there were before.
    int addOwnedUnits(int n) {
        auto& list = state()->getPlayerBattleInfo()->getUnitList();
        int before = 0;
        for (auto& unit : list)
            if (unit->kind() == T::kUnitKind && unit->getInt(0) != T::kGodWeaponId && unit->isHave()) ++before;
        for (int i = 0; i < n; ++i) {
            auto unit = std::make_unique<PlayerInfo>();
            unit->set(0, 2001 + i);
            unit->set(PlayerInfo::KIND, 2);
            unit->level = 1;
            list.push_back(std::move(unit));
        }
        return before;
    }
};

TEST_F(TowerTab, TheFirstFloorCarriesTheHeroAndTheOthersWait) {
    openTab();
    driver->frame();
    // The floor above the hero's comes first: floor "3" is above the view.
    for (const char* label : {"1", "2", "0"}) EXPECT_TRUE(visible(label)) << label;
    EXPECT_FALSE(visible("3"));
    EXPECT_EQ(tab()->scrollTop, 1);
    EXPECT_EQ(count("CLEAR"), 0);
    EXPECT_TRUE(canTap(T::kStartFrame));
    EXPECT_TRUE(canTap(T::kRankingFrame));
    EXPECT_TRUE(canTap(T::kRankRewardFrame));
    // Each floor's first reward with its amount.
    const InfinityTowerStageInfo& first = *tower()->floors[0];
    if (first.rewardCount > 0) {
        EXPECT_TRUE(shows("x" + RXUtil::addComma(first.rewards[0].amount.str())));
    }
    capture("tower-tab");

    // Every floor won: each carries its mark and the start button is greyed.
    tower()->floor = 3;
    tab()->setScroll(0);
    driver->frame();
    EXPECT_EQ(tab()->scrollTop, 0);
    EXPECT_EQ(count("CLEAR"), 3);
    ASSERT_NE(button(T::kStartFrame), nullptr);
    EXPECT_FALSE(canTap(T::kStartFrame));
    EXPECT_TRUE(shows("3"));
    capture("tower-tab-cleared");

    // Back returns to the main tab.
    EXPECT_TRUE(tapFrame(T::kBackFrame));
    EXPECT_EQ(main()->state, 1);
}

// A ladder longer than its window: a drag moves it, up to its top floor, and the taps stay with the ladder's window.
TEST_F(TowerTab, TheLadderDragsThroughAllItsFloors) {
    auto& floors = tower()->floors;
    while (floors.size() < 12) {
        auto more = std::make_unique<InfinityTowerStageInfo>(*floors.back());
        more->floor = static_cast<std::int16_t>(floors.size());
        floors.push_back(std::move(more));
    }
    openTab();
    driver->frame();
    // The floor above the hero's at the top: floors 2 and 1, and nothing higher.
    EXPECT_EQ(tab()->scrollTop, 10);
    EXPECT_TRUE(visible("1"));
    EXPECT_TRUE(visible("2"));
    EXPECT_FALSE(visible("3"));
    capture("tower-ladder-start");

    // Dragging down brings the higher floors in from above.
    const float x = g->centerX - 150.0f * g->scale;
    const float y = tab()->floorScroll.windowY + 60.0f * g->scale;
    driver->drag(platform::Vec2(x, y), platform::Vec2(x, y + 5.0f * tab()->itemHeight), 10);
    driver->advance(1.0f);
    EXPECT_LT(tab()->scrollTop, 10);
    EXPECT_TRUE(visible("6"));
    EXPECT_EQ(main()->state, LobbyMain::kTabInfinityTower) << "a drag is no tap";
    capture("tower-ladder-dragged");

    // Far down: the list stops at the top floor, which is then at the top of the window.
    for (int i = 0; i < 3; ++i) {
        driver->drag(platform::Vec2(x, y), platform::Vec2(x, y + 6.0f * tab()->itemHeight), 10);
        driver->advance(1.0f);
    }
    EXPECT_EQ(tab()->scrollTop, 0);
    EXPECT_TRUE(visible("12"));
    EXPECT_NEAR(tab()->floorScroll.shown, tab()->floorScroll.origin, 1.0f);
}

TEST_F(TowerTab, TheHealthShowsOneDecimalAndABarCutToItsShare) {
    tower()->heroHealth = 6543;
    openTab();
    driver->frame();
    EXPECT_TRUE(shows("65.4%"));
    const float bar = 240.0f * 0.6543f * g->scale;
    const bool cut = std::any_of(driver->drawList().begin(), driver->drawList().end(), [&](const auto& c) {
        return c.clipEnabled && std::abs(c.clipRect.size.width - bar) < 0.5f;
    });
    EXPECT_TRUE(cut);
}

TEST_F(TowerTab, AroundMidnightStartAndRankingOnlyShowThePopup) {
    openTab();
    at(2026, 1, 1, 23, 55, 0);
    driver->frame();
    EXPECT_TRUE(tapFrame(T::kStartFrame));
    EXPECT_TRUE(popup()->isOpen);
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 0);
    popup()->reset();
    driver->frame();
    EXPECT_TRUE(tapFrame(T::kRankingFrame));
    EXPECT_TRUE(popup()->isOpen);
    EXPECT_EQ(state()->getHttpManager()->startedRuns(), 0);

    at(2026, 1, 2, 0, 11, 0);
    popup()->reset();
    driver->frame();
    EXPECT_TRUE(tapFrame(T::kStartFrame));
    EXPECT_FALSE(popup()->isOpen);
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 21);
}

TEST_F(TowerTab, AFloorsBattleShowsItsRewardsAndEscapesOnlyWhileFighting) {
    openTab();
    EXPECT_TRUE(tapFrame(T::kStartFrame));
    ASSERT_EQ(GameManager::Instance()->stageInfo.battleMode, 21);
    driver->frame();
    // No main view while the floor is fought: the battle bar instead.
    EXPECT_EQ(button(T::kStartFrame), nullptr);
    const auto* escape = driver->findFrameButton(tab()->menuAni, T::kBattleBarRow, 2);
    if (GameManager::Instance()->state != GameManager::kStatePlaying) {
        EXPECT_TRUE(!escape || !escape->enabled);
    }
    // Once the fight runs, escape takes taps.
    ASSERT_TRUE(driver->runUntil(
        [&] {
            const auto* e = driver->findFrameButton(tab()->menuAni, T::kBattleBarRow, 2);
            return e && e->enabled;
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(GameManager::Instance()->state, GameManager::kStatePlaying);
    const InfinityTowerStageInfo& floor = *tower()->floors[0];
    ASSERT_GT(floor.rewardCount, 0);
    for (int i = 0; i < std::min<int>(floor.rewardCount, 3); ++i)
        EXPECT_TRUE(shows(floor.rewards[i].amount.str())) << floor.rewards[i].amount.str();
    capture("tower-battle");
}

TEST_F(TowerTab, AUnitNoLongerOwnedDrawsNothingAndTakesNoTap) {
    addOwnedUnits(1);
    tower()->towerUnits = {2001, 2999};
    openTab();
    driver->frame();
    // Slot 1: an invisible button over the owned unit; slot 2: neither button nor "+".
    EXPECT_NE(driver->findFrameButton(tab()->eventAni, T::kMainRow, T::kUnitSlotFrame), nullptr);
    EXPECT_EQ(driver->findFrameButton(tab()->eventAni, T::kMainRow, T::kUnitSlotFrame + 1), nullptr);
    EXPECT_EQ(count("+"), 0);

    tower()->towerUnits = {0, 0};
    driver->frame();
    EXPECT_EQ(count("+"), 2);
    EXPECT_TRUE(canTap(T::kUnitSlotFrame + 1));
}

TEST_F(TowerTab, TheUnitPopupPopsCandidatesInAndFillsAndEmptiesTheSlots) {
    auto& list = state()->getPlayerBattleInfo()->getUnitList();
    const int first = addOwnedUnits(8);
    list[list.size() - 5]->level = 0;     // 2004 not owned
    list[list.size() - 4]->set(0, 1029);  // the god weapon
    auto extra = std::make_unique<PlayerInfo>();
    extra->set(0, 2100);
    extra->set(PlayerInfo::KIND, 2);
    extra->level = 1;
    list.push_back(std::move(extra));
    openTab();
    driver->frame();
    ASSERT_TRUE(tapFrame(T::kUnitSlotFrame));
    ASSERT_EQ(tab()->drawState, T::kUnitPopup);
    ASSERT_EQ(tab()->candidates.size(), static_cast<std::size_t>(first + 7));
    if (first == 0) {
        EXPECT_EQ((tab()->candidates.size() + 4) / 5, 2u);  // two rows
    }
    tab()->stepSeconds = 0.13f;
    EXPECT_EQ(tab()->candidateSize(7), 0.0f);
    tab()->stepSeconds = 0.15f;
    EXPECT_GT(tab()->candidateSize(7), 0.0f);
    EXPECT_FLOAT_EQ(tab()->candidateSize(0), 1.05f);

    driver->advance(0.5f);
    capture("tower-units");
    tapAt(tab()->candidatePos(first));
    tapAt(tab()->candidatePos(first + 1));
    EXPECT_EQ(tower()->towerUnits[0], 2001);
    EXPECT_EQ(tower()->towerUnits[1], 2002);
    EXPECT_EQ(pending("dungeon")["INFI"][3].asInt(), 2002);

    // A third unit with both slots taken changes and saves nothing.
    NetDataManager::Instance()->reset();
    tapAt(tab()->candidatePos(first + 2));
    EXPECT_EQ(tower()->towerUnits[1], 2002);
    EXPECT_TRUE(pending("dungeon").isNull());

    // Slot 2's unit tapped in its slot: the slot empties.
    tapAt(tab()->popupSlotPos(1));
    EXPECT_EQ(tower()->towerUnits[1], 0);
    EXPECT_EQ(tower()->towerUnits[0], 2001);
}

TEST_F(TowerTab, RankBandsAreLabelledAndTheOwnRankReadsADashWithoutOne) {
    struct Case {
        int first, last;
        const char* label;
    } cases[] = {{11, 25, "11 ~ 25"}, {101, 200, "101\n~ 200"}, {1, 1, " "}, {3, 3, " "}, {7, 7, "7"}};
    for (const Case& c : cases) {
        InfinityTowerRankReward band;
        band.firstRank = c.first;
        band.lastRank = c.last;
        EXPECT_EQ(T::rankBandLabel(band), c.label) << c.first;
    }
    openTab();
    const int threes = count("3");  // the ladder's floor 3, drawn clipped above its window
    ASSERT_TRUE(tapFrame(T::kRankRewardFrame));
    driver->advance(0.5f);
    EXPECT_EQ(count("3"), threes + 1) << "the third medal's number";
    EXPECT_TRUE(shows("11 ~ 25"));
    EXPECT_TRUE(shows("-"));
    tower()->myRanking.rank = 1234;
    driver->frame();
    EXPECT_TRUE(shows("1,234"));
    capture("tower-rank-rewards");
    tapClose();
    driver->advance(0.5f);
    EXPECT_EQ(tab()->drawState, 0);
}

TEST_F(TowerTab, TheShopSellsThroughItsPopupOnlyOnce) {
    openTab();
    ItemInfo* items = state()->getItemInfo();
    items->init();
    items->set(ItemInfo::TOWER_COIN, 60);
    ASSERT_EQ(items->get(ItemInfo::TOWER_COIN), 60);
    tab()->doButtonShowShop();  // no button opens it
    driver->advance(0.5f);
    EXPECT_TRUE(shows("60"));
    capture("tower-shop");
    tapAt(tab()->goodsPos(2));  // 200 coins: too dear
    EXPECT_TRUE(popup()->isOpen);
    popup()->doButton0();
    driver->advance(0.5f);
    EXPECT_FALSE(tower()->shopGoods[2]->bought);
    tapAt(tab()->goodsPos(0));
    ASSERT_TRUE(popup()->isOpen);
    popup()->doButton0();
    driver->advance(0.5f);
    EXPECT_TRUE(tower()->shopGoods[0]->bought);
    EXPECT_EQ(items->get(ItemInfo::TOWER_COIN), 10);
    driver->advance(1.0f);
    EXPECT_EQ(count("SOLD OUT"), 1);
    capture("tower-shop-sold");
}

}  // namespace
