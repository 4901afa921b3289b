// The events' player actions as rules over the event records: what a quest claim, a wheel
// step, a new wheel cycle and a challenge claim change and grant, that a refusal changes and
// saves nothing, and the steps that follow an applied one (the event's document queued, the
// badge sweep, an upload when the claim asks for one). No screen is drawn.
#include <string>

#include "events/ChallengeManager.h"
#include "events/EventActions.h"
#include "events/EventsFixture.h"
#include "events/QuestInfo.h"
#include "events/RouletteEventInfo.h"
#include "player/ItemInfo.h"
#include "support/AfterActionCount.h"

namespace eventstest {
namespace {

// The fixture's wheel (event 1001): steps at 10, 30 and 50 spins, a cap of 100, three missions.
class EventActions : public EventsFixture {
protected:
    EventActions() {
        level(12);
        wheel = dynamic_cast<RouletteEventInfo*>(events()->getEvents()[0].get());
    }
    static long long have(long long item) {
        return state()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(item)).getInt64();
    }
    static void give(long long item, long long n) {
        state()->getItemInfo()->set(static_cast<ItemInfo::ETYPE>(item), n);
    }

    void startCounting() { after.start(); }
    bool uploadAsked() const { return after.uploadAsked(); }
    int sweeps() const { return after.sweeps(); }
    void expectNothingFollowed(const ActionResult& r, const std::string& what) {
        EXPECT_FALSE(r.applied) << what;
        EXPECT_NE(r.refusal, ActionResult::Refusal::None) << what;
        EXPECT_FALSE(isPending("roulette")) << what;
        EXPECT_FALSE(uploadAsked()) << what;
        EXPECT_EQ(sweeps(), 0) << what;
    }

    RouletteEventInfo* wheel = nullptr;
    testsupport::AfterActionCount after;
};

TEST_F(EventActions, AQuestPaysOnceAtItsGoalAndSavesTheEvent) {
    ASSERT_NE(wheel, nullptr);
    QuestInfo& quest = *wheel->quests[0];
    ASSERT_GT(quest.rewardCount, 0);
    const REWARD_INFO& reward = quest.rewards[0];
    struct Case {
        long long progressShort;  // how far below the goal the progress stands
        bool taken;
        AfterClaim after;
        bool applied;
    } cases[] = {
        {0, false, AfterClaim::Sweep, true},
        {0, false, AfterClaim::SweepThenUpload, true},
        {1, false, AfterClaim::Sweep, false},   // one short of the goal
        {0, true, AfterClaim::Sweep, false},    // taken already
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.taken ? "taken" : "open") + ", " + std::to_string(c.progressShort) +
                                 " short" + (c.after == AfterClaim::SweepThenUpload ? ", upload" : "");
        quest.set(QuestInfo::PROGRESS, RXInteger(quest.get(QuestInfo::GOAL).getInt64() - c.progressShort));
        quest.set(QuestInfo::REWARD_TAKEN, c.taken ? 1 : 0);
        give(reward.itemId.get().getInt64(), 0);
        startCounting();

        const ActionResult r = claimEventQuest(*wheel, quest, "ERQR", c.after);
        EXPECT_EQ(r.applied, c.applied) << what;
        if (!c.applied) {
            expectNothingFollowed(r, what);
            EXPECT_EQ(have(reward.itemId.get().getInt64()), 0) << what;
            continue;
        }
        EXPECT_EQ(quest.get(QuestInfo::REWARD_TAKEN), 1) << what;
        EXPECT_EQ(have(reward.itemId.get().getInt64()), reward.amount.get().getInt64()) << what;
        EXPECT_TRUE(isPending("roulette")) << what;
        EXPECT_EQ(sweeps(), 1) << what;
        // (The mission's reward is a currency whose grant asks an upload of its own, so only the
        // asking claim is checked for it.)
        if (c.after == AfterClaim::SweepThenUpload) {
            EXPECT_TRUE(uploadAsked()) << what;
        }
    }
}

TEST_F(EventActions, AWheelStepPaysFromItsSpinCountAndANewCycleWaitsForEveryStep) {
    RouletteOneInfo& first = *wheel->cumulative[0];  // at 10 spins
    wheel->spinCount = 9;
    startCounting();
    expectNothingFollowed(claimRouletteStep(*wheel, first), "nine spins");
    expectNothingFollowed(startRouletteCycle(*wheel), "below the cap");

    wheel->spinCount = 100;
    ASSERT_FALSE(first.rewards.empty());
    const long long item = first.rewards[0].itemId.get().getInt64();
    give(item, 0);
    ASSERT_TRUE(claimRouletteStep(*wheel, first).applied);
    EXPECT_EQ(first.claimed, 1);
    EXPECT_EQ(have(item), first.rewards[0].amount.get().getInt64());
    EXPECT_TRUE(isPending("roulette") && uploadAsked());
    startCounting();
    expectNothingFollowed(claimRouletteStep(*wheel, first), "claimed already");
    EXPECT_EQ(have(item), first.rewards[0].amount.get().getInt64());

    expectNothingFollowed(startRouletteCycle(*wheel), "at the cap, two steps unclaimed");
    for (auto& step : wheel->cumulative) step->claimed = 1;
    ASSERT_TRUE(startRouletteCycle(*wheel).applied);
    EXPECT_EQ(wheel->spinCount.getInt64(), 0);
    for (auto& step : wheel->cumulative) EXPECT_EQ(step->claimed, 0);
    EXPECT_TRUE(isPending("roulette") && uploadAsked());
}

TEST_F(EventActions, AChallengePaysOnlyWhenReachedAndThenOnce) {
    ChallengeManager& challenges = *state()->getChallengeManager();
    ASSERT_FALSE(challenges.statQuests.empty());
    StatQuestInfo& quest = *challenges.statQuests[0];
    ASSERT_GT(quest.count, 0);
    const long long item = quest.rewards[0].itemId.get().getInt64();
    give(item, 0);
    struct Case {
        ChallengeState before;
        bool applied;
        ChallengeState after;
    } cases[] = {
        {ChallengeState::OPEN, false, ChallengeState::OPEN},
        {ChallengeState::REACHED, true, ChallengeState::CLAIMED},
        {ChallengeState::CLAIMED, false, ChallengeState::CLAIMED},  // a second tap pays nothing
    };
    bool paid = false;
    for (const Case& c : cases) {
        const std::string what = "state " + std::to_string(static_cast<int>(c.before));
        quest.state = c.before;
        startCounting();
        const ActionResult r = claimStatChallenge(challenges, quest);
        EXPECT_EQ(r.applied, c.applied) << what;
        EXPECT_EQ(quest.state, c.after) << what;
        if (c.applied) paid = true;
        EXPECT_EQ(have(item), paid ? quest.rewards[0].amount.get().getInt64() : 0) << what << ": paid once";
        EXPECT_EQ(isPending("hero_stat"), c.applied) << what;
        EXPECT_EQ(sweeps(), c.applied ? 1 : 0) << what;
    }
}

}  // namespace
}  // namespace eventstest
