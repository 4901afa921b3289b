#include <gtest/gtest.h>

#include "player/PlayerStateScope.h"
#include "player/StatHooks.h"
#include "player/UserDataManager.h"

namespace {

using Ability = StatHooks::AbilitySource;
using Bonus = StatHooks::BonusSource;
using Rate = StatHooks::RateSource;

// Every source the hero's sum names, unset ones listed by their index.
std::string unsetSources(const StatHooks& hooks) {
    std::string unset;
    for (int i = 0; i < StatHooks::kAbilitySources; ++i)
        if (!hooks.hasSource(static_cast<Ability>(i))) unset += " ability " + std::to_string(i);
    for (int i = 0; i < StatHooks::kBonusSources; ++i)
        if (!hooks.hasSource(static_cast<Bonus>(i))) unset += " bonus " + std::to_string(i);
    for (int i = 0; i < StatHooks::kRateSources; ++i)
        if (!hooks.hasSource(static_cast<Rate>(i))) unset += " rate " + std::to_string(i);
    return unset;
}

// The root wires each player state the program makes, the first and one made again after a
// reset (a host restarting the player state) alike: a source left unset would drop its share
// of the hero's stats without a word.
TEST(GameRoot, EveryPlayerStateItMakesHasEveryStatSourceSet) {
    testsupport::PlayerStateScope scope;
    EXPECT_EQ(unsetSources(UserDataManager::Instance()->getStatHooks()), "");
    UserDataManager::resetInstance();
    EXPECT_EQ(unsetSources(UserDataManager::Instance()->getStatHooks()), "");
}

}  // namespace
