// The job reset as a rule over the profile: its price over the jewel pair, its refusals with
// the message box's text, and the steps that follow it. No screen is drawn.
#include <gtest/gtest.h>

#include "growth/HeroActions.h"
#include "online/NetDataManager.h"
#include "player/LogManager.h"
#include "player/ProfileFixture.h"

namespace {

class HeroActions : public testsupport::ProfileTest {};

TEST_F(HeroActions, TheJobResetTakesItsPriceFromThePairOrSaysWhyNot) {
    using Refusal = ActionResult::Refusal;
    const auto bonusJewels = static_cast<ItemInfo::ETYPE>(300074);
    const struct {
        const char* what;
        long long jewels, bonus;
        int job;
        Refusal why;
        int text;
    } cases[] = {
        {"3,000 and 999 of the pair", 3000, 999, 2, Refusal::NotEnough, 836},
        {"exactly 4,000 split over the pair", 2500, 1500, 2, Refusal::None, 0},
        {"no job taken", 5000, 0, 0, Refusal::NotAllowed, 0},
    };
    for (const auto& c : cases) {
        items()->set(ItemInfo::JEWEL, c.jewels);
        items()->set(bonusJewels, c.bonus);
        profile->set(PlayerBattleInfo::JOB_ID, c.job);
        NetDataManager::Instance()->reset();
        NetDataManager::Instance()->restoreStartState();
        LogManager::Instance()->clear();
        const int sweeps = UserDataManager::Instance()->upgradeChecks;

        const ActionResult r = resetJob();

        const bool resets = c.why == Refusal::None;
        EXPECT_EQ(r.applied, resets) << c.what;
        EXPECT_EQ(r.refusal, c.why) << c.what;
        EXPECT_EQ(r.refusalText, c.text) << c.what;
        EXPECT_EQ(r.powerMeasured, resets) << c.what;
        EXPECT_EQ(profile->get(PlayerBattleInfo::JOB_ID).get(), resets ? 0 : c.job) << c.what;
        EXPECT_EQ(items()->getAmount(ItemInfo::JEWEL).get(), resets ? 0 : c.jewels + c.bonus) << c.what;
        EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count("player_battle"), resets ? 1u : 0u) << c.what;
        EXPECT_EQ(NetDataManager::Instance()->getUploadCountdown() == 0.0f, resets) << c.what;
        EXPECT_EQ(UserDataManager::Instance()->upgradeChecks - sweeps, resets ? 1 : 0) << c.what;
        // The jewels' log line carries the reset's reason.
        EXPECT_EQ(LogManager::Instance()->getLogs().toStyledString().find("JC") != std::string::npos, resets)
            << c.what;
    }
}

}  // namespace
