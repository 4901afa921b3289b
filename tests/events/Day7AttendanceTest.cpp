#include "events/Day7AttendanceManager.h"
#include "events/EventsFixture.h"
#include "events/New7DayManager.h"

namespace eventstest {
namespace {

class Day7Attendance : public EventsFixture {
protected:
    static Day7AttendanceManager* days() { return state()->getDay7AttendanceManager(); }
    static New7DayManager* seven() { return state()->getNew7DayManager(); }
    static Json::Value parse(const std::string& text) {
        Json::Value v;
        Json::Reader().parse(text, v);
        return v;
    }
};

TEST_F(Day7Attendance, TheDocumentRoundTripsBothRecordsAndKeepsTheServersMembers) {
    ASSERT_EQ(days()->days.size(), 7u);
    Json::Value sent = parse(R"({"SERVER_NOTE": "kept"})");
    days()->reset();
    days()->load(sent);
    days()->days[0].claimed = days()->days[1].claimed = true;
    days()->currentIndex = 2;
    days()->nextClaimTime = app::FTAdd(app::FTGetNow(), 0, 5, 0, 0);
    seven()->claimed[0] = true;
    seven()->currentIndex = 1;
    days()->save();
    Json::Value saved = pending("day7");
    EXPECT_EQ(saved["SERVER_NOTE"].asString(), "kept");

    days()->reset();
    EXPECT_EQ(days()->currentIndex, 0);
    EXPECT_FALSE(seven()->claimed[0]);
    days()->load(saved);
    EXPECT_TRUE(days()->days[1].claimed);
    EXPECT_FALSE(days()->days[2].claimed);
    EXPECT_EQ(days()->currentIndex, 2);
    EXPECT_EQ(app::FT2ULL(days()->nextClaimTime), app::FT2ULL(app::FTAdd(app::FTGetNow(), 0, 5, 0, 0)));
    EXPECT_TRUE(seven()->claimed[0]);
    EXPECT_EQ(seven()->currentIndex, 1);
    EXPECT_EQ(days()->getSaveData(), saved);
}

TEST_F(Day7Attendance, MistypedOrOutOfRangeMembersReadAsTheBuiltValues) {
    const char* documents[] = {
        R"([])",
        R"({"ATTEND": 3, "NEW7": "x"})",
        R"({"ATTEND": {"index": 99, "time": "soon", "claimed": [1, "yes", null]}})",
        R"({"ATTEND": {"index": -1, "claimed": [true, true, true, true, true, true, true, true, true]},
            "NEW7": {"index": 7, "claimed": {"0": true}}})",
    };
    for (const char* text : documents) {
        days()->reset();
        Json::Value d = parse(text);
        days()->load(d);
        EXPECT_GE(days()->currentIndex, 0) << text;
        EXPECT_LT(days()->currentIndex, 7) << text;
        EXPECT_LT(seven()->currentIndex, New7DayManager::kDays) << text;
        EXPECT_GE(seven()->currentIndex, 0) << text;
        EXPECT_EQ(days()->days.size(), 7u) << "a long list claims no day past the seventh: " << text;
    }
    days()->reset();
    Json::Value outOfRange = parse(R"({"ATTEND": {"index": 99}})");
    days()->load(outOfRange);
    EXPECT_EQ(days()->currentIndex, 0);
}

TEST_F(Day7Attendance, TheClaimableDayComesFirstInTheDisplayOrder) {
    days()->reset();
    days()->currentIndex = 3;
    days()->nextClaimTime = app::FTAdd(app::FTGetNow(), 0, -1, 0, 0);
    days()->getClearList();
    EXPECT_EQ(state()->displayList, (std::vector<int>{3, 0, 1, 2, 4, 5, 6}));
    days()->nextClaimTime = app::FTAdd(app::FTGetNow(), 0, 1, 0, 0);
    days()->getClearList();
    EXPECT_EQ(state()->displayList, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "not yet claimable";
}

}  // namespace
}  // namespace eventstest
