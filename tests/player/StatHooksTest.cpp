/*
 * Checks StatHooks, a registry of callbacks keyed by source names that stat sums ask for extra
 * shares. Setters store a callback under its name, and the apply, add and bonus calls run the one
 * asked for with the profile. An unset source gives nothing: zero, null, unmounted or no call at
 * all.
 */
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
    EXPECT_EQ(hooks.bonusTerm(StatHooks::BonusSource::Farm, profile), 0);
    EXPECT_FALSE(hooks.mount(true, 3).mounted);
    EXPECT_EQ(hooks.weaponLook(0, hero), nullptr);
    // Counts buffs handed to the callback; with no Runes source set it must stay at 0.
    int applied = 0;
    hooks.applyAbilities(StatHooks::AbilitySource::Runes, profile, [&applied](BuffInfo&) { ++applied; });
    EXPECT_EQ(applied, 0);
}

// A named source runs only where the sum asks for it, whatever order the sources were set in,
// and setting one again replaces it rather than adding a second share.
TEST(StatHooks, NamedSourcesRunWhereAskedAndSettingAgainReplaces) {
    using Ability = StatHooks::AbilitySource;
    using Rate = StatHooks::RateSource;
    using Bonus = StatHooks::BonusSource;
    StatHooks hooks;
    std::vector<std::string> heard;
    // Builds a source that only records its name, so heard shows which sources ran and in what
    // order. The name pointer is copied into the inner lambda and points at a string literal, so
    // it stays valid after this call returns.
    auto ability = [&heard](const char* name) {
        return [&heard, name](PlayerBattleInfo&, const StatHooks::Apply&) { heard.push_back(name); };
    };
    hooks.setAbilitySource(Ability::Castle, ability("castle"));
    // Replaced two lines below; if both were kept, "stale runes" would turn up in heard.
    hooks.setAbilitySource(Ability::Runes, ability("stale runes"));
    hooks.setAbilitySource(Ability::Vehicles, ability("vehicles"));
    hooks.setAbilitySource(Ability::Runes, ability("runes"));
    hooks.setRateSource(Rate::Wings, [](PlayerBattleInfo&, const StatHooks::AddToRates& add) { add(RXInteger(4)); });
    hooks.setBonusSource(Bonus::Shrine, [](PlayerBattleInfo&) { return RXInteger(300); });
    PlayerBattleInfo profile;
    // The asking order decides: Castle was set first but is heard last, and Gems, never set, is
    // passed over without an entry.
    for (Ability source : {Ability::Runes, Ability::Vehicles, Ability::Gems, Ability::Castle})
        hooks.applyAbilities(source, profile, [](BuffInfo&) {});
    int added = 0;
    // Vehicle has no rate source, although an ability source named Vehicles is set; the two kinds
    // are kept apart, so the total is the 4 from Wings.
    for (Rate source : {Rate::Vehicle, Rate::Wings})
        hooks.addToRates(source, profile, [&added](const RXInteger& v) { added += static_cast<int>(v.get()); });

    EXPECT_EQ(heard, (std::vector<std::string>{"runes", "vehicles", "castle"}));
    EXPECT_EQ(added, 4);
    EXPECT_EQ(hooks.bonusTerm(Bonus::Shrine, profile), 300);
    EXPECT_EQ(hooks.bonusTerm(Bonus::Farm, profile), 0);
    EXPECT_TRUE(hooks.hasSource(Ability::Castle));
    EXPECT_FALSE(hooks.hasSource(Ability::Gems));
}

}  // namespace
