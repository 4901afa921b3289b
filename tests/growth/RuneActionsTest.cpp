// The rune actions as rules over the profile's runes (the fixture's three runes, 7001 to 7003
// of slot kinds 0 to 2, a level costing 100 + 50 x (level + 1) coins; summons for 100 then 250
// coins): what each press changes, that a refusal changes nothing, and the steps that follow.
// No screen is drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "growth/RuneActions.h"
#include "online/NetDataManager.h"
#include "player/ProfileFixture.h"
#include "player/RuneInfo.h"

namespace {

// SetUp and startCounting set a baseline, and saved, uploadAsked and sweepsSince report what
// happened after it. A test with several presses calls startCounting again before the next one,
// otherwise an earlier press's save or sweep would count for the later press.
class RuneActions : public testsupport::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        ASSERT_EQ(profile->getRuneList().size(), 3u);
        startCounting();
    }
    void startCounting() {
        NetDataManager::Instance()->reset();
        NetDataManager::Instance()->restoreStartState();
        // upgradeChecks is a running total that is not zeroed here, so its present value is kept
        // and sweepsSince returns the difference.
        sweeps = UserDataManager::Instance()->upgradeChecks;
    }
    RuneInfo& rune(int i) const { return *profile->getRuneList()[static_cast<std::size_t>(i)]; }
    static long long coins() { return items()->get(ItemInfo::RUNE_COIN).getInt64(); }
    static void setCoins(long long n) { items()->set(ItemInfo::RUNE_COIN, n); }
    static bool saved(const char* document) { return NetDataManager::Instance()->pendingSaveData().count(document) == 1; }
    // A countdown of exactly zero is read as an upload that is due now; any other value means none
    // was asked for.
    static bool uploadAsked() { return NetDataManager::Instance()->getUploadCountdown() == 0.0f; }
    int sweepsSince() const { return UserDataManager::Instance()->upgradeChecks - sweeps; }
    int owned() const {
        int n = 0;
        for (const auto& r : profile->getRuneList()) n += r->get(RuneInfo::LEVEL) > 0 ? 1 : 0;
        return n;
    }
    int sweeps = 0;
};

TEST_F(RuneActions, ASummonPaysItsPriceGrantsAnUnownedRuneAndSavesTheRunesAndTheProfile) {
    // 400 coins cover both summons: 400 - 100 = 300 after the first, then 300 - 250 = 50 after the
    // second. The second price applies because the first summon raised RUNE_SUMMON_LEVEL from 0 to
    // 1.
    setCoins(400);
    RuneInfo* first = nullptr;
    const ActionResult r = summonRune(first);
    ASSERT_TRUE(r.applied);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(r.powerMeasured);
    EXPECT_EQ(first->get(RuneInfo::LEVEL), 1);
    EXPECT_EQ(owned(), 1);
    EXPECT_EQ(coins(), 300);
    EXPECT_EQ(profile->get(PlayerBattleInfo::RUNE_SUMMON_LEVEL), 1);
    EXPECT_TRUE(saved("rune") && saved("player_battle") && uploadAsked());

    // The next summon costs the next level's price and never grants an owned rune again.
    RuneInfo* second = nullptr;
    EXPECT_TRUE(summonRune(second).applied);
    EXPECT_NE(second, first);
    EXPECT_EQ(coins(), 50);
}

