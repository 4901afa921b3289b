// The full session's hero sections (content/sessions/full.txt) played again after they went
// through, as a fault run's recovery plays a section whose "done" a failure held back: the
// replay meets what the first play left (the copies and the price spent, the job reset) and
// ends in the lobby with nothing levelled, reset or paid a second time.
#include <set>

#include "SessionState.h"
#include "frame/SessionDriver.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace fullsessionreplaytest {
namespace {

using sessiontest::DriverTarget;
using sessiontest::sessionFile;
using testsupport::ScreenDriver;

constexpr long long kClockStart = 1767225600;  // the host's default clock start
constexpr unsigned kSeed = 66;                 // scripts/run --session full
constexpr int kJewel = 300002;

// The steps of the named sections, in the script's order.
std::vector<host::SessionStep> sections(const std::vector<host::SessionStep>& steps,
                                        const std::set<std::string>& names) {
    std::vector<host::SessionStep> out;
    for (const host::SessionStep& s : steps)
        if (names.count(s.section)) out.push_back(s);
    return out;
}

// The replay finds the price spent ("Not enough items."), or (topped up) enough left for a
// second reset of a job that is reset already: the confirm does nothing and the popup stays.
class FullSessionReplay : public sessiontest::SessionOnServer, public ::testing::WithParamInterface<bool> {
protected:
    FullSessionReplay() : SessionOnServer("full", kClockStart) {}
};

class HeroSectionsReplay : public FullSessionReplay {};

TEST_P(HeroSectionsReplay, PlayedAgainTheyLevelResetAndPayOnce) {
    const bool topUp = GetParam();
    std::vector<host::SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::loadSessionScript(sessionFile("full.txt"), &steps, &error)) << error;
    const std::vector<host::SessionStep> boot = sections(steps, {"boot"});
    const std::vector<host::SessionStep> hero = sections(steps, {"hero", "job-reset"});
    ASSERT_FALSE(hero.empty());

    sessiontest::seedAsTheHost(kSeed);
    platform::JavaSide::getInstance()->install();
    {
        ScreenDriver driver(ScreenDriver::kApplication);
        DriverTarget target(&driver, &clock.clock(), &server.server().api().clock());
        host::SessionPlayer first(&target);
        ASSERT_TRUE(first.run(boot, &error)) << error;
        ASSERT_TRUE(first.run(hero, &error)) << error;

        UserDataManager* user = UserDataManager::Instance();
        ItemInfo* items = user->getItemInfo();
        const auto jewel = static_cast<ItemInfo::ETYPE>(kJewel);
        ASSERT_EQ(user->getPlayerBattleInfo()->get(PlayerBattleInfo::JOB_ID).getInt64(), 0) << "the job reset";
        if (topUp) items->addAmount(jewel, 4000, "TEST");
        const long long jewels = items->getAmount(jewel).getInt64();
        const Json::Value skills = host::sessionState()["saves"]["skill"];
        ASSERT_TRUE(skills.isObject());

        // A player who knows nothing of the first play goes through the same steps.
        host::SessionPlayer replay(&target);
        ASSERT_TRUE(replay.run(hero, &error)) << error;
        EXPECT_TRUE(host::SessionPlayer::holds(host::SessionStep::Condition::Tab, 1)) << "back on the main tab";
        EXPECT_EQ(host::sessionState()["saves"]["skill"], skills) << "the skill levelled twice";
        EXPECT_EQ(items->getAmount(jewel).getInt64(), jewels) << "the reset paid twice";
        EXPECT_EQ(user->getPlayerBattleInfo()->get(PlayerBattleInfo::JOB_ID).getInt64(), 0);
        EXPECT_TRUE(sessiontest::finishUploads(driver)) << "the last uploads";
        platform::JavaSide::getInstance()->install();
    }
}

INSTANTIATE_TEST_SUITE_P(Price, HeroSectionsReplay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "EnoughLeft" : "Spent"; });

}  // namespace
}  // namespace fullsessionreplaytest
