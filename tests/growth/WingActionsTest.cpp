// The wing actions as rules over the player state: what each press changes, that a refusal
// changes nothing and measures no power, and the steps that follow an applied press (the
// documents saved, the upload asked for, the badge sweep), on small wing tables written into
// the download folder. No screen is drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataTable.h"
#include "engine/RXFile.h"
#include "growth/WingActions.h"
#include "online/NetDataManager.h"
#include "player/ProfileFixture.h"
#include "player/WingTraitInfo.h"
#include "support/TableFiles.h"

namespace {

constexpr int kFeathers = 300017;
constexpr int kCrystals = 300018;

// Two normal wings (8001 worn from wing level 1, 8002 from 3), a special wing 8101 opened for
// 20 feathers and graded for 10 up to grade 2, five wing levels of 10 feathers each, and two
// trait nodes, 82002 opening once 82001 reached level 1, each costing 3 crystals.
class WingActions : public testsupport::ProfileTest {
protected:
    void SetUp() override {
        table("wingdata",
              R"({"columns": ["id", "kind", "unlock", "name", "icon", "row", "c6", "target", "c8", "display",)"
              R"( "value", "desc", "open_item", "open_amount"], "stringColumns": ["ani", "type"], "rows": [)"
              R"([8001, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", ""],)"
              R"([8002, 0, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, "", ""],)"
              R"([8101, 1, 0, 3, 3, 3, 0, 0, -1, 1000, 500, 1, 300017, 20, "", "ATT_BONUS"]]})");
        table("winglvuptable",
              R"({"columns": ["level", "bonus", "value", "item", "need", "desc"], "stringColumns": ["type"],)"
              R"( "rows": [[1, 100, 50, 300017, 10, 0, "ATT_BONUS"], [2, 200, 80, 300017, 10, 0, "ATT_BONUS"],)"
              R"( [3, 300, 110, 300017, 10, 0, "ATT_BONUS"], [4, 400, 140, 300017, 10, 0, "ATT_BONUS"],)"
              R"( [5, 500, 170, 300017, 10, 0, "ATT_BONUS"]]})");
        table("specialwingability",
              R"({"columns": ["id", "grade", "rate", "value", "item", "amount"], "stringColumns": ["type"],)"
              R"( "rows": [[8101, 1, 0, 200, 300017, 10, "ATT_BONUS"], [8101, 2, 0, 400, 300017, 10, "ATT_BONUS"]]})");
        table("wingtrait",
              R"({"columns": ["id", "link1", "link2", "pre", "pre1", "pre1_level", "pre2", "pre2_level", "icon",)"
              R"( "name", "desc", "max", "rate", "value", "step", "item", "cost", "cost_step"],)"
              R"( "stringColumns": ["type"], "rows": [)"
              R"([82001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 100, 500, 50, 300018, 3, 0, "ATT_BONUS"],)"
              R"([82002, 0, 0, 1, 82001, 1, 0, 0, 1, 1, 1, 3, 100, 500, 50, 300018, 3, 0, "HP_BONUS"]]})");
        ProfileTest::SetUp();
        ASSERT_EQ(profile->getWingList().size(), 3u);
        ASSERT_EQ(profile->getWingTraitList().size(), 2u);
        for (const auto& w : profile->getWingList()) w->calBaseStat();
        sweepsBefore = UserDataManager::Instance()->upgradeChecks;
    }

    static void table(const std::string& name, const std::string& json) {
        datatable::Table t;
        std::string error;
        ASSERT_TRUE(datatable::fromJson(json, &t, &error)) << name << ": " << error;
        testsupport::writeTable(RXFile::Instance()->downloadFolder + name + ".dat", t);
    }

    WingInfo& wing(int i) const { return *profile->getWingList()[static_cast<std::size_t>(i)]; }
    WingTraitInfo& node(int i) const { return *profile->getWingTraitList()[static_cast<std::size_t>(i)]; }
    long long have(int item) const { return items()->get(static_cast<ItemInfo::ETYPE>(item)).get(); }
    void give(int item, long long n) const { items()->set(static_cast<ItemInfo::ETYPE>(item), n); }
    long long wingLevel() const { return profile->get(PlayerBattleInfo::WING_LEVEL).get(); }
    long long training() const { return profile->get(PlayerBattleInfo::WING_TRAINING).get(); }

    // What followed the press: the documents written, an upload asked for at once, sweeps run.
    struct Steps {
        bool profileSaved, wingsSaved, uploadAsked;
        int sweeps;
    };
    // Nothing pending, the upload timer at its interval, the sweeps counted from here.
    void startCounting() {
        NetDataManager::Instance()->reset();
        NetDataManager::Instance()->restoreStartState();
        sweepsBefore = UserDataManager::Instance()->upgradeChecks;
    }
    Steps steps() const {
        const auto pending = NetDataManager::Instance()->pendingSaveData();
        return {pending.count("player_battle") == 1, pending.count("wing") == 1,
                NetDataManager::Instance()->getUploadCountdown() == 0.0f,
                UserDataManager::Instance()->upgradeChecks - sweepsBefore};
    }
    void expectNothingFollowed(const ActionResult& r, const std::string& what) const {
        EXPECT_FALSE(r.applied) << what;
        EXPECT_NE(r.refusal, ActionResult::Refusal::None) << what;
        EXPECT_FALSE(r.powerMeasured) << what;
        const Steps s = steps();
        EXPECT_FALSE(s.profileSaved || s.wingsSaved || s.uploadAsked) << what;
        EXPECT_EQ(s.sweeps, 0) << what;
    }

    int sweepsBefore = 0;
};

