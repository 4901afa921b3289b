// The limited-time offers' triggers on the normal stage's defeat screen: offer 1 is asked for
// at account level 10 or more while it is not on sale.
#include <gtest/gtest.h>

#include <memory>

#include "battle/GameManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/LimitTimeEventManager.h"
#include "support/BattleHarness.h"

namespace limittimeoffertriggertest {
namespace {

GameManager* scene() { return GameManager::Instance(); }
UserDataManager* user() { return UserDataManager::Instance(); }

class LimitTimeOfferTrigger : public ::testing::Test {
protected:
    std::unique_ptr<testsupport::BattleHarness> run = std::make_unique<testsupport::BattleHarness>(3u);

    // Plays a stage at that account level, loses it and runs the defeat screen to its end.
    void loseAtLevel(int level) {
        run->useSampleAnimation("gameover");
        run->startStage(0, 0, 2);
        ASSERT_TRUE(run->runUntil([] { return scene()->state == GameManager::kStatePlaying; }, 400));
        user()->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, level);
        user()->stageLostOffer = false;
        scene()->setState(GameManager::kStateLost);
        ASSERT_TRUE(run->runUntil([] { return scene()->state != GameManager::kStateLost; }, 600));
    }
};

TEST_F(LimitTimeOfferTrigger, ADefeatAtLevelTenAsksForOfferOne) {
    ASSERT_NE(user()->getLimitTimeEventManager()->getLimitTimeEventInfo(1), nullptr);
    loseAtLevel(10);
    EXPECT_TRUE(user()->stageLostOffer);
    EXPECT_FALSE(user()->stageWonOffer);
}

TEST_F(LimitTimeOfferTrigger, NoRequestBelowLevelTenOrWhileTheOfferIsOnSale) {
    loseAtLevel(9);
    EXPECT_FALSE(user()->stageLostOffer);
    LimitTimeEventInfo* offer = user()->getLimitTimeEventManager()->getLimitTimeEventInfo(1);
    ASSERT_NE(offer, nullptr);
    offer->endTime = app::FTAddSec(app::FTGetNow(), 600);
    loseAtLevel(12);
    EXPECT_FALSE(user()->stageLostOffer) << "offer 1 runs";
}

}  // namespace
}  // namespace limittimeoffertriggertest
