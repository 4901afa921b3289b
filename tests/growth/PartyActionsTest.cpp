// The units' level actions as rules over the profile's units: what a level costs, that a
// refusal changes nothing and names its text, and the steps that follow (the units saved, the
// badges swept; every unit's levels also ask for the upload). No screen is drawn.
#include <gtest/gtest.h>

#include "growth/PartyActions.h"
#include "online/NetDataManager.h"
#include "player/ProfileFixture.h"

namespace {

class PartyActions : public testsupport::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        for (const auto& u : profile->getUnitList())
            if (u->kind() == PlayerInfo::KIND_UNIT) units.push_back(u.get());
        ASSERT_GE(units.size(), 2u);
        for (PlayerInfo* u : units) own(u, 0);
        ASSERT_GT(units[0]->expNeeded.getInt64(), 0) << "a level costs copies";
        startCounting();
    }
    // At level 1 with the level's copies and the extra ones.
    static void own(PlayerInfo* unit, long long extra) {
        unit->level = 1;
        unit->calBaseStat(nullptr, 1.0f);
        unit->expOnHand = static_cast<int>(extra);
    }
    void startCounting() {
        NetDataManager::Instance()->reset();
        NetDataManager::Instance()->restoreStartState();
        sweeps = UserDataManager::Instance()->upgradeChecks;
    }
    static bool unitsSaved() { return NetDataManager::Instance()->pendingSaveData().count("unit") == 1; }
    static bool uploadAsked() { return NetDataManager::Instance()->getUploadCountdown() == 0.0f; }
    int sweepsSince() const { return UserDataManager::Instance()->upgradeChecks - sweeps; }

    std::vector<PlayerInfo*> units;
    std::vector<PlayerInfo*> levelled;
    int sweeps = 0;
};

TEST_F(PartyActions, ALevelPaysItsCopiesOrIsRefusedWithItsText) {
    PlayerInfo* unit = units[0];
    const long long need = unit->expNeeded.getInt64();
    ActionResult r = levelupUnit(profile, *unit);  // no copies
    EXPECT_FALSE(r.applied);
    EXPECT_EQ(r.refusalText, 1586);
    EXPECT_FALSE(r.powerMeasured);
    EXPECT_EQ(unit->level, 1);
    EXPECT_FALSE(unitsSaved() || uploadAsked());
    EXPECT_EQ(sweepsSince(), 0);

    own(unit, need);
    r = levelupUnit(profile, *unit);
    EXPECT_TRUE(r.applied && r.powerMeasured);
    EXPECT_EQ(unit->level, 2);
    EXPECT_EQ(unit->expOnHand, 0);
    EXPECT_TRUE(unitsSaved());
    EXPECT_EQ(sweepsSince(), 1);
}

TEST_F(PartyActions, EveryUnitRisesAsFarAsItsCopiesGoAndTheLevelsAreUploaded) {
    EXPECT_EQ(levelupAllUnits(*profile, levelled).refusal, ActionResult::Refusal::NotEnough) << "nothing to raise";
    EXPECT_TRUE(levelled.empty());
    EXPECT_FALSE(unitsSaved() || uploadAsked());

    // Copies for many levels: it rises until they run short or the levels end.
    own(units[1], 1000000);
    const ActionResult r = levelupAllUnits(*profile, levelled);
    EXPECT_TRUE(r.applied && r.powerMeasured);
    ASSERT_EQ(levelled.size(), 1u);
    EXPECT_EQ(levelled[0], units[1]);
    EXPECT_EQ(units[1]->levelBefore, 1);
    EXPECT_GT(units[1]->level, 2);
    EXPECT_FALSE(units[1]->canLevelup());
    EXPECT_EQ(units[0]->level, 1);
    EXPECT_TRUE(unitsSaved() && uploadAsked());
    EXPECT_EQ(sweepsSince(), 1);
}

}  // namespace
