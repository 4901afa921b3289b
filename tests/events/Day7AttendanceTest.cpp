// The seven-day attendance: its claims on the game clock, the display order and "day7".
#include "events/Day7AttendanceManager.h"
#include "events/EventsFixture.h"
#include "events/New7DayManager.h"
#include "events/RewardText.h"
#include "support/LogCapture.h"

namespace eventstest {
namespace {

// Days are zero-based here, in currentIndex and in the document's keys, while the label shown to
// the player starts at 1.
class Day7Attendance : public EventsFixture {
protected:
    Day7Attendance() {
        // With a zero step the clock stays on the moment given to at(), which the checks on exact
        // seconds rely on.
        clock.clock().setStepMicros(0);
        // The new seven days start switched off, so their keys stay out of "day7" until a test
        // turns them on.
        state()->new7DaysOn = 0;
        days()->init();
    }
    static Day7AttendanceManager* days() { return state()->getDay7AttendanceManager(); }
    static New7DayManager* seven() { return state()->getNew7DayManager(); }
    static Json::Value parse(const std::string& text) {
        Json::Value v;
        Json::Reader().parse(text, v);
        return v;
    }
    // Claims the current day at that time of the game clock; whether it was taken.
    bool claimAt(int y, int mo, int d, int h) {
        // The claim is attempted even when isCanReward says no, so the caller can check that a
        // refused claim leaves the index alone. Comparing for a difference, not an increase, also
        // accepts the seventh claim, where the index goes from 6 back to 0.
        at(y, mo, d, h, 0, 0);
        const int before = days()->currentIndex;
        const bool can = days()->isCanReward(before);
        days()->nextSetAttendance();
        return can && days()->currentIndex != before;
    }
};

TEST_F(Day7Attendance, AfterTheSeventhClaimEveryDayRestartsAndDayZeroWaitsForTheNextDaysStart) {
    ASSERT_EQ(days()->days.size(), 7u);
    EXPECT_TRUE(days()->isCanReward(0)) << "a built record is claimable at once";
    for (int d = 0; d < 7; ++d) ASSERT_TRUE(claimAt(2026, 1, 1 + d, 10)) << d;
    EXPECT_EQ(days()->currentIndex, 0);
    for (const Day7AttendanceInfo& d : days()->days) EXPECT_FALSE(d.claimed);
    at(2026, 1, 7, 23, 59, 59);
    EXPECT_FALSE(days()->isCanReward(0)) << "still the day of the seventh claim";
    at(2026, 1, 8, 0, 0, 0);
    EXPECT_FALSE(days()->isCanReward(0)) << "strictly after the day's start";
    // The comparison is strict: 00:00:00 is still refused and one second later is accepted.
    at(2026, 1, 8, 0, 0, 1);
    EXPECT_TRUE(days()->isCanReward(0));
}

TEST_F(Day7Attendance, SkippedDaysAreNotLostAndASecondClaimOnOneDayIsRefused) {
    ASSERT_TRUE(claimAt(2026, 1, 1, 10));
    EXPECT_FALSE(claimAt(2026, 1, 1, 23)) << "the same calendar day";
    // The refused second claim moved nothing: the index stays on day 1, which is still unclaimed.
    EXPECT_EQ(days()->currentIndex, 1);
    EXPECT_FALSE(days()->days[1].claimed);
    days()->checkUpgrade();
    EXPECT_EQ(days()->notice, 0);
    // Three days away: the day after the last claim, at once.
    at(2026, 1, 5, 8, 0, 0);
    // The notice is recomputed only here, so it has to be called again after the clock moves.
    days()->checkUpgrade();
    EXPECT_EQ(days()->notice, 1);
    EXPECT_TRUE(days()->isCanReward(1));
    EXPECT_FALSE(days()->isCanReward(2)) << "only the current day";
    ASSERT_TRUE(claimAt(2026, 1, 5, 8));
    EXPECT_EQ(days()->currentIndex, 2);
}

TEST_F(Day7Attendance, TheClaimableDayComesFirstInTheDisplayOrder) {
    days()->currentIndex = 3;
    // A claim time in the past makes day 3 claimable without playing three claims first.
    days()->nextClaimTime = app::FTAdd(app::FTGetNow(), 0, -1, 0, 0);
    days()->getClearList();
    // The claimable day is pulled to the front and the others keep their ascending order.
    // getClearList leaves its result in the shared state's displayList.
    EXPECT_EQ(state()->displayList, (std::vector<int>{3, 0, 1, 2, 4, 5, 6}));
    days()->nextClaimTime = app::FTAdd(app::FTGetNow(), 0, 1, 0, 0);
    days()->getClearList();
    EXPECT_EQ(state()->displayList, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "not yet claimable";
}

TEST_F(Day7Attendance, ADaysRewardTextNamesTheRewardTheClaimPays) {
    const Day7AttendanceInfo& last = days()->days[6];
    ASSERT_EQ(last.rewardCount, 2) << "the fixture's seventh day has two rewards";
    EXPECT_EQ(last.rewardText, RX::rewardText(last.rewards[0]));
    // The two rewards must differ in their text, or the check above could not tell which one was
    // used.
    EXPECT_NE(last.rewardText, RX::rewardText(last.rewards[1]));
    EXPECT_EQ(last.label.substr(0, 1), "7");
}

TEST_F(Day7Attendance, TheDocumentRoundTripsAndCarriesTheNewSevenDaysOnlyWhileItIsOn) {
    days()->days[0].claimed = days()->days[1].claimed = true;
    days()->currentIndex = 2;
    days()->nextClaimTime = app::FTAdd(app::FTGetNow(), 0, 5, 0, 0);
    seven()->claimed[0] = true;
    seven()->currentIndex = 1;
    days()->save();
    Json::Value off = pending("day7");
    EXPECT_EQ(off["DAY_IDX"].asInt(), 2);
    EXPECT_EQ(off["TIME"].asUInt64(), app::FT2ULL(days()->nextClaimTime));
    // Days 0 and 1 are claimed, so key "1" holds [1] and key "2", the third day, holds [0].
    EXPECT_EQ(off["DAY"]["1"], parse("[1]"));
    EXPECT_EQ(off["DAY"]["2"], parse("[0]"));
    for (const char* key : {"NEW_7DAYTIME", "NEW_7DAY_IDX", "NEW_7DAY"}) EXPECT_FALSE(off.isMember(key)) << key;

    state()->new7DaysOn = 1;
    days()->save();
    Json::Value on = pending("day7");
    EXPECT_EQ(on["NEW_7DAY_IDX"].asInt(), 1);
    EXPECT_EQ(on["NEW_7DAY"], parse("[1, 0, 0, 0, 0, 0, 0]"));

    // Both records are cleared first, so the values checked after the load can only come from the
    // document.
    days()->reset();
    seven()->claimed.fill(false);
    seven()->currentIndex = 0;
    EXPECT_EQ(days()->currentIndex, 0);
    days()->load(on);
    EXPECT_TRUE(days()->days[1].claimed);
    EXPECT_FALSE(days()->days[2].claimed);
    EXPECT_EQ(days()->currentIndex, 2);
    EXPECT_TRUE(seven()->claimed[0]);
    EXPECT_EQ(seven()->currentIndex, 1);
    EXPECT_EQ(days()->getSaveData(), on);

    // Switched off, a document's new seven-day keys are left alone.
    state()->new7DaysOn = 0;
    // Index 5 and the set flags differ from what is held now, 1 and only the first day, so any
    // read of these keys would show.
    Json::Value other = parse(R"({"TIME": 0, "DAY_IDX": 0, "NEW_7DAY_IDX": 5, "NEW_7DAY": [1, 1, 1, 1, 1]})");
    days()->load(other);
    EXPECT_EQ(seven()->currentIndex, 1);
    EXPECT_FALSE(seven()->claimed[2]);
}

TEST_F(Day7Attendance, DamagedDocumentsReadAsTheResetValuesAndNeverReachAMissingDay) {
    struct Case {
        const char* document;
        int index;
        std::vector<int> claimed;
        bool logged;
    };
    // A number outside 0 to 6 gives day 0 and a log line, while an index of the wrong type gives
    // day 0 silently. In the fifth case only "2" is usable: "x" is no number, "9" is no day, "3"
    // holds text and "5" an empty array.
    const Case cases[] = {
        {R"({"DAY_IDX": 9})", 0, {}, true},
        {R"({"DAY_IDX": -1})", 0, {}, true},
        {R"({"DAY_IDX": "3"})", 0, {}, false},
        {R"({"DAY_IDX": 4, "DAY": {"2": [1], "x": [1], "9": [1], "3": "yes", "5": []}})", 4, {2}, false},
        {R"([])", 0, {}, false},
        {R"(null)", 0, {}, false},
    };
    for (const Case& c : cases) {
        // Without the reset, a flag or index loaded by the previous case would carry over into
        // this one.
        days()->reset();
        testsupport::LogCapture log;
        Json::Value d = parse(c.document);
        EXPECT_TRUE(days()->load(d)) << c.document;
        EXPECT_EQ(days()->currentIndex, c.index) << c.document;
        std::vector<int> claimed;
        for (const Day7AttendanceInfo& day : days()->days)
            if (day.claimed) claimed.push_back(day.day);
        EXPECT_EQ(claimed, c.claimed) << c.document;
        EXPECT_EQ(log.contains("outside the days"), c.logged) << c.document;
        // An unknown key such as "9" must not add a day.
        EXPECT_EQ(days()->days.size(), 7u);
    }
    // No "TIME": claimable at once.
    Json::Value noTime = parse(R"({"DAY_IDX": 1})");
    days()->load(noTime);
    EXPECT_TRUE(days()->isCanReward(1));
}

}  // namespace
}  // namespace eventstest
