// The tower tab as a player meets it: the ladder, the health, the unit slots, the start and ranking buttons, and
// the unit, rank-band and shop popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/GameManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "modes/LobbyInfinityTower.h"
#include "modes/TowerFixture.h"
#include "online/HttpManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "support/ScreenDriver.h"

namespace {

using namespace towerlayout;

class LobbyInfinityTowerTest : public towertest::TowerFixture {
protected:
    LobbyInfinityTowerTest() {
        state()->getPlayerBattleInfo()->init();
        screen.init();
        driver.setPainter([this] { screen.drawMain(1); });
    }
    ~LobbyInfinityTowerTest() override { PopupManager::Instance()->reset(); }

    bool shows(const std::string& t) const {
        const auto all = driver.texts();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    platform::Vec2 centre(const platform::Rect& r) const {
        const float s = RXGraphics::Instance()->scale;
        return platform::Vec2((r.origin.x + r.size.width / 2) * s, (r.origin.y + r.size.height / 2) * s);
    }
    bool canTap(const platform::Rect& r) const {
        const platform::Vec2 c = centre(r);
        return driver.buttonAt(c.x, c.y) != nullptr;
    }
    void tap(const platform::Rect& r) {
        const platform::Vec2 c = centre(r);
        driver.tap(c.x, c.y);
    }
    // Owned units of kind 2, with ids from 2001.
    void addOwnedUnits(int n) {
        auto& list = state()->getPlayerBattleInfo()->getUnitList();
        list.clear();
        for (int i = 0; i < n; ++i) {
            auto unit = std::make_unique<PlayerInfo>();
            unit->set(0, 2001 + i);
            unit->set(PlayerInfo::KIND, 2);
            unit->level = 1;
            list.push_back(std::move(unit));
        }
    }

    testsupport::ScreenDriver driver;
    LobbyInfinityTower screen;
};

TEST_F(LobbyInfinityTowerTest, TheFirstFloorCarriesTheHeroAndTheOthersWait) {
    driver.frame();
    // The floor above the hero's comes first: floor "3" is above the view.
    for (const char* label : {"1", "2", "0"}) EXPECT_TRUE(shows(label)) << label;
    EXPECT_FALSE(shows("3"));
    EXPECT_EQ(screen.scrollTop, 1);
    EXPECT_FALSE(shows("CLEAR"));
    EXPECT_TRUE(canTap(startButton()));

    // Every floor cleared: each carries its mark and the start button is greyed.
    tower()->floor = 3;
    screen.setScroll(0);
    driver.frame();
    EXPECT_EQ(screen.scrollTop, 0);
    const auto texts = driver.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("CLEAR")), 3);
    EXPECT_FALSE(canTap(startButton()));
}

TEST_F(LobbyInfinityTowerTest, TheHealthShowsOneDecimalAndABarOfItsShare) {
    tower()->seasonEnd = app::FTSetTime(2026, 1, 8, 0, 0, 0);  // no reset to full health meanwhile
    tower()->heroHealth = 6543;
    driver.frame();
    EXPECT_TRUE(shows("65.4%"));
    const float s = RXGraphics::Instance()->scale;
    const float bar = kSideW * 0.6543f * s;
    const bool found = std::any_of(driver.drawList().begin(), driver.drawList().end(), [&](const auto& c) {
        return std::abs(c.screenRect.size.width - bar) < 0.5f && std::abs(c.screenRect.origin.x - kSideX * s) < 0.5f;
    });
    EXPECT_TRUE(found);
}

TEST_F(LobbyInfinityTowerTest, AroundMidnightStartAndRankingOnlyShowThePopup) {
    at(2026, 1, 1, 23, 55, 0);
    tower()->seasonEnd = app::FTSetTime(2026, 1, 8, 0, 0, 0);
    driver.frame();
    tap(startButton());
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 0);
    PopupManager::Instance()->reset();
    tap(rankingButton());
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(state()->getHttpManager()->startedRuns(), 0);

    at(2026, 1, 2, 0, 11, 0);
    PopupManager::Instance()->reset();
    driver.frame();
    tap(startButton());
    EXPECT_FALSE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 21);
}

TEST_F(LobbyInfinityTowerTest, AUnitNoLongerOwnedDrawsNothingAndTakesNoTap) {
    addOwnedUnits(1);
    tower()->towerUnits = {2001, 2999};
    driver.frame();
    EXPECT_TRUE(canTap(unitSlot(0)));
    EXPECT_TRUE(shows("2001"));
    EXPECT_FALSE(canTap(unitSlot(1)));
    EXPECT_FALSE(shows("2999"));
}

