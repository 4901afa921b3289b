#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/StatHooks.h"

namespace {

// Nothing registered: the sums see no source above the records.
TEST(StatHooks, WithNothingRegisteredEverySourceIsEmpty) {
    const StatHooks hooks;
    PlayerBattleInfo profile;
    PlayerInfo hero;
    std::array<int, 3> plus{};
    hooks.addToBase(plus);
    EXPECT_EQ(plus, (std::array<int, 3>{}));
    EXPECT_EQ(hooks.addBonusTerms(profile, RXInteger(5)), 5);
    EXPECT_FALSE(hooks.mount(true, 3).mounted);
    EXPECT_EQ(hooks.weaponLook(0, hero), nullptr);
    int applied = 0;
    hooks.applyAbilities(profile, [&applied](BuffInfo&) { ++applied; });
    EXPECT_EQ(applied, 0);
}

// Every list runs in registration order, each contributor once per call.
TEST(StatHooks, ContributorsRunInRegistrationOrder) {
    StatHooks hooks;
    std::vector<std::string> heard;
    for (const char* name : {"runes", "vehicles", "castle"}) {
        hooks.addAbilityContributor(
            [&heard, name](PlayerBattleInfo&, const StatHooks::Apply&) { heard.push_back(name); });
        hooks.addRateContributor([&heard, name](PlayerBattleInfo&, const StatHooks::AddToRates& add) {
            heard.push_back(std::string("rate ") + name);
            add(RXInteger(1));
        });
    }
    hooks.addBonusTerm([](PlayerBattleInfo&) { return RXInteger(20); });
    hooks.addBonusTerm([](PlayerBattleInfo&) { return RXInteger(300); });
    PlayerBattleInfo profile;
    hooks.applyAbilities(profile, [](BuffInfo&) {});
    int added = 0;
    hooks.addToRates(profile, [&added](const RXInteger& v) { added += static_cast<int>(v.get()); });

    const std::vector<std::string> expected = {"runes",      "vehicles",      "castle",
                                               "rate runes", "rate vehicles", "rate castle"};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(added, 3);
    EXPECT_EQ(hooks.addBonusTerms(profile, RXInteger(1)), 321);
}

}  // namespace
