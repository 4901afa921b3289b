/*
 * Checks which (kind, type, amount) entries the game's reporters send to the events, and in which
 * order. One listening event per kind replaces the manager's list, and all of them write into the
 * one `heard` vector, so the order across kinds can be compared too. Each check runs a real
 * action, such as spending gold or killing an enemy, and then reads that vector, which has to be
 * cleared between actions.
 */
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "EventsFixture.h"
#include "ListeningEvent.h"
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "player/ItemInfo.h"
#include "store/MagicBoxManager.h"

namespace eventstest {
namespace {

class FanOut : public EventsFixture {
protected:
    FanOut() {
        auto& list = events()->getEvents();
        list.clear();
        for (int k = 0; k < EventManager::kKinds; ++k) list.push_back(std::make_shared<ListeningEvent>(k, &heard));
        level(20);
        // The box level 7 and account level 20 come back as amounts in the badge refresh row.
        state()->getMagicBoxManager()->set(MagicBoxManager::LEVEL, 7);
    }
    std::vector<Heard> heard;
};

// An asset change goes to kind 7 and then to 9 through 18, eleven entries in all; kind 8 is left
// out. The amount keeps its sign, so a spend arrives negative.
std::vector<Heard> assetPairs(int asset, long long amount) {
    std::vector<Heard> pairs = {{7, asset, amount}};
    for (int k = 9; k <= 18; ++k) pairs.emplace_back(k, asset, amount);
    return pairs;
}

TEST_F(FanOut, EachReporterSendsItsPairsInOrder) {
    struct Case {
        const char* action;
        std::function<void()> report;
        std::vector<Heard> pairs;
    };
    const std::vector<Case> cases = {
        {"gold spent", [] { state()->getItemInfo()->add(ItemInfo::GOLD, -40LL); }, assetPairs(300001, -40)},
        {"jewels granted", [] { state()->getItemInfo()->add(ItemInfo::JEWEL, 25LL); }, assetPairs(300002, 25)},
        // The mend: a spend beyond 32 bits arrives whole.
        {"a large spend",
         [] {
             // The balance is raised first so that it covers the spend. Setting it must report
             // nothing, since the comparison starts at the first entry heard.
             state()->getItemInfo()->set(ItemInfo::GOLD, 5000000000LL);
             state()->getItemInfo()->add(ItemInfo::GOLD, -3000000000LL);
         },
         assetPairs(300001, -3000000000LL)},
        {"account level-up",
         [] {
             // The experience added lifts the account from 14 to 15, and the entries carry the new
             // level, not a step of 1.
             level(14);
             state()->getPlayerBattleInfo()->calBaseStat();
             state()->getPlayerBattleInfo()->addAccountExp(1401);
         },
         {{1, 1, 15}, {4, 0, 15}}},
        {"enemy killed",
         [] {
             Player enemy;
             enemy.set(Player::KIND, Player::KIND_ENEMY);
             GameManager::Instance()->procEnemyDie(&enemy);
         },
         {{0, 6, 1}, {6, 6, 1}, {1, 5, 1}, {8, 6, 1}}},
        {"badge refresh",
         [] {
             // The rows share one player state, and the level-up row left the account at 15.
             level(20);
             state()->checkUpgrade();
         },
         {{1, 0, 1}, {1, 6, 7}, {1, 1, 20}, {4, 0, 20}, {5, 0, 7}}},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.report();
        // What a reporter sets off afterwards (a badge refresh) may follow its own pairs.
        if (heard.size() > c.pairs.size()) heard.resize(c.pairs.size());
        // Only a longer list was cut, so a missing or misplaced entry still fails here.
        EXPECT_EQ(heard, c.pairs) << c.action;
    }
}

TEST_F(FanOut, ABoxPieceCountsEveryGradeThresholdItReachesAndAnActionItsListOnly) {
    // Grade 4 gives three entries, each with amount 1 and not 4; grade 1 reaches no threshold and
    // sends nothing.
    events()->reportGearEquipped(4);
    EXPECT_EQ(heard, (std::vector<Heard>{{1, 22, 1}, {1, 14, 1}, {1, 15, 1}}));
    heard.clear();
    events()->reportGearEquipped(1);
    EXPECT_TRUE(heard.empty());
    events()->report(ProgressAction::DiaMineDungeon, 1);
    EXPECT_EQ(heard, (std::vector<Heard>{{1, 9, 1}, {8, 9, 1}, {6, 10, 1}}));
}

TEST_F(FanOut, BelowLevelFiveNothingIsHeardNotEvenAssetChanges) {
    level(4);
    state()->getItemInfo()->add(ItemInfo::GOLD, -40LL);
    state()->checkUpgrade();
    EXPECT_TRUE(heard.empty());
    level(5);
    state()->getItemInfo()->add(ItemInfo::GOLD, -40LL);
    EXPECT_EQ(heard.size(), 11u);
}

TEST_F(FanOut, AReportWithNoRunningEventStillRefreshesTheNotices) {
    struct Counting : EventInfo {
        void checkUpgrade() override { ++checks; }
        int checks = 0;
    };
    auto off = std::make_shared<Counting>();
    // Its kind matches the report below, so being off is the only thing that keeps the report from
    // it.
    off->kind = 0;  // never timed: off
    events()->getEvents() = {off};
    events()->updateQuest(0, 0, 1);
    EXPECT_EQ(off->checks, 1);
}

}  // namespace
}  // namespace eventstest