TEST_F(RuneActions, ARefusedPressChangesNothingAndNothingFollowsIt) {
    using Refusal = ActionResult::Refusal;
    // Each row leaves one reason to refuse. With all three runes owned there are 1000 coins, so
    // the price cannot be the cause, and 99 coins is one short of the first price of 100. Places
    // run from 0 to 5 and sets from 0 to 4, so 6 and 5 are the first values out of range. The
    // lambdas look up rune(0) when pressed, after the loop has set its level.
    const struct {
        const char* what;
        long long coins;
        int ownedRunes;  // the first ones at level 1
        std::function<ActionResult()> press;
        Refusal why;
    } cases[] = {
        {"a summon short of its price", 99, 0, [] { RuneInfo* r; return summonRune(r); }, Refusal::NotEnough},
        {"a summon with every rune owned", 1000, 3, [] { RuneInfo* r; return summonRune(r); }, Refusal::AtMaximum},
        {"a level of a rune not owned", 1000, 0, [this] { return levelupRune(rune(0)); }, Refusal::NotAllowed},
        // A level needs more coins than its cost (200 at level 1).
        {"a level with exactly its cost", 200, 1, [this] { return levelupRune(rune(0)); }, Refusal::NotAllowed},
        {"a place past the set's six", 0, 1, [this] { return equipRune(6, &rune(0)); }, Refusal::NoTarget},
        {"a set past the five", 0, 0, [] { return chooseRuneSet(5); }, Refusal::NoTarget},
    };
    // The cases share one profile, so levels and coins are set anew for each. The chosen set is
    // not put back, so a press that changed it would fail the later rows as well.
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) {
            rune(i).set(RuneInfo::LEVEL, i < c.ownedRunes ? 1 : 0);
            // Writing LEVEL directly leaves the values derived from it behind; calBaseStat brings
            // them up to date before the press.
            rune(i).calBaseStat();
        }
        setCoins(c.coins);
        // Taken after the levels and coins are in place, so that the checks below see the press
        // alone.
        startCounting();
        const ActionResult r = c.press();
        EXPECT_FALSE(r.applied) << c.what;
        EXPECT_EQ(r.refusal, c.why) << c.what;
        EXPECT_FALSE(r.powerMeasured) << c.what;
        EXPECT_EQ(coins(), c.coins) << c.what;
        EXPECT_EQ(owned(), c.ownedRunes) << c.what;
        EXPECT_EQ(profile->runeDeckIndex, 0) << c.what;
        EXPECT_FALSE(saved("rune") || uploadAsked()) << c.what;
        EXPECT_EQ(sweepsSince(), 0) << c.what;
    }
}

TEST_F(RuneActions, ALevelAndAPlaceAreSavedAndSweptAndTheSetChoiceWaitsForTheNextSave) {
    rune(2).set(RuneInfo::LEVEL, 1);
    rune(2).calBaseStat();
    // The cost at level 1 is 100 + 50 x 2 = 200, which leaves 800 of the 1000 coins.
    setCoins(1000);
    ActionResult r = levelupRune(rune(2));
    EXPECT_TRUE(r.applied);
    EXPECT_EQ(rune(2).get(RuneInfo::LEVEL), 2);
    EXPECT_EQ(coins(), 800);
    EXPECT_TRUE(saved("rune") && uploadAsked());
    EXPECT_EQ(sweepsSince(), 1);

    startCounting();
    r = equipRune(2, &rune(2));
    EXPECT_TRUE(r.applied && r.powerMeasured);
    EXPECT_EQ(profile->runeDecks[0][2], 7003);
    EXPECT_TRUE(saved("rune") && uploadAsked());
    EXPECT_EQ(sweepsSince(), 1);
    // A null rune empties the place, which is stored as id 0.
    EXPECT_TRUE(equipRune(2, nullptr).applied);
    EXPECT_EQ(profile->runeDecks[0][2], 0);

    startCounting();
    r = chooseRuneSet(3);
    EXPECT_TRUE(r.applied && r.powerMeasured);
    EXPECT_EQ(profile->runeDeckIndex, 3);
    EXPECT_FALSE(saved("rune") || uploadAsked());
    // The same call now writes to set 3, because equipRune works on the set that runeDeckIndex
    // names.
    EXPECT_TRUE(equipRune(0, &rune(2)).applied);
    EXPECT_EQ(profile->runeDecks[3][0], 7003) << "a place of the chosen set";
}

}  // namespace