TEST_F(WingActions, TrainingSpendsWhatTheLevelStillNeedsRaisesItAtMostOnceAndSavesTheProfile) {
    struct Case {
        long long level, progress, feathers;
        bool all;
        long long levelAfter, progressAfter, feathersAfter;
    } cases[] = {
        {1, 0, 5, false, 1, 1, 4},     // one feather a press
        {1, 9, 5, false, 2, 0, 4},     // the last feather of a level raises it and empties the training
        {1, 3, 5, true, 1, 8, 0},      // all that is held when it is short of the level
        {1, 3, 25, true, 2, 0, 18},    // only what the level still needs: never past one level
        {2, 12, 5, true, 3, 0, 5},     // a training above the need spends nothing and still levels
    };
    for (const Case& c : cases) {
        const std::string what = "level " + std::to_string(c.level) + ", progress " + std::to_string(c.progress) +
                                 ", " + std::to_string(c.feathers) + " feathers" + (c.all ? ", all" : "");
        profile->set(PlayerBattleInfo::WING_LEVEL, c.level);
        profile->set(PlayerBattleInfo::WING_TRAINING, c.progress);
        give(kFeathers, c.feathers);
        wing(0).calBaseStat();
        startCounting();

        const ActionResult r = upgradeWing(wing(0), c.all);

        EXPECT_TRUE(r.applied) << what;
        EXPECT_EQ(r.refusal, ActionResult::Refusal::None) << what;
        EXPECT_TRUE(r.powerMeasured) << what;
        EXPECT_TRUE(r.rewards.empty()) << what;
        EXPECT_EQ(wingLevel(), c.levelAfter) << what;
        EXPECT_EQ(training(), c.progressAfter) << what;
        EXPECT_EQ(have(kFeathers), c.feathersAfter) << what;
        const Steps s = steps();
        EXPECT_TRUE(s.profileSaved && s.wingsSaved && s.uploadAsked) << what;
        EXPECT_EQ(s.sweeps, 1) << what;
    }
}