TEST_F(LobbyInfinityTowerTest, TheUnitPopupPopsCandidatesInAndFillsAndEmptiesTheSlots) {
    addOwnedUnits(8);
    auto& list = state()->getPlayerBattleInfo()->getUnitList();
    list[3]->level = 0;     // not owned
    list[4]->set(0, 1029);  // the god weapon
    auto extra = std::make_unique<PlayerInfo>();
    extra->set(0, 2100);
    extra->set(PlayerInfo::KIND, 2);
    extra->level = 1;
    list.push_back(std::move(extra));
    driver.frame();
    tap(unitSlot(0));
    ASSERT_EQ(screen.drawState, LobbyInfinityTower::kUnitPopup);
    ASSERT_EQ(screen.candidates.size(), 7u);
    EXPECT_EQ((screen.candidates.size() + 4) / 5, 2u);  // two rows
    screen.stepSeconds = 0.13f;
    EXPECT_EQ(screen.candidateSize(7), 0.0f);
    screen.stepSeconds = 0.15f;
    EXPECT_GT(screen.candidateSize(7), 0.0f);
    EXPECT_FLOAT_EQ(screen.candidateSize(0), 1.05f);

    driver.advance(0.5f);
    tap(platform::Rect(candidateCentre(0).x - 10, candidateCentre(0).y - 10, 20, 20));
    tap(platform::Rect(candidateCentre(1).x - 10, candidateCentre(1).y - 10, 20, 20));
    EXPECT_EQ(tower()->towerUnits[0], 2001);
    EXPECT_EQ(tower()->towerUnits[1], 2002);
    EXPECT_EQ(pending("dungeon")["INFI"][3].asInt(), 2002);

    // A third unit with both slots taken changes and saves nothing.
    NetDataManager::Instance()->reset();
    tap(platform::Rect(candidateCentre(2).x - 10, candidateCentre(2).y - 10, 20, 20));
    EXPECT_EQ(tower()->towerUnits[1], 2002);
    EXPECT_TRUE(pending("dungeon").isNull());

    // Slot 2's unit tapped in its slot: the slot empties.
    tap(popupSlot(1));
    EXPECT_EQ(tower()->towerUnits[1], 0);
    EXPECT_EQ(tower()->towerUnits[0], 2001);
}

TEST_F(LobbyInfinityTowerTest, RankBandsAreLabelledAndTheOwnRankReadsADashWithoutOne) {
    struct Case {
        int first, last;
        const char* label;
    } cases[] = {{11, 25, "11 ~ 25"}, {101, 200, "101\n~ 200"}, {1, 1, " "}, {3, 3, " "}, {7, 7, "7"}};
    for (const Case& c : cases) {
        InfinityTowerRankReward band;
        band.firstRank = c.first;
        band.lastRank = c.last;
        EXPECT_EQ(LobbyInfinityTower::rankBandLabel(band), c.label) << c.first;
    }
    driver.frame();
    tap(rankRewardButton());
    driver.advance(0.5f);
    EXPECT_TRUE(shows("MEDAL 1"));
    EXPECT_TRUE(shows("11 ~ 25"));
    EXPECT_TRUE(shows("-"));
    tower()->myRanking.rank = 1234;
    driver.frame();
    EXPECT_TRUE(shows("1,234"));
    tap(closeButton());
    driver.advance(0.5f);
    EXPECT_EQ(screen.drawState, 0);
}

TEST_F(LobbyInfinityTowerTest, TheShopSellsThroughItsPopupOnlyOnce) {
    ItemInfo* items = state()->getItemInfo();
    items->init();
    items->set(ItemInfo::TOWER_COIN, 60);
    driver.show(PopupManager::Instance());  // its buttons' actions run as its close motion ends
    screen.doButtonShowShop();
    driver.advance(0.5f);
    EXPECT_TRUE(shows("60"));
    tap(goodsButton(2));  // 200 coins: too dear
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    PopupManager::Instance()->doButton0();
    driver.advance(0.5f);
    EXPECT_FALSE(tower()->shopGoods[2]->bought);
    tap(goodsButton(0));
    ASSERT_TRUE(PopupManager::Instance()->isOpen);
    PopupManager::Instance()->doButton0();
    driver.advance(0.5f);
    EXPECT_TRUE(tower()->shopGoods[0]->bought);
    EXPECT_EQ(items->get(ItemInfo::TOWER_COIN), 10);
    driver.frame();
    EXPECT_TRUE(shows("SOLD OUT"));
}

}  // namespace