TEST_F(WingActions, ARefusedPressChangesNothingAndNothingFollowsIt) {
    profile->set(PlayerBattleInfo::WING_LEVEL, 1);
    profile->set(PlayerBattleInfo::WING_TRAINING, 4);
    struct Case {
        const char* what;
        int item;
        long long stock;
        std::function<ActionResult()> press;
        ActionResult::Refusal why;
    } cases[] = {
        {"training without a feather", kFeathers, 0, [this] { return upgradeWing(wing(0), false); },
         ActionResult::Refusal::NotEnough},
        {"all training without a feather", kFeathers, 0, [this] { return upgradeWing(wing(0), true); },
         ActionResult::Refusal::NotEnough},
        {"training a special wing", kFeathers, 50, [this] { return upgradeWing(wing(2), true); },
         ActionResult::Refusal::NotAllowed},
        {"a node whose prerequisite is not met", kCrystals, 9, [this] { return levelupWingTrait(node(1)); },
         ActionResult::Refusal::NotAllowed},
        {"a node without its crystals", kCrystals, 2, [this] { return levelupWingTrait(node(0)); },
         ActionResult::Refusal::NotAllowed},
        {"opening a special wing short of feathers", kFeathers, 19, [this] { return levelupSpecialWing(wing(2)); },
         ActionResult::Refusal::NotAllowed},
    };
    for (const Case& c : cases) {
        give(c.item, c.stock);
        startCounting();
        const ActionResult r = c.press();
        expectNothingFollowed(r, c.what);
        EXPECT_EQ(r.refusal, c.why) << c.what;
        EXPECT_EQ(have(c.item), c.stock) << c.what;
        EXPECT_EQ(wingLevel(), 1) << c.what;
        EXPECT_EQ(training(), 4) << c.what;
        EXPECT_EQ(node(0).get(WingTraitInfo::LEVEL), 0) << c.what;
        EXPECT_EQ(node(1).get(WingTraitInfo::LEVEL), 0) << c.what;
        EXPECT_EQ(wing(2).get(WingInfo::LEVEL), 0) << c.what;
    }
}

TEST_F(WingActions, WearingAWingOrNoneSavesTheProfileAndTheWingsAndSweepsOnce) {
    for (int index : {1, -1}) {
        startCounting();
        const ActionResult r = equipWing(index);
        EXPECT_TRUE(r.applied) << index;
        EXPECT_TRUE(r.powerMeasured) << index;
        EXPECT_EQ(profile->equippedWing, index);
        EXPECT_EQ(saved("wing")["EQUIP"].asInt(), index);
        const Steps s = steps();
        EXPECT_TRUE(s.profileSaved && s.uploadAsked) << index;
        EXPECT_EQ(s.sweeps, 1) << index;
    }
}

TEST_F(WingActions, ANodeAndASpecialWingLevelUpPayingTheirCost) {
    give(kCrystals, 7);
    give(kFeathers, 35);
    ActionResult r = levelupWingTrait(node(0));
    EXPECT_TRUE(r.applied);
    EXPECT_EQ(node(0).get(WingTraitInfo::LEVEL), 1);
    EXPECT_EQ(have(kCrystals), 4);
    EXPECT_TRUE(steps().wingsSaved);
    EXPECT_TRUE(steps().uploadAsked);
    EXPECT_EQ(steps().sweeps, 1);
    // The prerequisite is met now.
    EXPECT_TRUE(levelupWingTrait(node(1)).applied);
    EXPECT_EQ(have(kCrystals), 1);

    // Opening costs the open amount, a grade the grade amount; the grade sweeps no badges.
    startCounting();
    r = levelupSpecialWing(wing(2));
    EXPECT_TRUE(r.applied);
    EXPECT_EQ(wing(2).get(WingInfo::LEVEL), 1);
    EXPECT_EQ(have(kFeathers), 15);
    EXPECT_EQ(saved("wing")["WING"]["8101"].asInt(), 1);
    EXPECT_TRUE(steps().profileSaved);
    EXPECT_EQ(steps().sweeps, 0);
    EXPECT_TRUE(levelupSpecialWing(wing(2)).applied);
    EXPECT_EQ(have(kFeathers), 5);
    // Grade 2 is the last.
    give(kFeathers, 50);
    EXPECT_EQ(levelupSpecialWing(wing(2)).refusal, ActionResult::Refusal::NotAllowed);
    EXPECT_EQ(wing(2).get(WingInfo::LEVEL), 2);
}

}  // namespace
